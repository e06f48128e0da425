#include "engine/video/VideoPlayer.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/video/VideoReader.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"

namespace engine {
namespace {

/// Pictures decoded ahead of the clock: the decoder runs many times faster than the clip, so two ride out a slow one;
/// each is 0.8 MB at 540 x 960, and one more is being decoded. The file is read in the order it is stored, the sound
/// beside the pictures of its time, so these and the two that the decoder holds back to put its pictures in order keep
/// the sound read a tenth of a second ahead of the clock.
constexpr size_t kAhead = 2;
/// Sound handed to the device ahead of the clock, in seconds; more than that queued means the two have drifted apart.
constexpr double kSoundLead = 0.1, kSoundDrift = 0.3;
/// Frame times and a clock summed from frame lengths differ in their last digits.
constexpr double kTimeSlack = 1e-4;
constexpr double kUsualFrameLength = 1.0 / 30;

platform::MessageLoop& Worker() {
  static auto& loop = *new platform::MessageLoop("video");
  return loop;
}

}  // namespace

struct VideoPlayer::Session {
  struct Picture {
    double time = 0;
    std::shared_ptr<const Planes> pixels;
  };

  // Set before the first task.
  std::filesystem::path file;
  std::optional<VideoReader::SoundFormat> soundFormat;
  std::atomic<bool> cancelled = false;
  // The worker's alone.
  std::unique_ptr<VideoReader> reader;
  // The frame loop's alone.
  std::unique_ptr<AudioStream> out;

  std::mutex mutex;
  std::deque<Picture> frames;
  std::deque<SoundChunk> sound;
  int width = 0, height = 0;
  double frameRate = 0;
  bool opened = false, ended = false, busy = false;
  std::optional<std::string> error;

  /// On the worker: opens the file the first time, then decodes until enough lies ahead.
  static void Fill(const std::shared_ptr<Session>& session) {
    Session& s = *session;
    std::string error;
    if (!s.reader && !s.cancelled) {
      auto bytes = Paths::ReadFile(s.file);
      if (!bytes) error = "the file cannot be read";
      if (bytes) s.reader = VideoReader::Open(std::move(*bytes), s.soundFormat, error);
      const std::lock_guard guard(s.mutex);
      if (!s.reader) {
        s.error = error;
        s.busy = false;
        return;
      }
      s.width = s.reader->Width();
      s.height = s.reader->Height();
      s.frameRate = s.reader->FrameRate();
    }
    while (!s.cancelled) {
      {
        const std::lock_guard guard(s.mutex);
        if (s.frames.size() >= kAhead) break;
      }
      VideoFrame frame;
      std::vector<SoundChunk> sound;
      const VideoReader::Result result = s.reader->Next(frame, sound, error);
      const std::lock_guard guard(s.mutex);
      for (SoundChunk& chunk : sound) s.sound.push_back(std::move(chunk));
      if (result == VideoReader::Result::Frame) {
        s.frames.push_back({frame.time, std::make_shared<const Planes>(std::move(frame.planes))});
        s.opened = true;
        continue;
      }
      if (result == VideoReader::Result::Failed) s.error = error;
      if (result == VideoReader::Result::End && !s.opened) s.error = "it holds no pictures";
      s.ended = true;
      break;
    }
    const std::lock_guard guard(s.mutex);
    s.busy = false;
  }
};

VideoPlayer::VideoPlayer() {
  Engine::OnUpdate().Add(this, [this] { Update(); });
}

VideoPlayer::~VideoPlayer() {
  Expire();
  Stop();
}

void VideoPlayer::SetUrl(std::filesystem::path file) {
  Stop();
  file_ = std::move(file);
}

void VideoPlayer::Prepare() {
  if (session_) return;
  auto session = session_ = std::make_shared<Session>();
  session->file = file_;
  if (const auto device = AudioStream::DeviceFormat()) {
    session->soundFormat = VideoReader::SoundFormat{device->rate, device->channels};
    session->out = std::make_unique<AudioStream>();
  }
  session->busy = true;
  Worker().Post([session] { Session::Fill(session); }, {}, session.get());
}

void VideoPlayer::Play() {
  playWanted_ = true;
  if (!session_) Prepare();
  if (prepared_ && !playing_) Start();
}

void VideoPlayer::Stop() {
  Close();
  // The texture and the last picture, which an ended clip keeps showing until then.
  picture_.reset();
}

void VideoPlayer::Close() {
  if (session_) {
    session_->cancelled = true;
    Worker().Remove(session_.get());
    if (session_->out) session_->out->Clear();
    session_.reset();
  }
  prepared_ = playing_ = playWanted_ = false;
  clock_ = 0;
  waitingSince_.reset();
}

void VideoPlayer::Update() {
  if (!session_) return;
  const std::shared_ptr<Session> session = session_;
  Session& s = *session;
  std::unique_lock lock(s.mutex);
  if (s.error && (!s.ended || s.frames.empty() || !playing_)) {
    const std::string reason = *s.error;
    lock.unlock();
    return Fail(reason);
  }
  if (!prepared_ && s.opened) {
    prepared_ = true;
    frameLength_ = s.frameRate > 0 ? 1 / s.frameRate : kUsualFrameLength;
    picture_ = Picture::Streaming(s.width, s.height);
    picture_->SetFrame(s.frames.front().pixels);
    lock.unlock();
    OnPrepared();
    if (session_ != session) return;
    if (playWanted_ && !playing_) Start();
    if (session_ != session) return;
    lock.lock();
  } else if (playing_) {
    clock_ += Time::Delta();
    lock.unlock();
    Start();
    if (session_ != session) return;
    lock.lock();
  }
  if (playing_ && s.ended && s.frames.empty() && clock_ + kTimeSlack >= lastFrameTime_ + frameLength_) {
    lock.unlock();
    return Finish();
  }
  if (!s.busy && !s.ended && s.frames.size() < kAhead) {
    s.busy = true;
    Worker().Post([session] { Session::Fill(session); }, {}, session.get());
  }
}

/// Shows the picture due at the clock, and the sound up to it; the first call also starts the clip.
void VideoPlayer::Start() {
  Session& s = *session_;
  const bool starting = !playing_;
  playing_ = true;
  {
    const std::lock_guard guard(s.mutex);
    std::shared_ptr<const Planes> due;
    double dueTime = 0;
    while (!s.frames.empty() && s.frames.front().time <= clock_ + kTimeSlack) {
      if (due) ++counts_.skipped;
      due = std::move(s.frames.front().pixels);
      dueTime = s.frames.front().time;
      s.frames.pop_front();
    }
    if (due) {
      picture_->SetFrame(std::move(due));
      lastFrameTime_ = dueTime;
      if (waitingSince_) counts_.worstLateness = std::max(counts_.worstLateness, clock_ - *waitingSince_);
      waitingSince_.reset();
      ++counts_.shown;
    } else if (!starting && !s.ended && s.frames.empty() && lastFrameTime_ + frameLength_ <= clock_ + kTimeSlack) {
      // The next picture is due and the worker has not decoded it yet.
      if (!waitingSince_) waitingSince_ = clock_;
    }
    FeedSound();
  }
  if (starting) OnStarted();
}

/// Under the session's lock.
void VideoPlayer::FeedSound() {
  Session& s = *session_;
  while (!s.sound.empty()) {
    const SoundChunk& chunk = s.sound.front();
    if (!s.out || !s.soundFormat) {
      s.sound.pop_front();
      continue;
    }
    if (chunk.time > clock_ + kSoundLead) break;
    const auto perSecond = static_cast<double>(s.soundFormat->rate * s.soundFormat->channels);
    if (static_cast<double>(s.out->Queued()) > kSoundDrift * perSecond) s.out->Clear();
    const double length = static_cast<double>(chunk.samples.size()) / perSecond;
    // Sound that is already over would only put the two further apart.
    if (chunk.time + length >= clock_) s.out->Push(chunk.samples);
    s.sound.pop_front();
  }
}

void VideoPlayer::Fail(const std::string& reason) {
  Stop();
  OnFailed(reason);
}

void VideoPlayer::Finish() {
  Close();
  OnEnded();
}

}  // namespace engine
