#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Report.h"

namespace bench {

/// Frames that a window's part runs before it measures, for the pictures that its first frames make.
constexpr int kWarmUpFrames = 30;

struct PartOptions {
  std::filesystem::path dataDir;
  /// When the process was started, on the steady clock, in nanoseconds.
  int64_t since = 0;
  int frames = 300;
  int levels = 0;
  /// The bare window's size.
  int width = 540, height = 960;
  /// For the journey part: the script, whether it plays in the classic economy, and where a relaunch goes on from.
  std::filesystem::path script;
  bool classic = false;
  int linesDone = 0;
  int64_t clockMs = 0;
};

/// An SDL window that draws one backdrop and 200 tiles: what any game of this kind must at least pay for.
Report RunBare(const PartOptions& options);
/// The game in a real window: a returning player's launch to the home page, then tracing on the level that is next.
Report RunWindow(const PartOptions& options);
/// A journey of pictures played in a real window of the journey's size, which stops at each of its pictures and speaks
/// with the process that started it, a line at a time: it writes `screen NAME PANEL,...` there, with the panels shown,
/// then for each `measure` that it reads idles for 30 and `frames` frames, closes what came by itself meanwhile and
/// writes the frames' report, or saves a picture for each `shot FILE`, until it reads `next`. It writes `end` at the
/// end of the script, or `failed WHY`, and `closed PANEL ...` for each pop-up that it closed, after an idle or for a
/// step that the pop-up stood in the way of. A step that fails even so is passed over, with `missed NAME WHY` for a
/// picture and `skipped WHY` for another, up to a few. A relaunch goes on in a new process on the same lines. Never
/// returns.
[[noreturn]] void RunJourney(const PartOptions& options);
/// The size of the screen that a journey's `size` line sets, or else 540 x 960.
std::pair<int, int> SizeOf(const std::filesystem::path& script);
/// The classic economy's remote values.
std::filesystem::path ClassicCases();
/// A place's clip playing in a real window, with the worker's decoding speed.
Report RunVideo(const PartOptions& options);
/// The game without a window: the work of each frame over many levels, and the memory that they leave behind.
Report RunLevels(const PartOptions& options);
/// The game without a window: the frames that judge and save a word, on the level that is next.
Report RunWords(const PartOptions& options);
/// A reply of 16 MiB that is one object of a million members: parsed whole, and refused as a reply.
Report RunJson(const PartOptions& options);

int64_t SteadyNanoseconds();
double SecondsSince(int64_t since);
/// The processor time that the calling thread has used, and that all of the process's threads have.
double ThreadSeconds();
double ProcessSeconds();
/// The most memory that the process has held, and what it holds now.
double PeakMib();
double ResidentMib();

/// Times the work of a frame, then sleeps out the rest of its sixtieth of a second.
class FramePacer {
 public:
  void Begin();
  /// The seconds since `Begin`.
  double End();

 private:
  std::chrono::steady_clock::time_point start_, due_ = std::chrono::steady_clock::now();
};

}  // namespace bench
