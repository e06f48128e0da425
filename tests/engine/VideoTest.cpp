/*
 * Checks the video reader and player against a real clip, with ffprobe as the independent source
 * of the expected numbers. The reader tests pull pictures and sound straight from bytes in memory
 * until the reader ends or fails. The player tests go through the fixture, which lets background
 * work finish before each simulated frame, so that the frame in which an event arrives does not
 * depend on the machine's speed. Events are kept as text in one list, whose order and length the
 * tests compare.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <random>

#include "core/Prelude.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoReader.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/Frames.h"

namespace {

/// A clip that the asset build made from the first place's art.
const Paths::Path kClip = Paths::AssetDir() / "Assets/ArtStory/s1/video.bytes";

/// What ffprobe, which reads the file on its own, says of its picture stream.
std::map<std::string, std::string> Probe(const Paths::Path& file) {
  // Each fact comes back as one "key=value" line, which the loop below splits at its first equals
  // sign. The path stands in single quotes so that spaces in it do not split the argument.
  const std::string command = fmt::format(
      "ffprobe -v error -select_streams v:0 -show_entries stream=width,height,nb_frames,r_frame_rate,duration "
      "-of default=noprint_wrappers=1 '{}'",
      file.string());
  std::map<std::string, std::string> facts;
  // The deleter closes the process on every way out and is not called when popen gave null; the
  // map then stays empty, as it does when ffprobe prints nothing to its output.
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  char line[256];
  while (pipe && fgets(line, sizeof line, pipe.get())) {
    const std::string text = Text::Trim(line);
    if (const size_t equals = text.find('='); equals != text.npos)
      facts[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return facts;
}

// ffprobe gives the rate as a fraction, so "30000/1001" becomes about 29.97. Text without a slash
// makes at(1) throw.
double Rate(const std::string& fraction) {
  const auto parts = Text::Split(fraction, '/');
  return Text::ParseDouble(parts.at(0)).value() / Text::ParseDouble(parts.at(1)).value();
}

TEST(VideoReaderTest, DecodesEveryPictureOfAClipAtItsSizeAndTimeWithItsSound) {
  const auto facts = Probe(kClip);
  ASSERT_TRUE(facts.contains("nb_frames")) << "ffprobe cannot read " << kClip;
  const int frames = Text::ParseInt(facts.at("nb_frames")).value();
  const double rate = Rate(facts.at("r_frame_rate")), length = Text::ParseDouble(facts.at("duration")).value();

  std::string error;
  const auto reader = VideoReader::Open(Paths::ReadFile(kClip).value(), VideoReader::SoundFormat{44100, 2}, error);
  ASSERT_TRUE(reader) << error;
  EXPECT_EQ(reader->Width(), Text::ParseInt(facts.at("width")));
  EXPECT_EQ(reader->Height(), Text::ParseInt(facts.at("height")));
  EXPECT_DOUBLE_EQ(reader->FrameRate(), rate);
  EXPECT_EQ(reader->FrameCount(), frames);
  EXPECT_TRUE(reader->HasSound());

  // The frame is overwritten by each call while the sound chunks gather over the whole clip, which
  // is why they are summed after the loop.
  VideoFrame frame;
  std::vector<SoundChunk> sound;
  std::vector<double> times;
  Planes first;
  bool changes = false;
  while (reader->Next(frame, sound, error) == VideoReader::Result::Frame) {
    ASSERT_EQ(frame.planes.width, reader->Width());
    // A byte and a half a pixel, where RGBA would take four.
    ASSERT_EQ(frame.planes.bytes.size(), Planes::BytesFor(reader->Width(), reader->Height()));
    // The first picture is copied, as later ones are compared with it; a decoder that repeats one
    // picture would otherwise pass the checks of size and count.
    if (times.empty()) first = frame.planes;
    changes |= frame.planes.bytes != first.bytes;
    times.push_back(frame.time);
  }
  // The loop ends on failure as well as at the end of the clip, so a failure part of the way shows
  // here as too few pictures, with the reader's error beside it. It must also stop the test, since
  // the next loop indexes up to the expected count.
  ASSERT_EQ(std::ssize(times), frames) << error;
  for (int i = 0; i < frames; ++i) EXPECT_NEAR(times[i], i / rate, 1e-3) << "frame " << i;
  EXPECT_NEAR(times.back() + 1 / rate, length, 1e-3);
  EXPECT_TRUE(changes) << "the camera does not move";

  size_t samples = 0;
  for (const SoundChunk& chunk : sound) samples += chunk.samples.size();
  // Samples are counted for both channels together: two seconds of sound are 2 * 2 * 44100 =
  // 176400 values, and dividing by 2 and 44100 gives the seconds back.
  EXPECT_NEAR(static_cast<double>(samples) / 2 / 44100, length, 0.1);
}

TEST(VideoReaderTest, RefusesWhatIsNoPlayableClipInOneLine) {
  const std::string clip = Paths::ReadFile(kClip).value();
  const std::string picture = Paths::ReadFile(Paths::AssetDir() / "Kit/coin.png").value();
  std::string noise(clip.size(), '\0');
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(3);
  for (char& byte : noise) byte = static_cast<char>(random());
  std::string scrambled = clip;
  // The first third stays whole, so that the damage can lie behind data that still opens and
  // decodes.
  for (size_t at = scrambled.size() / 3; at < scrambled.size(); at += 97) scrambled[at] = static_cast<char>(random());

  for (const auto& [name, bytes] :
       std::vector<std::pair<std::string, std::string>>{{"empty", ""},
                                                        {"cut short", clip.substr(0, clip.size() / 2)},
                                                        {"a picture", picture},
                                                        {"noise", noise},
                                                        {"its first kilobyte", clip.substr(0, 1024)},
                                                        {"scrambled", scrambled}}) {
    SCOPED_TRACE(name);
    std::string error;
    auto reader = VideoReader::Open(bytes, VideoReader::SoundFormat{}, error);
    VideoFrame frame;
    std::vector<SoundChunk> sound;
    // Starting from Failed makes a refusal by Open count the same as a failure in Next.
    auto result = VideoReader::Result::Failed;
    while (reader && (result = reader->Next(frame, sound, error)) == VideoReader::Result::Frame) {
    }
    // A clip damaged part of the way may show what comes before the damage, and must then say so.
    if (name != "scrambled") EXPECT_EQ(result, VideoReader::Result::Failed);
    if (result == VideoReader::Result::Failed) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find('\n'), error.npos);
    }
  }
}

class VideoPlayerTest : public testing::Test {
 protected:
  /// As playtest runs frames: the worker has done what it can before each.
  void Frame() {
    BackgroundWork::WaitUntilIdle(10s);
    RunFrames();
  }

  // Each note carries the frame counter at the moment of the event. The tests that expect exact
  // lists call this before Play so that no event is missed.
  void Watch() {
    player_.OnPrepared.Add(nullptr, [this] { notes_.push_back(fmt::format("prepared {}", frame_)); });
    player_.OnStarted.Add(nullptr, [this] { notes_.push_back(fmt::format("started {}", frame_)); });
    player_.OnEnded.Add(nullptr, [this] { notes_.push_back(fmt::format("ended {}", frame_)); });
    player_.OnFailed.Add(nullptr, [this](const std::string& reason) { notes_.push_back("failed: " + reason); });
  }

  /// Runs until the player has reported its end or failure, or `limit` frames.
  void RunOut(int limit = 1000) {
    // The counter goes up after the frame has run, so events of the first frame are noted as 0,
    // and an end in frame n leaves the counter at n + 1. The limit stops a player that never
    // reports.
    for (; frame_ < limit &&
           (notes_.empty() || !(notes_.back().starts_with("ended") || notes_.back().starts_with("failed")));
         ++frame_) {
      Frame();
    }
  }

  VideoPlayer player_;
  std::vector<std::string> notes_;
  int frame_ = 0;
};

TEST_F(VideoPlayerTest, ShowsEachPictureAtItsTimeOnTheGamesClockAndEndsOnce) {
  Watch();
  player_.SetUrl(kClip);
  player_.Play();
  EXPECT_FALSE(player_.Frame());
  RunOut();
  const double rate = Rate(Probe(kClip).at("r_frame_rate"));
  const int frames = Text::ParseInt(Probe(kClip).at("nb_frames")).value();
  // Prepared and started in the first frame after the worker read the file; ended when the last picture's time is up.
  const int lastFrame = static_cast<int>(std::ceil(frames / rate * 60));
  EXPECT_THAT(notes_, testing::ElementsAre("prepared 0", "started 0", testing::StartsWith("ended")));
  // Frames are a sixtieth of a second: 48 pictures at 24 a second would last 2s, or 120 frames.
  // Two frames of leeway cover the start and rounding.
  EXPECT_NEAR(frame_, lastFrame, 2);
  ASSERT_TRUE(player_.Frame());
  const VideoPlayer::Counts counts = player_.GetCounts();
  EXPECT_EQ(counts.shown, frames);
  EXPECT_EQ(counts.skipped, 0);
  EXPECT_EQ(counts.worstLateness, 0);
  EXPECT_FALSE(player_.IsPlaying());
  // These frames run past the end to show that it is not reported again.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(notes_.size(), 3u);
}

TEST_F(VideoPlayerTest, StandsStillWhileTheGameClockDoes) {
  player_.SetUrl(kClip);
  player_.Play();
  for (int i = 0; i < 30; ++i) Frame();
  const double time = player_.Time();
  // The first of the 30 frames starts the clip at time zero, so 29 steps have passed.
  EXPECT_NEAR(time, 29.0 / 60, 1e-3);
  Time::SetScale(0);
  for (int i = 0; i < 30; ++i) Frame();
  // The scale goes back before the check, so the frames of later tests run at normal speed.
  Time::SetScale(1);
  EXPECT_DOUBLE_EQ(player_.Time(), time);
}

TEST_F(VideoPlayerTest, ReportsAMissingOrDamagedFileAndNothingElse) {
  Watch();
  const Paths::Path damaged = Paths::DataDir() / "damaged.mp4";
  Paths::WriteFile(damaged, Paths::ReadFile(kClip).value().substr(0, 5000));
  for (const Paths::Path& file : {Paths::DataDir() / "missing.mp4", damaged}) {
    notes_.clear();
    // RunOut goes on from the counter's last value, so it starts anew for each file, as do the
    // notes.
    frame_ = 0;
    player_.SetUrl(file);
    player_.Play();
    RunOut(100);
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_THAT(notes_[0], testing::StartsWith("failed: "));
    EXPECT_LT(frame_, 3);
  }
}

TEST_F(VideoPlayerTest, StoppedReportsNothingMoreAndLetsGoOfItsPicture) {
  Watch();
  player_.SetUrl(kClip);
  player_.Play();
  for (int i = 0; i < 10; ++i) Frame();
  player_.Stop();
  EXPECT_FALSE(player_.Frame()) << "its picture and texture let go of";
  // This loop leaves the frame counter alone, so the notes carry 0 whichever frame the events came
  // in; what counts is that no end or failure follows them.
  for (int i = 0; i < 500; ++i) Frame();
  EXPECT_THAT(notes_, testing::ElementsAre("prepared 0", "started 0"));
}

}  // namespace
