#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

/// The measurements, each of which runs in a process of its own so that its memory is its own.
namespace bench {

/// Frames that a window's part runs before it measures, for the pictures that its first frames make.
constexpr int kWarmUpFrames = 30;

struct PartOptions {
  std::filesystem::path dataDir;
  /// When the process was started, on the steady clock, in nanoseconds.
  int64_t since = 0;
  int frames = 300;
  int levels = 0;
  /// For the screen part: "home", "level" or "decoration".
  std::string screen;
};

/// What a part found: figures by name, and the times of the frames that it measured.
struct Report {
  std::map<std::string, double> figures;
  std::vector<double> frames;

  double& operator[](const std::string& name) { return figures[name]; }
  /// Zero for a figure that the part did not give.
  double operator[](const std::string& name) const {
    const auto found = figures.find(name);
    return found == figures.end() ? 0 : found->second;
  }
  std::string ToJson() const;
  static Report FromJson(const std::string& text);
};

/// An SDL window that draws one backdrop and 200 tiles: what any game of this kind must at least pay for.
Report RunBare(const PartOptions& options);
/// The game in a real window: a returning player's launch to the home page, then tracing on the level that is next.
Report RunWindow(const PartOptions& options);
/// A returning player's screen standing idle in a real window, once its pop-ups have been dealt with: the home page,
/// the next level, or the decoration story's place. Gives the wall time of each frame, the processor time of the whole
/// process a frame, and the peak memory.
Report RunScreen(const PartOptions& options);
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
