/*
 * Turns an MP4 held in memory into pictures of three planes and chunks of 16-bit sound, using the
 * FFmpeg libraries. `Open` lays a demuxer over the bytes, then opens a picture decoder and, where
 * sound is wanted and usable, a sound decoder. `Next` reads packets in file order and hands each
 * to its decoder until one picture comes out, appending the sound met on the way. Everything hangs
 * on one `State`, whose single frame and packet are used again and again, so calls on one reader
 * must not overlap.
 */
#include "engine/video/VideoReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr int kIoBlock = 1 << 15;
// Both ends are allowed. The declared size is held to them in `Open`, and each decoded frame to
// the upper one in `Convert`; at 2048 x 2048 the three planes take 6 MiB.
constexpr int kSmallestSide = 2, kLargestSide = 2048;
/// The most that the libraries may take in one allocation: a damaged header can ask for hundreds of megabytes of index.
constexpr size_t kLargestAllocation = 32 << 20;
/// Rows to convert into start on such a boundary, with room past each row for a converter's last block.
constexpr int kRowAlignment = 64, kRowSlack = 64;
/// Refuses a sound track that claims absurd rates or channel counts before its resampler is built.
constexpr int kMostChannels = 8, kHighestRate = 192'000;

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Closing leaves `pb` alone, because `Open` sets the custom I/O flag; the `io` member of `State`
// frees that.
struct FreeFormat {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct FreeCodec {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FreeFrame {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FreeIo {
  void operator()(AVIOContext* io) const {
    // libavformat may have swapped the buffer for one of another size, so the one to free is what
    // the context holds now, not what `Open` allocated. Freeing the context does not free it.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct FreeScaler {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
struct FreeResampler {
  void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};

/// The bytes being read, as a file that libavformat can read and seek in.
struct Source {
  std::string bytes;
  // Stays within 0 and the size of `bytes`: `Read` advances by what is left at most, and `Seek`
  // refuses targets outside.
  int64_t at = 0;

  // Gives what is left when that is less than asked: with 100 bytes left and 32768 wanted it
  // returns 100, and the next call returns the end code, since 0 does not mean the end here.
  static int Read(void* opaque, uint8_t* into, int size) {
    auto& source = *static_cast<Source*>(opaque);
    const int64_t left = static_cast<int64_t>(source.bytes.size()) - source.at;
    if (left <= 0) return AVERROR_EOF;
    const int count = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(into, source.bytes.data() + source.at, count);
    source.at += count;
    return count;
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto& source = *static_cast<Source*>(opaque);
    const auto size = static_cast<int64_t>(source.bytes.size());
    // A question about the size, which must not move the position.
    if (whence & AVSEEK_SIZE) return size;
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET:
        break;
      case SEEK_CUR:
        target += source.at;
        break;
      case SEEK_END:
        target += size;
        break;
      default:
        return AVERROR(EINVAL);
    }
    // The very end is a valid target, from which the next read reports the end. A refused seek
    // leaves the position as it was.
    if (target < 0 || target > size) return AVERROR(EINVAL);
    return source.at = target;
  }
};

// Returns null with `error` set on failure; the owning pointer frees a context that was only
// partly set up.
std::unique_ptr<AVCodecContext, FreeCodec> OpenDecoder(const AVStream& stream, std::string& error) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  std::unique_ptr<AVCodecContext, FreeCodec> context(codec ? avcodec_alloc_context3(codec) : nullptr);
  if (!context) {
    error = "its codec is not one the game decodes";
    return nullptr;
  }
  // One thread, so that a clip decodes the same way every time and the worker stays one.
  context->thread_count = 1;
  // Has to come before the decoder is opened: the container keeps the codec's own headers apart
  // from the packets, and this copies them in.
  if (const int code = avcodec_parameters_to_context(context.get(), stream.codecpar); code < 0) {
    error = Describe(code);
    return nullptr;
  }
  context->pkt_timebase = stream.time_base;
  if (const int code = avcodec_open2(context.get(), codec, nullptr); code < 0) {
    error = "its decoder does not open: " + Describe(code);
    return nullptr;
  }
  return context;
}

// A stamp of 3003 in units of 1/30000 gives 0.1001. A missing stamp counts as 0.
double Seconds(int64_t stamp, AVRational base) { return stamp == AV_NOPTS_VALUE ? 0 : stamp * av_q2d(base); }

}  // namespace

// The order of the members matters: they are destroyed from last to first, so the decoders and the
// format context go before the `io` they read through, and that before the bytes. `io` also keeps
// the address of `source`, so a `State` must not be moved once opened.
struct VideoReader::State {
  Source source;
  std::unique_ptr<AVIOContext, FreeIo> io;
  std::unique_ptr<AVFormatContext, FreeFormat> format;
  // Both point into `format`, which owns the streams. `audio` stays null unless its decoder
  // opened.
  const AVStream* video = nullptr;
  const AVStream* audio = nullptr;
  std::unique_ptr<AVCodecContext, FreeCodec> pictures, sound;
  std::unique_ptr<SwsContext, FreeScaler> scaler;
  std::unique_ptr<SwrContext, FreeResampler> resampler;
  /// The rate, sample format and channels that the resampler was made for.
  std::array<int, 3> resamplerInput{};
  // Shared by both decoders. Sound is decoded only once the picture decoder has asked for more
  // input, so no picture is lying in it then.
  std::unique_ptr<AVFrame, FreeFrame> frame{av_frame_alloc()};
  std::unique_ptr<AVPacket, FreePacket> packet{av_packet_alloc()};
  SoundFormat soundFormat;
  std::vector<uint8_t> scratch;
  /// Subtracted from every time, so that the clip starts at 0.
  double start = 0;
  // Set once the file has been read to its end and the decoders told so; from then on `Next` only
  // collects what they still hold.
  bool drained = false;

  bool DecodeSound(std::vector<SoundChunk>& chunks, std::string& error);
  bool Convert(VideoFrame& out, std::string& error);
};

VideoReader::VideoReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoReader::~VideoReader() = default;

// Every null return leaves a reason in `error`. Trouble with opening the sound track is no
// failure: the clip then plays silent.
std::unique_ptr<VideoReader> VideoReader::Open(std::string bytes, std::optional<SoundFormat> sound,
                                               std::string& error) {
  // What the libraries would print goes into the one line of `error` instead.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    // Both settings hold for the whole process, not for one reader.
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kLargestAllocation);
  });
  if (bytes.empty()) {
    error = "the file is empty";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->source.bytes = std::move(bytes);
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBlock));
  // The 0 makes it read-only, hence no write callback. `state` is later moved as a pointer, so the
  // address of `source` given here stays good.
  state->io.reset(avio_alloc_context(buffer, kIoBlock, 0, &state->source, &Source::Read, nullptr, &Source::Seek));
  if (!state->io) {
    // Without a context nobody else owns the buffer; with one, `FreeIo` sees to it.
    av_free(buffer);
    error = "out of memory";
    return nullptr;
  }
  AVFormatContext* format = avformat_alloc_context();
  format->pb = state->io.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // The context frees both strings itself, so they must come from the library's allocator and
  // cannot be literals.
  format->format_whitelist = av_strdup("mov,mp4,m4a,3gp,3g2,mj2");
  format->codec_whitelist = av_strdup("h264,aac");
  // On failure this frees the context itself.
  if (const int code = avformat_open_input(&format, nullptr, av_find_input_format("mp4"), nullptr); code < 0) {
    error = "it is not an MP4 file: " + Describe(code);
    return nullptr;
  }
  // Ownership passes only now, since a failed open has already freed the context. The raw pointer
  // stays in use below as a plain alias.
  state->format.reset(format);
  if (const int code = avformat_find_stream_info(format, nullptr); code < 0) {
    error = "its streams cannot be read: " + Describe(code);
    return nullptr;
  }
  const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video < 0 || format->streams[video]->codecpar->codec_id != AV_CODEC_ID_H264) {
    error = "it holds no H.264 pictures";
    return nullptr;
  }
  state->video = format->streams[video];
  const AVCodecParameters& picture = *state->video->codecpar;
  // Checked before the decoder is opened, because this declared size is the one that each picture
  // is delivered in.
  if (picture.width < kSmallestSide || picture.height < kSmallestSide || picture.width > kLargestSide ||
      picture.height > kLargestSide) {
    error = fmt::format("its pictures are {}x{}", picture.width, picture.height);
    return nullptr;
  }
  state->pictures = OpenDecoder(*state->video, error);
  if (!state->pictures) return nullptr;

  // Passing `video` prefers a sound track that belongs with the chosen pictures.
  const int audio = sound ? av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0) : -1;
  if (audio >= 0 && format->streams[audio]->codecpar->codec_id == AV_CODEC_ID_AAC) {
    const AVCodecParameters& track = *format->streams[audio]->codecpar;
    // The reason is dropped on purpose: `sound` and `audio` stay null and the track is passed over
    // like any other unused one.
    std::string ignored;
    if (track.ch_layout.nb_channels > 0 && track.ch_layout.nb_channels <= kMostChannels && track.sample_rate > 0 &&
        track.sample_rate <= kHighestRate) {
      state->sound = OpenDecoder(*format->streams[audio], ignored);
    }
    if (state->sound) {
      state->audio = format->streams[audio];
      state->soundFormat = *sound;
    }
  }
  // The demuxer then drops the packets of the other streams instead of handing them to `Next`.
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (format->streams[i] != state->video && format->streams[i] != state->audio)
      format->streams[i]->discard = AVDISCARD_ALL;
  }
  // With a first stamp of 1024 in units of 1/15360 the start is about 0.067, and the picture with
  // that stamp gets time 0. Sound that begins before it gets a time below 0.
  if (state->video->start_time != AV_NOPTS_VALUE)
    state->start = Seconds(state->video->start_time, state->video->time_base);
  return std::unique_ptr<VideoReader>(new VideoReader(std::move(state)));
}

int VideoReader::Width() const { return state_->video->codecpar->width; }
int VideoReader::Height() const { return state_->video->codecpar->height; }
// Falls back to the stream's base rate when no average is known, and to 0 when neither is, for
// which `VideoPlayer` puts in a usual length. 30000/1001 gives about 29.97.
double VideoReader::FrameRate() const {
  const AVRational rate =
      state_->video->avg_frame_rate.num > 0 ? state_->video->avg_frame_rate : state_->video->r_frame_rate;
  return rate.den > 0 ? av_q2d(rate) : 0;
}
// 0 when the container does not tell.
int64_t VideoReader::FrameCount() const { return state_->video->nb_frames; }
bool VideoReader::HasSound() const { return state_->audio != nullptr; }

// Empties the sound decoder, as one packet may yield no frame or several. True means that it wants
// more input or has reached its end; on failure the chunks already appended stay.
bool VideoReader::State::DecodeSound(std::vector<SoundChunk>& chunks, std::string& error) {
  while (true) {
    const int code = avcodec_receive_frame(sound.get(), frame.get());
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) {
      error = "its sound cannot be decoded: " + Describe(code);
      return false;
    }
    // A track may change its format part-way; the resampler follows it.
    const int channels = frame->ch_layout.nb_channels;
    if (channels < 1 || channels > kMostChannels || frame->sample_rate < 1 || frame->sample_rate > kHighestRate) {
      error = "its sound is in a form that cannot be converted";
      av_frame_unref(frame.get());
      return false;
    }
    const std::array input{frame->sample_rate, frame->format, channels};
    if (!resampler || input != resamplerInput) {
      AVChannelLayout layout;
      av_channel_layout_default(&layout, soundFormat.channels);
      SwrContext* made = nullptr;
      const int set = swr_alloc_set_opts2(&made, &layout, AV_SAMPLE_FMT_S16, soundFormat.rate, &frame->ch_layout,
                                          static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
      // Handed over before the checks, so that a resampler that fails to start is freed too. If it
      // was never made, the first test keeps `swr_init` from being called on null.
      resampler.reset(made);
      resamplerInput = input;
      if (set < 0 || swr_init(made) < 0) {
        resampler.reset();
        error = "its sound is in a form that cannot be converted";
        av_frame_unref(frame.get());
        return false;
      }
    }
    // An upper bound that counts samples still held inside the resampler. 1024 samples at 44100 Hz
    // become about 1115 at 48000 Hz, so the chunk is made large enough first and cut to the true
    // count afterwards.
    const int most = swr_get_out_samples(resampler.get(), frame->nb_samples);
    SoundChunk chunk{.time = Seconds(frame->best_effort_timestamp, audio->time_base) - start};
    // A negative count is an error code, which the cast would turn into an enormous size.
    chunk.samples.resize(static_cast<size_t>(std::max(most, 0)) * soundFormat.channels);
    auto* out = reinterpret_cast<uint8_t*>(chunk.samples.data());
    const int converted =
        swr_convert(resampler.get(), &out, most, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    av_frame_unref(frame.get());
    if (converted < 0) {
      error = "its sound cannot be converted";
      return false;
    }
    chunk.samples.resize(static_cast<size_t>(converted) * soundFormat.channels);
    // The resampler may keep all of a short input for the next call, which leaves nothing to pass
    // on.
    if (!chunk.samples.empty()) chunks.push_back(std::move(chunk));
  }
}

// Fills `out` with planes of the declared size, packed without gaps between rows, whatever the
// size and form of the decoded frame.
bool VideoReader::State::Convert(VideoFrame& out, std::string& error) {
  const int width = video->codecpar->width, height = video->codecpar->height;
  if (frame->width < 1 || frame->height < 1 || frame->width > kLargestSide || frame->height > kLargestSide) {
    error = "a picture has no size";
    return false;
  }
  out.time = Seconds(frame->best_effort_timestamp, video->time_base) - start;
  // Half the size, rounded up, so that an odd last column or row keeps its colour: 5 x 3 gives 3 x
  // 2.
  const int colourWidth = (width + 1) / 2, colourHeight = (height + 1) / 2;
  Planes& planes = out.planes;
  planes.width = width;
  planes.height = height;
  planes.bytes.resize(Planes::BytesFor(width, height));
  // The planes lie one after another: for 4 x 2 they start at bytes 0, 8 and 10, and end at 12.
  const std::array<uint8_t*, 3> to{planes.bytes.data(), planes.bytes.data() + static_cast<ptrdiff_t>(width) * height,
                                   planes.bytes.data() + static_cast<ptrdiff_t>(width) * height +
                                       static_cast<ptrdiff_t>(colourWidth) * colourHeight};
  const std::array widths{width, colourWidth, colourWidth}, heights{height, colourHeight, colourHeight};
  if (frame->format == AV_PIX_FMT_YUV420P && frame->width == width && frame->height == height) {
    // As the decoder gave it: its rows copied out.
    for (size_t plane = 0; plane < 3; ++plane) {
      // The decoder's rows are usually padded, so each is copied by its own stride into rows
      // exactly as wide as the plane.
      av_image_copy_plane(to[plane], widths[plane], frame->data[plane], frame->linesize[plane], widths[plane],
                          heights[plane]);
    }
    return true;
  }
  // Pictures of another form, or of another size than the file declared, are converted and scaled to it, so the
  // reader's size and form hold throughout.
  scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                    static_cast<AVPixelFormat>(frame->format), width, height, AV_PIX_FMT_YUV420P,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr));
  // The old context was released to the call above, which returns it when nothing differs and
  // otherwise frees it and makes another. Had `scaler` kept it, it would be freed twice.
  if (!scaler) {
    error = "a picture is in a form that cannot be converted";
    return false;
  }
  // The converters write whole blocks of pixels, past the end of a row whose width is no multiple of them, so they
  // write into rows with room to spare, which are then copied out.
  std::array<int, 4> pitches{};
  // libswscale takes four planes; the fourth stays null with a pitch of 0.
  std::array<uint8_t*, 4> into{};
  size_t bytes = 0;
  for (size_t plane = 0; plane < 3; ++plane) {
    // For a width of 540, 604 is rounded up to 640; its colour planes, 270 wide, get 384.
    pitches[plane] = FFALIGN(widths[plane] + kRowSlack, kRowAlignment);
    bytes += static_cast<size_t>(pitches[plane]) * (heights[plane] + 1);
  }
  scratch.resize(bytes + kRowAlignment);
  uint8_t* next = scratch.data();
  // Must step by the same amounts as the sum above, which also counts a spare row for each plane.
  for (size_t plane = 0; plane < 3; ++plane) {
    into[plane] = next;
    next += static_cast<size_t>(pitches[plane]) * (heights[plane] + 1);
  }
  // The whole frame goes in as one slice, so anything but the full height coming out is a failure.
  const int rows = sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, into.data(), pitches.data());
  if (rows != height) {
    error = "a picture cannot be converted";
    return false;
  }
  for (size_t plane = 0; plane < 3; ++plane) {
    av_image_copy_plane(to[plane], widths[plane], into[plane], pitches[plane], widths[plane], heights[plane]);
  }
  return true;
}

// Sound is appended to `sound` whatever the result, so a caller should take it even at the end or
// on failure.
VideoReader::Result VideoReader::Next(VideoFrame& out, std::vector<SoundChunk>& sound, std::string& error) {
  State& s = *state_;
  while (true) {
    // Asked before anything is read: the decoder may still hold finished pictures, and taking them
    // first makes room for the next packet.
    const int received = avcodec_receive_frame(s.pictures.get(), s.frame.get());
    if (received == 0) {
      const bool converted = s.Convert(out, error);
      av_frame_unref(s.frame.get());
      return converted ? Result::Frame : Result::Failed;
    }
    if (received == AVERROR_EOF) return Result::End;
    if (received != AVERROR(EAGAIN)) {
      error = "a picture cannot be decoded: " + Describe(received);
      return Result::Failed;
    }
    // Keeps a decoder that asks for input after the end from sending this loop round for ever.
    if (s.drained) return Result::End;

    const int read = av_read_frame(s.format.get(), s.packet.get());
    if (read == AVERROR_EOF) {
      s.drained = true;
      // A null packet makes the decoder give up the pictures it held back for ordering, which the
      // following calls return one at a time.
      avcodec_send_packet(s.pictures.get(), nullptr);
      if (s.sound) {
        avcodec_send_packet(s.sound.get(), nullptr);
        // All the remaining sound is taken here, since no later turn of the loop comes back to the
        // sound decoder.
        if (!s.DecodeSound(sound, error)) return Result::Failed;
      }
      continue;
    }
    if (read < 0) {
      error = "the file is cut short: " + Describe(read);
      return Result::Failed;
    }
    int sent = 0;
    if (s.packet->stream_index == s.video->index) {
      sent = avcodec_send_packet(s.pictures.get(), s.packet.get());
    } else if (s.audio && s.packet->stream_index == s.audio->index) {
      sent = avcodec_send_packet(s.sound.get(), s.packet.get());
      // Emptied after each packet, so that it can accept the next one.
      if (sent >= 0 && !s.DecodeSound(sound, error)) {
        av_packet_unref(s.packet.get());
        return Result::Failed;
      }
    }
    // Comes before the check of `sent`, so the packet is let go on failure too; the early return
    // above does so for itself.
    av_packet_unref(s.packet.get());
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
      error = "the file is damaged: " + Describe(sent);
      return Result::Failed;
    }
  }
}

}  // namespace engine
