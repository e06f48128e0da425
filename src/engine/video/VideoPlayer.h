#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/draw/Picture.h"
#include "platform/Signal.h"

namespace engine {

/// Plays a clip from a file, once: its pictures into `Frame()`, each at its time on the game's clock, and its sound
/// through the device. A worker thread reads and decodes a few frames ahead; the frame loop only takes what is ready,
/// and the picture is uploaded when it is drawn. The clock stands still while the game is paused.
///
/// Reports, each in a frame: `OnPrepared` once the first picture is decoded, `OnStarted` when it plays, `OnEnded` at
/// its end, and `OnFailed` with one line when the file is missing or is no clip that can be played, before or during
/// play.
class VideoPlayer : public Owner {
 public:
  VideoPlayer();
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  /// The clip to play next. Stops the one before.
  void SetUrl(std::filesystem::path file);
  const std::filesystem::path& Url() const { return file_; }
  /// Opens the file and decodes the first pictures, in the background.
  void Prepare();
  /// Starts as soon as it is prepared; prepares first if need be.
  void Play();
  /// Stops and lets go of the file and of the picture; reports nothing more.
  void Stop();

  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return playing_; }
  /// Seconds from the start of the clip.
  double Time() const { return clock_; }
  /// The picture of the frame due now, or of the last one once the clip has ended; null until prepared and once
  /// stopped.
  const Sprite& Frame() const { return picture_; }

  struct Counts {
    /// Pictures shown, and pictures that were due but passed over because a later one was due too.
    int64_t shown = 0, skipped = 0;
    /// How long a picture that was due waited for the worker to decode it, at worst: 0 while the worker keeps ahead.
    double worstLateness = 0;
  };
  Counts GetCounts() const { return counts_; }

  Signal<> OnPrepared, OnStarted, OnEnded;
  Signal<const std::string&> OnFailed;

 private:
  struct Session;
  void Update();
  void Start();
  void Fail(const std::string& reason);
  void Finish();
  /// Lets go of the file and the decoder.
  void Close();
  void FeedSound();

  std::filesystem::path file_;
  std::shared_ptr<Session> session_;
  Sprite picture_;
  double clock_ = 0, frameLength_ = 0, lastFrameTime_ = 0;
  /// Since when the next picture has been due without being decoded.
  std::optional<double> waitingSince_;
  bool prepared_ = false, playing_ = false, playWanted_ = false;
  Counts counts_;
};

}  // namespace engine
