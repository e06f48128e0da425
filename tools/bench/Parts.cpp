#include "bench/Parts.h"
#include "bench/Script.h"
#include "bench/Verdict.h"
#include "core/Prelude.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <numeric>
#include <thread>

#include "app/Boot.h"
#include "engine/Audio.h"
#include "engine/Window.h"
#include "engine/anim/Tween.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/Painter.h"
#include "engine/draw/RenderStore.h"
#include "engine/draw/Textures.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoReader.h"
#include "engine/widgets/Image.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "playtest/Steps.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/play/GameManager.h"
#include "ui/panel/UIManager.h"
#include "ui/panel/UIPanel.h"

namespace bench {
namespace {

using steady = std::chrono::steady_clock;
using playtest::Driver;
using playtest::Player;
using playtest::Wheel;

constexpr auto kPatience = 90s;
constexpr int kFramesPerLeg = 3, kTraces = 12, kFramesBetweenTraces = 40;

bool CanTrace() {
  const LetterContainerBase* wheel = Wheel();
  if (!wheel || !wheel->SelectorEnable()) return false;
  return std::ranges::all_of(wheel->LetterSpelts(), [&](const Node* letter) {
    return Scene::HitTest(letter->WorldPosition()) == &wheel->RoundBg();
  });
}

Vec2 PixelOf(const Node& node) { return Screen::WorldToWindow().Point(node.WorldPosition()); }

/// A mouse event at a pixel of the window, as the display would send it.
void PushMouse(Uint32 type, Vec2 pixel) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = static_cast<int>(pixel.x);
    event.motion.y = static_cast<int>(pixel.y);
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(pixel.x);
    event.button.y = static_cast<int>(pixel.y);
  }
  SDL_PushEvent(&event);
}

/// Where the game's threads would otherwise race a stepped clock, a run repeats from its seed.
void SetUpSteppedDevice() {
  Clock::StartStepped(DateTime::Parse("2027-01-04T10:00")->ToUtc().UnixMs());
  Random::Seed(1);
  Crypto::SeedGuids("bench");
}

/// A game on the data folder that playtest's steps drive, prepared to start. Its driver and player live until the
/// process ends, for the driver hears the log until then.
playtest::Run SteppedRun(const PartOptions& options, Vec2 size = Screen::kDesignSize) {
  SetUpSteppedDevice();
  Driver::Options device;
  device.boot.dataDir = options.dataDir;
  device.size = size;
  auto& driver = *new Driver(device);
  auto& player = *new Player(driver, 1);
  Boot::Prepare(device.boot);
  return {.driver = driver, .player = player};
}

std::string NextWord(const Player& player) {
  const Json state = ParseJson(player.State()).value_or(Json::object());
  for (const auto& word : state.value("words", Json::array())) {
    if (!word["done"].get<bool>()) return word["word"].get<std::string>();
  }
  return "";
}

/// Frames in which nothing that will end moves, after a screen's own motion, before its idle is measured: two seconds,
/// past the longest wait between two steps of a sequence.
constexpr int kCalmFrames = 120;
/// Frames that a screen's own motion may take to end before it is measured, however long it goes on: ten seconds.
constexpr int kMostOpeningFrames = 600;

/// Whether each of the panels `pictured` is still shown, and none of them closing.
bool StillShows(const std::vector<std::string>& pictured) {
  return std::ranges::all_of(pictured, [](const std::string& name) {
    return std::ranges::any_of(UI().OpenPanels(), [&](const UIPanel* panel) {
      return panel->Type().Name == name && panel->IsVisible() && !panel->IsClosing();
    });
  });
}

/// The screen whose panels are `pictured`, idle in the real window: once what it plays by itself as it opens has
/// ended (see `Opening`), `kWarmUpFrames` frames and then `frames` frames, which are measured: the wall time of each,
/// the processor time of the whole process a frame, and the peak memory.
Report Idle(Window& window, int frames, const std::vector<std::string>& pictured) {
  frames = std::max(frames, 1);
  Report report;
  report["panels"] = static_cast<double>(playtest::ShownPanels().size());
  FramePacer pacer;
  // What each frame took and drew, from the first; those measured are taken from them once their start is known.
  struct Facts {
    double took, own, cpuBefore, cpuAfter, batches, shadedAll, triangles, hidden, pixels, shaded;
    std::vector<Painter::Sent> sent;
  };
  std::vector<Facts> each;
  // With --why, what the dearest frame measured sent, batch by batch and picture by picture, and the nodes behind each.
  const bool why = getenv("TESSALY_BENCH_WHY") != nullptr;
  Painter& painter = window.GetPainter();
  painter.SetNaming(why);
  painter.TakeSent();
  Opening opening(kWarmUpFrames, kCalmFrames, kMostOpeningFrames);
  const auto measuredFrom = [&] { return opening.WarmUpFrom().value_or(kMostOpeningFrames) + kWarmUpFrames; };
  for (int frame = 0; frame < measuredFrom() + frames; ++frame) {
    const double cpuBefore = ProcessSeconds();
    pacer.Begin();
    const double own = ThreadSeconds();
    // The game's clock moves with the frames, as it would in real time, so that its countdowns tick.
    Clock::Advance(std::chrono::duration_cast<std::chrono::microseconds>(Engine::kFrame));
    window.RunFrame(Engine::kFrame);
    const double took = pacer.End();
    const double ownTime = ThreadSeconds() - own;
    const double cpuAfter = ProcessSeconds();
    const auto drawn = window.LastDrawn();
    const double windowPixels = Screen::WindowSize().x * Screen::WindowSize().y;
    each.push_back({.took = took,
                    .own = ownTime,
                    .cpuBefore = cpuBefore,
                    .cpuAfter = cpuAfter,
                    .batches = static_cast<double>(drawn.batches),
                    .shadedAll = drawn.shaded / windowPixels,
                    .triangles = static_cast<double>(drawn.triangles),
                    .hidden = static_cast<double>(drawn.hidden),
                    .pixels = drawn.pixels / windowPixels,
                    .shaded = drawn.shaded / windowPixels,
                    .sent = why ? painter.TakeSent() : std::vector<Painter::Sent>{}});
    if (opening.HowEnded() == Opening::Ended::No) opening.Frame(Tween::AnyEnding(), StillShows(pictured));
  }
  const int from = measuredFrom();
  report["opening_frames"] = *opening.WarmUpFrom();
  report["opening_ended"] = static_cast<double>(opening.HowEnded());
  std::vector<double> ownTimes, batches, triangles, hidden, pixels, shaded, shadedAll;
  std::vector<std::vector<Painter::Sent>> sentEach;
  for (int frame = from; frame < from + frames; ++frame) {
    Facts& facts = each[frame];
    report.frames.push_back(facts.took);
    ownTimes.push_back(facts.own);
    batches.push_back(facts.batches);
    shadedAll.push_back(facts.shadedAll);
    if (why) sentEach.push_back(std::move(facts.sent));
    if (facts.batches > 0) {
      triangles.push_back(facts.triangles);
      hidden.push_back(facts.hidden);
      pixels.push_back(facts.pixels);
      shaded.push_back(facts.shaded);
    }
  }
  report["cpu_frame"] = (each[from + frames - 1].cpuAfter - each[from].cpuBefore) / std::max(frames, 1);
  painter.SetNaming(false);
  if (why && !sentEach.empty()) {
    // The frame that shaded the most, such as a step of what changes in steps, and a frame drawn that shaded the
    // median of those drawn.
    std::vector<size_t> drawn;
    for (size_t i = 0; i < sentEach.size(); ++i) {
      if (batches[i] > 0) drawn.push_back(i);
    }
    std::ranges::sort(drawn, {}, [&](size_t i) { return shadedAll[i]; });
    const size_t dearest = std::ranges::max_element(shadedAll) - shadedAll.begin();
    std::string told =
        fmt::format("bench: why: of {} frames measured, {} drawn, {:.2f} windows shaded a frame", frames, drawn.size(),
                    std::accumulate(shadedAll.begin(), shadedAll.end(), 0.0) / shadedAll.size());
    const auto tell = [&](const char* which, size_t i) {
      told += fmt::format("\nbench: why: {}, frame {}, {:.2f} windows shaded:", which, i, shadedAll[i]);
      for (const Painter::Sent& sent : sentEach[i]) {
        told += fmt::format("\nbench: why:   {:.3f} {}{}", sent.shaded, sent.what,
                            sent.nodes.empty() ? "" : ": " + sent.nodes);
      }
    };
    tell("the frame that shaded the most", dearest);
    if (!drawn.empty() && drawn[drawn.size() / 2] != dearest) {
      tell("a frame drawn that shaded the median", drawn[drawn.size() / 2]);
    }
    fmt::print(stderr, "{}\n", told);
  }
  // Of a frame drawn, the share of the window that it drew over.
  report["drawn_share"] = Median(pixels);
  // The windows of pixels that the renderer shaded a frame, each as often as it was drawn over: the mean over every
  // frame measured, so that a part that changes in steps counts its steps' cost over the frames between them; and
  // the median of a frame drawn.
  report["shaded"] =
      shadedAll.empty() ? 0 : std::accumulate(shadedAll.begin(), shadedAll.end(), 0.0) / shadedAll.size();
  report["shaded_drawn"] = Median(shaded);
  report["triangles"] = Median(triangles);
  report["hidden"] = Median(hidden);
  report["main_thread"] = Median(ownTimes);
  report["drawn"] = static_cast<double>(std::ranges::count_if(batches, [](double count) { return count > 0; }));
  report["peak_mib"] = PeakMib();
  report["resident_mib"] = ResidentMib();
  // What the peak is made of, where the game holds it: the atlas's pages, the pictures' own textures and the sounds
  // decoded.
  RenderStore& store = painter.Store();
  const Atlas::Counts atlas = store.Pages().Count();
  report["pictures_mib"] = static_cast<double>(store.PictureCount().bytes) / (1 << 20);
  report["atlas_pages"] = static_cast<double>(atlas.pages);
  report["atlas_held_mib"] = static_cast<double>(atlas.texels) * 4 / (1 << 20);
  report["atlas_taken_back"] = static_cast<double>(atlas.takenBack);
  report["sound_mib"] = static_cast<double>(Audio::DecodedBytes()) / (1 << 20);
  // All textures, and of them the painter's pictures of what it drew: what is neither a page nor a picture's own.
  const double pages = static_cast<double>(AtlasPageBytes()) / (1 << 20);
  report["atlas_mib"] = pages;
  report["textures_mib"] = static_cast<double>(TextureBytes()) / (1 << 20);
  report["painter_mib"] = std::max(0.0, report["textures_mib"] - pages - report["pictures_mib"]);
  // The allocator's share: what is in use (textures of the renderer among it), and what it holds free.
  const struct mallinfo2 heap = mallinfo2();
  report["heap_used_mib"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
  report["heap_free_mib"] = static_cast<double>(heap.fordblks) / (1 << 20);
  return report;
}

}  // namespace

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now().time_since_epoch()).count();
}

double SecondsSince(int64_t since) { return (SteadyNanoseconds() - since) / 1e9; }

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double PeakMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double ResidentMib() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / (1 << 20);
}

void FramePacer::Begin() { start_ = steady::now(); }

double FramePacer::End() {
  const auto now = steady::now();
  due_ = std::max(due_ + std::chrono::duration_cast<steady::duration>(Engine::kFrame), now);
  std::this_thread::sleep_until(due_);
  return std::chrono::duration<double>(now - start_).count();
}

Report RunWindow(const PartOptions& options) {
  // With --why, where the launch spends its time: the steps before the first frame, from the process's start, and each
  // frame's own work beyond its sixtieth of a second.
  const bool why = getenv("TESSALY_BENCH_WHY") != nullptr;
  std::string steps = fmt::format("bench: why: launch: to main {:.3f} s", SecondsSince(options.since));
  auto step = [&, from = SteadyNanoseconds()](std::string_view name) mutable {
    steps += fmt::format(", {} {:.3f}", name, SecondsSince(std::exchange(from, SteadyNanoseconds())));
  };
  Boot::Prepare({.dataDir = options.dataDir});
  step("prepared");
  Window& window = Window::Open({.title = "bench", .size = {540, 960}, .icon = "Kit/app_icon"});
  step("window");
  Audio::OpenDevice();
  step("sound");
  Boot::Start();
  step("started");

  Report report;
  FramePacer pacer;
  auto last = steady::now();
  std::vector<double> launchFrames;
  double lastTook = 0;
  // The frame's own batches, and the calls that sent them, which are more when it is drawn over parts of the window.
  std::vector<double> batches, calls, triangles, pixels, shaded;
  // The main thread's own time in a frame, which the renderer's threads leave out.
  std::vector<double> ownTimes;
  int framesRun = 0;
  const auto frame = [&] {
    ++framesRun;
    pacer.Begin();
    const double own = ThreadSeconds();
    const auto now = steady::now();
    window.RunFrame(now - std::exchange(last, now));
    ownTimes.push_back(ThreadSeconds() - own);
    batches.push_back(window.LastDrawn().listed);
    calls.push_back(window.LastDrawn().batches);
    triangles.push_back(window.LastDrawn().triangles);
    return lastTook = pacer.End();
  };
  // A frame of a trace, whose time and share of the window drawn go to its figures.
  const auto traced = [&](std::vector<double>& measured) {
    measured.push_back(frame());
    const double windowPixels = Screen::WindowSize().x * Screen::WindowSize().y;
    pixels.push_back(window.LastDrawn().pixels / windowPixels);
    shaded.push_back(window.LastDrawn().shaded / windowPixels);
  };
  const auto runUntil = [&](std::string_view goal, const std::function<bool()>& done) {
    for (const auto end = steady::now() + kPatience; !done(); frame()) {
      if (steady::now() > end) {
        throw std::runtime_error(
            fmt::format("the game never got to {}; it shows {}", goal, Text::Join(playtest::ShownPanels(), ", ")));
      }
    }
  };

  runUntil("the home page", [&] {
    if (why && framesRun > 0) launchFrames.push_back(lastTook);
    return playtest::IsShown("HomePage");
  });
  report["start"] = SecondsSince(options.since);
  if (why) {
    std::string over;
    for (size_t i = 0; i < launchFrames.size(); ++i) {
      if (launchFrames[i] > Engine::kFrame.count()) over += fmt::format(" {}: {:.1f} ms", i + 1, launchFrames[i] * 1e3);
    }
    fmt::print(stderr, "{}; {} frames, their work {:.3f} s, frames past their time:{}; home at {:.3f} s\n", steps,
               framesRun, std::accumulate(launchFrames.begin(), launchFrames.end(), 0.0), over.empty() ? " none" : over,
               report["start"]);
  }
  if (options.frames > 0) {
    if (!GameManager::Instance().OnGameStart(GamePlayType::Normal)) throw std::runtime_error("the level did not start");
    runUntil("a level to trace on", [] { return CanTrace() && !Tween::AnyEnding(); });
    const auto& letters = Wheel()->LetterSpelts();
    report["letters"] = static_cast<double>(letters.size());
    // A pause, then one trace over every letter: the line, the spelt word and the rings about picked letters. The
    // times of the trace's frames go to `measured`.
    const auto trace = [&](std::vector<double>& measured) {
      for (int pause = 0; pause < kFramesBetweenTraces; ++pause) frame();
      runUntil("a wheel to trace on", CanTrace);
      PushMouse(SDL_MOUSEBUTTONDOWN, PixelOf(*letters.front()));
      int framesToShow = 1;
      for (traced(measured); Wheel()->TouchedLetters().empty(); traced(measured)) {
        if (++framesToShow > 60) throw std::runtime_error("a press on a letter never showed");
      }
      report["frames_to_show"] = std::max(report["frames_to_show"], static_cast<double>(framesToShow));
      // Over every letter and back again, so that no word is judged and no aid for a stuck player comes.
      std::vector<const Node*> path(letters.begin(), letters.end());
      path.insert(path.end(), letters.rbegin() + 1, letters.rend());
      for (size_t leg = 1; leg < path.size(); ++leg) {
        for (int step = 1; step <= kFramesPerLeg; ++step) {
          const float along = static_cast<float>(step) / kFramesPerLeg;
          PushMouse(SDL_MOUSEMOTION, Lerp(PixelOf(*path[leg - 1]), PixelOf(*path[leg]), along));
          traced(measured);
        }
      }
      PushMouse(SDL_MOUSEBUTTONUP, PixelOf(*letters.front()));
      frame();
    };
    // The first trace makes the pictures that the others draw from, as the other parts' first frames do.
    std::vector<double> warmUp;
    trace(warmUp);
    batches.clear();
    calls.clear();
    triangles.clear();
    pixels.clear();
    shaded.clear();
    ownTimes.clear();
    const double cpuFrom = ProcessSeconds();
    const int framesFrom = framesRun;
    for (int traced = 0; traced < kTraces && static_cast<int>(report.frames.size()) < options.frames; ++traced) {
      trace(report.frames);
    }
    report["cpu_frame"] = (ProcessSeconds() - cpuFrom) / std::max(framesRun - framesFrom, 1);
    report["batches"] = Median(batches);
    report["batches_most"] = std::ranges::max(batches);
    report["calls"] = Median(calls);
    report["calls_most"] = std::ranges::max(calls);
    report["triangles"] = Median(triangles);
    // Of a traced frame, the share of the window that it drew over, and the windows of pixels that the renderer shaded.
    report["drawn_share"] = Median(pixels);
    report["shaded"] = Median(shaded);
    report["main_thread"] = Median(ownTimes);
  }
  report["peak_mib"] = PeakMib();
  Boot::Shutdown();
  return report;
}

Report RunLevels(const PartOptions& options) {
  playtest::Run run = SteppedRun(options);
  playtest::RunStep(run, "begin");

  Report report;
  constexpr int kTimedLevels = 50;
  run.driver.TimeSteps(&report.frames);
  auto start = steady::now();
  playtest::RunStep(run, fmt::format("play {}", kTimedLevels));
  report["levels_per_second"] = kTimedLevels / std::chrono::duration<double>(steady::now() - start).count();
  run.driver.TimeSteps(nullptr);
  report["mib_after_first"] = ResidentMib();
  playtest::RunStep(run, fmt::format("play {}", options.levels - kTimedLevels));
  report["mib_after_all"] = ResidentMib();
  Boot::Shutdown();
  return report;
}

Report RunWords(const PartOptions& options) {
  playtest::Run run = SteppedRun(options);
  Driver& driver = run.driver;
  Player& player = run.player;
  playtest::RunStep(run, "level " + std::to_string(options.levels));
  // A player this far on has long since been shown the daily puzzle's button, whose guide would cover the wheel.
  if (options.levels > 1) DailyPuzzleManager::Instance().SetUnlockGuide1(true);
  for (const std::string step : {"begin", "enter"}) playtest::RunStep(run, step);

  // Whatever else comes up on the way in is dealt with as a player would.
  for (int tries = 0; tries < 10 && !driver.WaitUntil(CanTrace, 3s); ++tries) player.Follow();
  if (!CanTrace()) {
    throw std::runtime_error(
        fmt::format("the level cannot be traced on; it shows {}", Text::Join(playtest::ShownPanels(), ", ")));
  }
  // Each word but the last, which would end the level as well.
  Report report;
  for (std::string word = NextWord(player), next; !word.empty(); word = next) {
    player.Hold(word);
    std::vector<double> release;
    driver.TimeSteps(&release);
    driver.Release();
    driver.TimeSteps(nullptr);
    driver.Settle();
    next = NextWord(player);
    if (next.empty()) break;
    report.frames.push_back(release.back());
  }
  report["word_frame"] = Median(report.frames);
  Boot::Shutdown();
  return report;
}

Report RunJson(const PartOptions&) {
  constexpr size_t kSize = 16 << 20;
  std::string text = "{";
  for (int member = 0; text.size() + 32 < kSize; ++member) {
    if (member > 0) text += ',';
    text += fmt::format("\"member{:07}\":{}", member, member);
  }
  text += "}";
  Report report;
  int64_t start = SteadyNanoseconds();
  const auto whole = ParseJson(text);
  report["parse_seconds"] = SecondsSince(start);
  report["members"] = whole ? static_cast<double>(whole->size()) : 0;
  report["mib"] = static_cast<double>(text.size()) / (1 << 20);
  start = SteadyNanoseconds();
  // Within a server's reply's bounds, as the game's services read one, but with no line in the log, which would read as
  // the bench's own failure.
  const auto refused = ParseJson(text, JsonLimits::Reply());
  report["refuse_seconds"] = SecondsSince(start);
  report["refused"] = refused ? 0 : 1;
  return report;
}

}  // namespace bench

namespace bench {

Report RunVideo(const PartOptions&) {
  const Paths::Path clip = Paths::AssetDir() / "Assets/ArtStory/s1/video.bytes";
  Report report;
  {
    // One thread decoding the whole clip, pictures and sound, as the player's worker does.
    std::string error;
    const auto reader = VideoReader::Open(Paths::ReadFile(clip).value_or(""), VideoReader::SoundFormat{}, error);
    if (!reader) throw std::runtime_error("the clip does not open: " + error);
    const double start = ThreadSeconds();
    VideoFrame frame;
    std::vector<SoundChunk> sound;
    double length = 0;
    while (reader->Next(frame, sound, error) == VideoReader::Result::Frame)
      length = frame.time + 1 / reader->FrameRate();
    report["decode_speed"] = length / (ThreadSeconds() - start);
  }

  Window& window = Window::Open({.title = "bench", .size = {540, 960}});
  Audio::OpenDevice();
  VideoPlayer player;
  Image& surface = Scene::Root().Add<Image>("video", "", ImageMode::Cover);
  surface.Stretch();
  bool over = false;
  player.OnPrepared.Add(nullptr, [&] { surface.SetSprite(player.Frame()); });
  player.OnEnded.Add(nullptr, [&] { over = true; });
  player.OnFailed.Add(nullptr,
                      [&](const std::string& reason) { throw std::runtime_error("the clip fails: " + reason); });
  player.SetUrl(clip);
  player.Play();

  FramePacer pacer;
  auto last = steady::now();
  std::vector<double> ownTimes;
  for (const auto end = steady::now() + kPatience; !over && player.Url() == clip;
       report.frames.push_back(pacer.End())) {
    if (steady::now() > end) throw std::runtime_error("the clip never ended");
    pacer.Begin();
    const double own = ThreadSeconds();
    const auto now = steady::now();
    window.RunFrame(now - std::exchange(last, now));
    if (player.IsPlaying()) ownTimes.push_back(ThreadSeconds() - own);
  }
  const VideoPlayer::Counts counts = player.GetCounts();
  report["main_thread"] = Median(ownTimes);
  report["main_thread_worst"] = ownTimes.empty() ? 0 : std::ranges::max(ownTimes);
  report["late_frames"] = counts.worstLateness / Engine::kFrame.count();
  report["shown"] = static_cast<double>(counts.shown);
  report["skipped"] = static_cast<double>(counts.skipped);
  report["uploads"] = static_cast<double>(player.Frame() ? player.Frame()->Uploads() : 0);
  return report;
}

}  // namespace bench

namespace bench {
namespace {

/// A line to the process that started this one; what the game itself prints goes to the same place, without the mark.
void Tell(std::string_view line) {
  // One line a message, so that a failure of several lines reaches it whole.
  fmt::print("@bench {}\n", Text::Replace(std::string(line), "\n", " / "));
  std::fflush(stdout);
}

/// The remote values of `cases`, a file or JSON, over the classic economy's, in a file of the data folder.
Paths::Path WithClassic(const std::string& cases) {
  Json merged = ParseJson(Paths::ReadFile(ClassicCases()).value_or("")).value_or(Json::object());
  const Json own = ParseJson(cases.starts_with('{') ? cases : Paths::ReadFile(cases).value_or("")).value_or(Json{});
  if (!own.is_object()) throw std::runtime_error("cases that are not an object of topics: " + cases);
  for (const auto& [topic, values] : own.items()) {
    if (!merged[topic].is_object()) merged[topic] = Json::object();
    for (const auto& [key, value] : values.items()) merged[topic][key] = value;
  }
  const auto file = Paths::DataDir() / "bench-cases.json";
  if (!Paths::WriteFile(file, JsonText(merged))) throw std::runtime_error("cannot write " + file.string());
  return file;
}

/// Closes a pop-up by its cross, as a player would, or else by the back key, or else by the way on that playtest's
/// player takes from a pop-up; what closed it, or empty when nothing did. A panel's answer to the back key is its own
/// doing (the home page's is to ask whether to quit), so what the key opened instead is closed again.
std::string Close(playtest::Run& run, UIPanel& panel) {
  Driver& driver = run.driver;
  const std::string name = panel.Type().Name;
  Node* cross = nullptr;
  for (const Placement& entry : Driver::Visible()) {
    Node& node = const_cast<Node&>(*entry.node);
    if (node.Name() == "close" && node.IsWithin(panel) && Driver::CanReach(node)) cross = &node;
  }
  if (cross) {
    driver.Tap(*cross);
    driver.Settle();
    if (!playtest::IsShown(name)) return "its cross";
  }
  const auto before = playtest::ShownPanels();
  driver.Back();
  driver.Settle();
  const auto after = playtest::ShownPanels();
  if (std::ranges::any_of(after,
                          [&](const std::string& shown) { return std::ranges::find(before, shown) == before.end(); })) {
    driver.Back();
    driver.Settle();
  }
  if (!playtest::IsShown(name)) return "the back key";
  try {
    run.player.Follow();
    driver.Settle();
  } catch (const std::runtime_error&) {
    return "";
  }
  return playtest::IsShown(name) ? "" : "its way on";
}

/// The topmost panel shown, if it is not a page.
UIPanel* TopPopUp() {
  UIPanel* top = nullptr;
  for (UIPanel* panel : UI().OpenPanels()) {
    if (panel->IsVisible() && !panel->IsClosing()) top = panel;
  }
  return top && !top->IsBaseUI() && !top->IsNewBaseUI() ? top : nullptr;
}

/// Closes what came by itself over the screen during an idle (a pop-up, a queue of them), so that the journey goes on
/// from the screen that it pictured, whose panels were `pictured`. A screen that moved on by itself, as a loading
/// screen does, is where the journey expects to be. Tells each that it closed.
void CloseWhatCame(playtest::Run& run, const std::vector<std::string>& pictured) {
  constexpr int kMostClosed = 8;
  for (int closed = 0; closed < kMostClosed; ++closed) {
    if (!std::ranges::all_of(pictured, [](const std::string& panel) { return playtest::IsShown(panel); })) return;
    UIPanel* came = TopPopUp();
    if (!came || std::ranges::find(pictured, came->Type().Name) != pictured.end()) return;
    const std::string how = Close(run, *came);
    Tell(fmt::format("closed {} after the idle, by {}", came->Type().Name, how.empty() ? "nothing" : how));
    if (how.empty()) return;
  }
}

/// Runs a step; when it fails under a pop-up that came by itself and that it does not name, as a journey written for
/// one economy meets the pop-ups of the other, closes the pop-up, says so, and tries the step again.
void RunStepPastPopUps(playtest::Run& run, const std::string& step) {
  constexpr int kMostClosed = 3;
  for (int closed = 0;; ++closed) {
    try {
      playtest::RunStep(run, step);
      return;
    } catch (const std::runtime_error&) {
      UIPanel* over = TopPopUp();
      if (closed == kMostClosed || !over || Text::Contains(step, over->Type().Name)) throw;
      const std::string name = over->Type().Name, how = Close(run, *over);
      if (how.empty()) throw;
      Tell(fmt::format("closed {} by {}, for \"{}\"", name, how, step));
    }
  }
}

/// The size of the screen that a journey's `size` line sets, if it has one.
std::optional<Size> SizeLineOf(const std::filesystem::path& script) {
  std::ifstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("size ")) continue;
    if (const auto size = Window::ParseSize(Text::Trim(line.substr(5))))
      return Size{static_cast<int>(size->x), static_cast<int>(size->y)};
  }
  return std::nullopt;
}

}  // namespace

std::pair<int, int> SizeOf(const std::filesystem::path& script) { return SizeLineOf(script).value_or(Size{540, 960}); }

std::filesystem::path ClassicCases() {
  return std::filesystem::path(TESSALY_SOURCE_DIR) / "assets/remoteconfig/cases/classic-economy.json";
}

void RunJourney(const PartOptions& options) {
  const auto [width, height] = SizeOf(options.script);
  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  // Its pixels are of the screen that playtest plays it on: the one that it sets, or else one of the design's size.
  const Size written =
      SizeLineOf(options.script)
          .value_or(Size{static_cast<int>(Screen::kDesignSize.x), static_cast<int>(Screen::kDesignSize.y)});
  // As playtest plays a script, from the project's folder, so that its paths hold.
  std::filesystem::current_path(TESSALY_SOURCE_DIR);
  TimeZone::Set("Etc/UTC");
  Clock::StartStepped(options.clockMs ? options.clockMs : DateTime::Parse("2027-01-04T10:00")->ToUtc().UnixMs());
  Random::Seed(1 + options.linesDone);
  Crypto::SeedGuids(fmt::format("{} {} {}", 1, options.linesDone, Clock::UnixMs()));
  Driver::Options device;
  device.boot.dataDir = options.dataDir;
  device.size = size;
  if (options.classic) device.casesFile = ClassicCases();
  auto& driver = *new Driver(device);
  auto& player = *new Player(driver, 1);
  int linesDone = options.linesDone;
  // A relaunch replaces this process by another that goes on after the line that relaunched.
  const auto relaunch = [&] {
    std::vector<std::string> arguments{"bench",
                                       "--part",
                                       "journey",
                                       "--script",
                                       options.script.string(),
                                       "--data",
                                       options.dataDir.string(),
                                       "--frames",
                                       std::to_string(options.frames),
                                       "--lines-done",
                                       std::to_string(linesDone),
                                       "--clock",
                                       std::to_string(Clock::UnixMs() + 5000)};
    if (options.classic) arguments.emplace_back("--classic");
    Process::StartAgain(std::move(arguments));
    Tell("failed cannot start again");
    std::_Exit(1);
  };
  playtest::Run run{.driver = driver, .player = player, .relaunch = relaunch};
  Boot::Prepare(device.boot);
  // The real window, which the driver then draws its pictures in as well.
  Window& window = Window::Open({.title = "bench", .size = size, .icon = "Kit/app_icon"});
  Audio::OpenDevice();

  std::ifstream script(options.script);
  std::string line;
  for (int i = 0; i < options.linesDone; ++i) std::getline(script, line);
  constexpr int kMostSkipped = 3;
  int skipped = 0;
  try {
    while (std::getline(script, line)) {
      ++linesDone;
      const std::string step = AtSize(Text::Trim(line), written, {width, height});
      const auto picture = PictureIn(step);
      // The device has it already, and a relaunch too.
      if (step.starts_with("size ")) continue;
      if (options.classic && step.starts_with("cases ")) {
        playtest::RunStep(run, "cases " + WithClassic(Text::Trim(step.substr(6))).string());
        continue;
      }
      try {
        RunStepPastPopUps(run, step);
      } catch (const std::runtime_error& failure) {
        // A step that this economy or the idles leave no way to is passed over, and the journey goes on: each picture
        // still waits for its own panel, so that a screen measured is the one that it names.
        if (++skipped > kMostSkipped) throw;
        const std::string why = fmt::format("line {}, \"{}\": {} (showing: {})", linesDone, step, failure.what(),
                                            Text::Join(playtest::ShownPanels(), ", "));
        Tell(picture ? fmt::format("missed {} {}", *picture, why) : "skipped " + why);
        continue;
      }
      if (!picture) continue;
      const std::vector<std::string> pictured = playtest::ShownPanels();
      Tell(fmt::format("screen {} {}", *picture, Text::Join(pictured, ",")));
      for (std::string said; std::getline(std::cin, said) && said != "next";) {
        if (said == "measure") {
          Report report = Idle(window, options.frames, pictured);
          CloseWhatCame(run, pictured);
          Tell(report.ToJson());
        } else if (said.starts_with("shot ")) {
          // What is measured, to be seen.
          run.driver.Shot(said.substr(5));
          Tell("shot");
        }
      }
    }
    Tell("end");
  } catch (const std::exception& failure) {
    Tell(fmt::format("failed line {}, \"{}\": {} (showing: {})", linesDone, line, failure.what(),
                     Text::Join(playtest::ShownPanels(), ", ")));
  }
  std::_Exit(0);  // What the game left running has nothing to add.
}

}  // namespace bench
