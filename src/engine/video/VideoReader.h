#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/Picture.h"

namespace engine {

/// One picture of a clip, in planes of brightness and colour, and when it is due from the clip's start.
struct VideoFrame {
  double time = 0;
  Planes planes;
};

/// A stretch of a clip's sound track: interleaved 16-bit samples in the format asked for, and when it starts.
struct SoundChunk {
  double time = 0;
  std::vector<int16_t> samples;
};

/// Reads an MP4 clip of H.264 pictures and, optionally, AAC sound, in the order they are stored. It takes no other
/// container or codec, whatever the bytes claim to be. Not thread-safe: one thread uses one reader.
class VideoReader {
 public:
  struct SoundFormat {
    int rate = 44100;
    int channels = 2;
  };

  /// Null, with one line on why in `error`, for bytes that are not such a clip. Without `sound` the sound track is not
  /// decoded at all.
  static std::unique_ptr<VideoReader> Open(std::string bytes, std::optional<SoundFormat> sound, std::string& error);
  ~VideoReader();
  VideoReader(const VideoReader&) = delete;
  VideoReader& operator=(const VideoReader&) = delete;

  int Width() const;
  int Height() const;
  /// Frames a second, as the file states it.
  double FrameRate() const;
  /// Pictures in the file, as it states; 0 when it does not say.
  int64_t FrameCount() const;
  bool HasSound() const;

  enum class Result { Frame, End, Failed };
  /// Reads on to the next picture, appending the sound met on the way to `sound`. `Failed` sets `error` to one line.
  Result Next(VideoFrame& frame, std::vector<SoundChunk>& sound, std::string& error);

 private:
  struct State;
  explicit VideoReader(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
