#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <deque>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/Assets.h"
#include "engine/Engine.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kAllChannels = -1;

bool deviceOpen = false;

/// Every voice has a mixer channel to itself.
std::set<int>& TakenChannels() {
  static auto& channels = *new std::set<int>;
  return channels;
}

int TakeChannel() {
  int channel = 0;
  while (!TakenChannels().insert(channel).second) ++channel;
  return channel;
}

bool ChannelExists(int channel) { return deviceOpen && channel < Mix_AllocateChannels(-1); }

std::string ReadTag(std::istream& in) {
  std::string tag(4, '\0');
  in.read(tag.data(), 4);
  return tag;
}

uint32_t ReadU32(std::istream& in) {
  std::array<unsigned char, 4> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), 4);
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

/// Reads the length from the headers alone.
std::optional<Seconds> WavLength(const std::filesystem::path& file) {
  constexpr int kByteRateOffset = 8;
  std::ifstream in(file, std::ios::binary);
  if (ReadTag(in) != "RIFF" || ReadU32(in) == 0 || ReadTag(in) != "WAVE") return std::nullopt;
  uint32_t bytesPerSecond = 0;
  while (in) {
    const std::string tag = ReadTag(in);
    const std::streamoff size = ReadU32(in), start = in.tellg();
    if (tag == "fmt ") bytesPerSecond = ReadU32(in.seekg(start + kByteRateOffset));
    if (tag == "data" && bytesPerSecond > 0) return Seconds(static_cast<float>(size) / bytesPerSecond);
    in.seekg(start + size + size % 2);
  }
  return std::nullopt;
}

}  // namespace

struct AudioStream::Queue {
  std::mutex mutex;
  std::deque<int16_t> samples;
};

namespace {

struct Streams {
  std::mutex mutex;
  std::vector<std::weak_ptr<AudioStream::Queue>> queues;
};

Streams& TheStreams() {
  static auto& streams = *new Streams;
  return streams;
}

/// On the device's thread: adds what the streams hold to what the voices made.
void MixStreams(void*, Uint8* bytes, int length) {
  auto* out = reinterpret_cast<int16_t*>(bytes);
  const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
  const std::lock_guard guard(TheStreams().mutex);
  for (const auto& entry : TheStreams().queues) {
    const auto queue = entry.lock();
    if (!queue) continue;
    const std::lock_guard own(queue->mutex);
    const size_t taken = std::min(count, queue->samples.size());
    for (size_t i = 0; i < taken; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(out[i] + queue->samples[i], INT16_MIN, INT16_MAX));
    }
    queue->samples.erase(queue->samples.begin(), queue->samples.begin() + static_cast<std::ptrdiff_t>(taken));
  }
}

}  // namespace

std::optional<AudioStream::Format> AudioStream::DeviceFormat() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!deviceOpen || Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) return std::nullopt;
  return Format{rate, channels};
}

AudioStream::AudioStream() : queue_(std::make_shared<Queue>()) {
  const std::lock_guard guard(TheStreams().mutex);
  std::erase_if(TheStreams().queues, [](const auto& entry) { return entry.expired(); });
  TheStreams().queues.push_back(queue_);
}

AudioStream::~AudioStream() {
  const std::lock_guard guard(TheStreams().mutex);
  queue_.reset();
}

void AudioStream::Push(std::span<const int16_t> samples) {
  if (!deviceOpen) return;
  const std::lock_guard guard(queue_->mutex);
  queue_->samples.insert(queue_->samples.end(), samples.begin(), samples.end());
}

size_t AudioStream::Queued() const {
  const std::lock_guard guard(queue_->mutex);
  return queue_->samples.size();
}

void AudioStream::Clear() {
  const std::lock_guard guard(queue_->mutex);
  queue_->samples.clear();
}

AudioClip Sound::Load(std::string_view address) {
  const auto file = Assets::Find(address, ".wav");
  const auto length = file ? WavLength(*file) : std::nullopt;
  if (!length) return nullptr;
  auto sound = std::make_shared<Sound>();
  sound->address_ = address;
  sound->file_ = *file;
  sound->length_ = *length;
  return sound;
}

Voice::Voice() : channel_(TakeChannel()) {}

Voice::~Voice() {
  Stop();
  TakenChannels().erase(channel_);
}

void Voice::Play(AudioClip clip, bool loop, Seconds delay) {
  Stop();
  if (!clip) return;
  ++playCount_;
  clip_ = std::move(clip);
  loop_ = loop;
  stopped_ = false;
  if (delay > Seconds::zero()) {
    delay_ = Timer::After(this, delay, [this] { Begin(); });
  } else {
    Begin();
  }
}

void Voice::Begin() {
  endTime_ = Time::Now() + clip_->Length().count();
  if (!deviceOpen) return;
  auto& samples = clip_->samples_;
  if (!samples) samples.reset(Mix_LoadWAV(clip_->file_.c_str()), Mix_FreeChunk);
  if (!samples) return Log::Error("The sound \"{}\" cannot be played: {}", clip_->Address(), Mix_GetError());
  if (!ChannelExists(channel_)) Mix_AllocateChannels(channel_ + 1);
  SetVolume(volume_);
  Mix_PlayChannel(channel_, samples.get(), loop_ ? -1 : 0);
  if (Engine::IsPaused()) Mix_Pause(channel_);
}

void Voice::Stop() {
  stopped_ = true;
  delay_.Cancel();
  if (ChannelExists(channel_)) Mix_HaltChannel(channel_);
}

bool Voice::IsPlaying() const { return !stopped_ && (loop_ || delay_.IsRunning() || Time::Now() < endTime_); }

void Voice::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (ChannelExists(channel_)) Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

void Playback::Stop() const {
  if (Voice* voice = Current()) voice->Stop();
}

bool Audio::OpenDevice() {
  if (deviceOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    Log::Warning("Playing without sound: {}", SDL_GetError());
    return false;
  }
  deviceOpen = true;
  Mix_SetPostMix(MixStreams, nullptr);
  Engine::OnPause().Add(nullptr, [](bool paused) {
    if (deviceOpen) paused ? Mix_Pause(kAllChannels) : Mix_Resume(kAllChannels);
  });
  Engine::OnQuit().Add(nullptr, [] {
    deviceOpen = false;
    Mix_CloseAudio();
  });
  return true;
}

}  // namespace engine
