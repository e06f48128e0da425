#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <deque>
#include <fstream>
#include <map>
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
/// The voice that the device's one stream is playing, if any.
const void* streamingVoice = nullptr;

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

/// Decoded samples of the clips heard last, the latest first. Those beyond `Audio::kKeptHeard` are let go, and freed
/// once no voice plays them either.
struct Heard {
  std::shared_ptr<Mix_Chunk> samples;
  int64_t bytes = 0;
};

std::deque<Heard>& HeardLast() {
  static auto& heard = *new std::deque<Heard>;
  return heard;
}

/// Every decoded clip alive, and its bytes.
std::map<const void*, int64_t>& Decoded() {
  static auto& decoded = *new std::map<const void*, int64_t>;
  return decoded;
}

void KeepHeard(const std::shared_ptr<Mix_Chunk>& samples) {
  auto& heard = HeardLast();
  std::erase_if(heard, [&](const Heard& one) { return one.samples == samples; });
  heard.push_front({samples, samples->alen});
  int64_t kept = 0;
  for (auto one = heard.begin(); one != heard.end();) {
    kept += one->bytes;
    one = kept > Audio::kKeptHeard ? heard.erase(one) : one + 1;
  }
}

/// The clip in the device's form. The mixer converts it in a buffer made for the worst case, up to eight times its
/// size; only what it holds is kept.
std::shared_ptr<Mix_Chunk> Decode(const std::filesystem::path& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return nullptr;
  if (chunk->allocated && chunk->alen > 0) {
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = fitted;
  }
  Decoded()[chunk] = chunk->alen;
  return {chunk, [](Mix_Chunk* chunk) {
            Decoded().erase(chunk);
            Mix_FreeChunk(chunk);
          }};
}

/// A loop's samples, one channel of 16 bits at the device's rate, as the file holds them.
std::shared_ptr<const MonoSamples> DecodeMono(const std::filesystem::path& file);

}  // namespace

struct MonoSamples {
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  std::span<const int16_t> Samples() const { return {reinterpret_cast<const int16_t*>(bytes), length / 2}; }
  ~MonoSamples() {
    Decoded().erase(this);
    SDL_FreeWAV(bytes);
  }
};

size_t SpreadLoop(std::span<const int16_t> mono, size_t next, std::span<int16_t> stereo) {
  if (mono.empty()) {
    std::fill(stereo.begin(), stereo.end(), int16_t{0});
    return 0;
  }
  next %= mono.size();
  for (size_t frame = 0; frame + 1 < stereo.size(); frame += 2) {
    stereo[frame] = stereo[frame + 1] = mono[next];
    if (++next == mono.size()) next = 0;
  }
  return next;
}

namespace {

/// Whether the device mixes two channels of 16 bits, into which a one-channel loop can be spread as it plays.
bool DeviceSpreadsMono(int& rate) {
  Uint16 format = 0;
  int channels = 0;
  return Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 2;
}

std::shared_ptr<const MonoSamples> DecodeMono(const std::filesystem::path& file) {
  int rate = 0;
  if (!DeviceSpreadsMono(rate)) return nullptr;
  SDL_AudioSpec spec{};
  auto samples = std::make_shared<MonoSamples>();
  if (!SDL_LoadWAV(file.c_str(), &spec, &samples->bytes, &samples->length)) return nullptr;
  if (spec.format != AUDIO_S16SYS || spec.channels != 1 || spec.freq != rate || samples->length < 2) return nullptr;
  Decoded()[samples.get()] = samples->length;
  return samples;
}

/// What the device's thread needs of a one-channel loop that it spreads over a silent chunk playing on the voice's
/// channel, so that the channel's volume, pause and halt go on working as for any other clip.
struct SpreadState {
  std::span<const int16_t> mono;
  size_t next = 0;
};

void SpreadEffect(int, void* stream, int length, void* state) {
  auto& spread = *static_cast<SpreadState*>(state);
  spread.next = SpreadLoop(spread.mono, spread.next, {static_cast<int16_t*>(stream), static_cast<size_t>(length) / 2});
}

void SpreadDone(int, void* state) { delete static_cast<SpreadState*>(state); }

/// Silence that loops for as long as the voice does; its samples are written over by the loop's own.
Mix_Chunk* SilentChunk() {
  static std::array<Uint8, 4096 * 4> silence{};
  static Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence.data(), silence.size());
  return chunk;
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
  if (clip_->Length() >= Audio::kStreamedFrom && !streamingVoice) {
    // The music would be megabytes held for as long as it plays.
    music_.reset(Mix_LoadMUS(clip_->file_.c_str()), Mix_FreeMusic);
    if (!music_) return Log::Error("The sound \"{}\" cannot be played: {}", clip_->Address(), Mix_GetError());
    streamingVoice = this;
    SetVolume(volume_);
    Mix_PlayMusic(music_.get(), loop_ ? -1 : 0);
    if (Engine::IsPaused()) Mix_PauseMusic();
    return;
  }
  if (!ChannelExists(channel_)) Mix_AllocateChannels(channel_ + 1);
  if (loop_ && BeginSpread()) return;
  samples_ = clip_->samples_.lock();
  if (!samples_) {
    samples_ = Decode(clip_->file_);
    if (!samples_) return Log::Error("The sound \"{}\" cannot be played: {}", clip_->Address(), Mix_GetError());
    clip_->samples_ = samples_;
  }
  KeepHeard(samples_);
  SetVolume(volume_);
  Mix_PlayChannel(channel_, samples_.get(), loop_ ? -1 : 0);
  if (Engine::IsPaused()) Mix_Pause(channel_);
}

bool Voice::BeginSpread() {
  // A loop that plays for minutes is held as its file's one channel, not the device's two.
  mono_ = clip_->mono_.lock();
  if (!mono_) mono_ = DecodeMono(clip_->file_);
  if (!mono_) return false;
  clip_->mono_ = mono_;
  Mix_Chunk* silence = SilentChunk();
  // The channel is halted, so the effect stays until the loop is stopped, and the first samples mixed are the loop's.
  auto* state = new SpreadState{mono_->Samples()};
  if (!silence || Mix_RegisterEffect(channel_, SpreadEffect, SpreadDone, state) == 0) {
    delete state;
    mono_.reset();
    return false;
  }
  SetVolume(volume_);
  if (Mix_PlayChannel(channel_, silence, -1) < 0) {
    Mix_UnregisterAllEffects(channel_);
    mono_.reset();
    return false;
  }
  if (Engine::IsPaused()) Mix_Pause(channel_);
  return true;
}

void Voice::Stop() {
  stopped_ = true;
  delay_.Cancel();
  if (ChannelExists(channel_)) {
    Mix_HaltChannel(channel_);
    Mix_UnregisterAllEffects(channel_);
  }
  samples_.reset();
  mono_.reset();
  if (streamingVoice == this) {
    if (deviceOpen) Mix_HaltMusic();
    streamingVoice = nullptr;
  }
  music_.reset();
}

bool Voice::IsPlaying() const { return !stopped_ && (loop_ || delay_.IsRunning() || Time::Now() < endTime_); }

void Voice::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (ChannelExists(channel_)) Mix_Volume(channel_, static_cast<int>(volume_ * MIX_MAX_VOLUME));
  if (music_ && deviceOpen) Mix_VolumeMusic(static_cast<int>(volume_ * MIX_MAX_VOLUME));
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
    if (!deviceOpen) return;
    paused ? Mix_Pause(kAllChannels) : Mix_Resume(kAllChannels);
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  });
  Engine::OnQuit().Add(nullptr, [] {
    deviceOpen = false;
    Mix_CloseAudio();
  });
  return true;
}

int64_t Audio::DecodedBytes() {
  int64_t bytes = 0;
  for (const auto& [samples, size] : Decoded()) bytes += size;
  return bytes;
}

}  // namespace engine
