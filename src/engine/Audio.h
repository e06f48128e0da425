#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/Timer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MonoSamples;

/// A WAV file that voices can play. It is decoded when first heard, so a silent run never pays for it, and its samples
/// are let go once no voice plays it and others have been heard since; a long one, such as the music, is read from its
/// file as it plays.
class Sound {
 public:
  /// ADDRESS.wav; null when there is none or it cannot be read.
  static std::shared_ptr<Sound> Load(std::string_view address);

  const std::string& Address() const { return address_; }
  Seconds Length() const { return length_; }

 private:
  friend class Voice;

  std::string address_;
  std::filesystem::path file_;
  Seconds length_{};
  /// Its samples in the device's form, while a voice plays it or it is among those heard last.
  std::weak_ptr<Mix_Chunk> samples_;
  /// Its one channel as the file holds it, while a voice loops it: half the bytes of the device's two.
  std::weak_ptr<const MonoSamples> mono_;
};

using AudioClip = std::shared_ptr<Sound>;

/// Plays one clip at a time. It keeps time by the frames, so it ends at the same moment with or without a device.
class Voice : public Owner {
 public:
  Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  /// Replaces whatever it was playing.
  void Play(AudioClip clip, bool loop = false, Seconds delay = {});
  void Stop();
  /// True during the delay too.
  bool IsPlaying() const;
  /// True once the delay has passed.
  bool IsSounding() const { return IsPlaying() && !delay_.IsRunning(); }
  /// The clip it played last; null before the first.
  const AudioClip& Clip() const { return clip_; }
  /// True while its clip is read from its file as it plays rather than held decoded.
  bool IsStreamed() const { return music_ != nullptr; }
  float Volume() const { return volume_; }
  /// From 0 to 1.
  void SetVolume(float volume);

 private:
  friend class Playback;
  void Begin();
  /// Plays a one-channel loop as it is held; false where the clip or the device are not of that form.
  bool BeginSpread();

  int channel_;
  AudioClip clip_;
  /// What the device plays: the decoded samples, or the one stream that the device reads from a file.
  std::shared_ptr<Mix_Chunk> samples_;
  std::shared_ptr<Mix_Music> music_;
  /// A one-channel loop, spread over both channels as the device mixes it.
  std::shared_ptr<const MonoSamples> mono_;
  float volume_ = 1;
  bool loop_ = false, stopped_ = true;
  double endTime_ = 0;
  int64_t playCount_ = 0;
  Timer delay_;
};

/// One play of a voice: once the voice has gone on to another clip, this no longer reaches it. An empty one ignores
/// every operation.
class Playback {
 public:
  Playback() = default;
  /// What `voice` is playing now.
  explicit Playback(Voice& voice) : voice_(&voice), play_(voice.playCount_) {}

  explicit operator bool() const { return play_ > 0; }
  bool IsPlaying() const { return Current() && Current()->IsPlaying(); }
  void Stop() const;
  /// Null once the voice has moved on.
  Voice* Current() const { return voice_ && voice_->playCount_ == play_ ? voice_.Get() : nullptr; }

 private:
  Weak<Voice> voice_;
  int64_t play_ = 0;
};

/// Samples decoded elsewhere, such as a clip's sound track, that the device mixes over the voices in the order they are
/// pushed. Any thread may push. Without a device nothing is kept.
class AudioStream {
 public:
  struct Format {
    int rate = 0, channels = 0;
  };
  /// What the samples pushed must be, 16-bit and interleaved; none while no device is open.
  static std::optional<Format> DeviceFormat();

  AudioStream();
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  void Push(std::span<const int16_t> samples);
  /// Samples pushed and not played yet, counting each channel.
  size_t Queued() const;
  void Clear();

  /// Shared with the device's thread.
  struct Queue;

 private:
  std::shared_ptr<Queue> queue_;
};

/// The sound device. Until it is open, and where there is none, voices play silently.
class Audio {
 public:
  /// For the real game's main. The device rests while the engine is paused, and closes when it quits.
  static bool OpenDevice();

  /// Bytes of decoded samples held now, those that voices play and those heard last.
  static int64_t DecodedBytes();
  /// Decoded samples kept for clips that nothing plays, so that a click heard again is not read again.
  static constexpr int64_t kKeptHeard = 4 << 20;
  /// A clip longer than this is read from its file as it plays, one at a time, rather than decoded whole.
  static constexpr Seconds kStreamedFrom{30};
};

/// Spreads a one-channel loop over both channels of `stereo` from its frame `next` on, going on from its start past its
/// end without a gap; returns the frame that follows.
size_t SpreadLoop(std::span<const int16_t> mono, size_t next, std::span<int16_t> stereo);

}  // namespace engine
