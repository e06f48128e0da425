#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "bench/Parts.h"
#include "core/Prelude.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"

using namespace bench;
namespace fs = std::filesystem;

namespace {

struct Flags {
  std::string part;
  PartOptions options;
  int levels = 500;
  bool builds = false, screens = false, devserver = false;
};

struct Figure {
  std::string what, measured, reach;
  bool met;
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// Runs a shell command and gives its standard output; throws when it fails.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  if (pclose(pipe) != 0) throw std::runtime_error("this failed: " + command);
  return output;
}

double TimeShell(const std::string& command) {
  const int64_t start = SteadyNanoseconds();
  Shell(command);
  return SecondsSince(start);
}

/// Runs a part in a new process of this program.
Report RunPart(const std::string& part, const fs::path& data = {}, int frames = 0, int levels = 0,
               const std::string& screen = "") {
  const std::string command = fmt::format("{} --part {} --data {} --frames {} --levels {} --screen '{}' --since {}",
                                          Quote(Paths::ProgramDir() / "bench"), part, Quote(data.string()), frames,
                                          levels, screen, SteadyNanoseconds());
  const std::string output = Shell(command);
  const auto lines = Text::Split(Text::Trim(output), '\n');
  return Report::FromJson(lines.empty() ? "" : std::string(lines.back()));
}

/// A data folder whose player has reached `level` and gone home, as one who comes back finds it.
fs::path Returning(const fs::path& folder, int level) {
  const fs::path data = folder / fmt::format("level-{}", level);
  if (!fs::exists(data)) {
    Shell(fmt::format("printf 'level {}\\nbegin\\nhome\\n' | {} --data {} >/dev/null", level,
                      Quote(Paths::ProgramDir() / "playtest"), Quote(data.string())));
  }
  return data;
}

fs::path CopyOf(const fs::path& data, const fs::path& folder, int number) {
  const fs::path copy = folder / fmt::format("copy-{}", number);
  fs::remove_all(copy);
  fs::copy(data, copy, fs::copy_options::recursive);
  return copy;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

/// The median launch of a returning player at `level`, and the report of one of them.
std::pair<double, Report> Launch(const fs::path& folder, int level, int frames = 0) {
  const fs::path data = Returning(folder, level);
  std::vector<double> starts;
  Report last;
  for (int run = 0; run < 3; ++run) {
    last = RunPart("window", CopyOf(data, folder, run), frames);
    starts.push_back(last["start"]);
  }
  return {Median(starts), last};
}

std::string Ms(double seconds) { return fmt::format("{:.2f} ms", seconds * 1e3); }
std::string Mib(double mib) { return fmt::format("{:.0f} MiB", mib); }

/// A screen measured against bare in rounds, each a bare run just before the screen's own so that both meet the same
/// load. A bare frame swings between runs by a quarter and more on its own, so one pair would tell more of that swing
/// than of the screen: of three rounds, the one whose wall time against bare is the median is reported, with the
/// median of the rounds' processor times against bare.
struct Rounds {
  Report shown;
  double wall = 0, cpu = 0, peak = 0;
};

Rounds InRounds(const std::function<Report()>& screen) {
  constexpr int kRounds = 3, kFrames = 300;
  std::vector<std::pair<double, Report>> byWall;
  std::vector<double> cpus;
  Rounds rounds;
  for (int round = 0; round < kRounds; ++round) {
    const Report bare = RunPart("bare", {}, kWarmUpFrames + kFrames);
    Report shown = screen();
    rounds.peak = std::max(rounds.peak, shown["peak_mib"]);
    cpus.push_back(shown["cpu_frame"] / bare["cpu_frame"]);
    byWall.emplace_back(Median(shown.frames) / Median(bare.frames), std::move(shown));
  }
  std::ranges::sort(byWall, {}, &std::pair<double, Report>::first);
  auto& [wall, shown] = byWall[byWall.size() / 2];
  rounds.wall = wall;
  rounds.shown = std::move(shown);
  rounds.cpu = Median(cpus);
  return rounds;
}

/// The game's screens in a real window against a bare one: a level while tracing, then each screen of a returning
/// player standing idle. For each, the wall time of a frame and the processor time that all of the threads spend on
/// one; and the peak memory of them all, with `launchPeak`.
std::vector<Figure> MeasureScreens(const fs::path& folder, double barePeak, double launchPeak = 0) {
  constexpr double kWallReach = 1.3, kCpuReach = 1.5, kMostBatches = 8, kMemoryReach = 80;
  constexpr int kFrames = 300;
  std::vector<Figure> figures;
  int number = 10;

  constexpr int kSevenLetters = 200;
  const fs::path level = Returning(folder, kSevenLetters);
  const Rounds traced = InRounds([&] { return RunPart("window", CopyOf(level, folder, number++), kFrames); });
  const Report& tracing = traced.shown;
  figures.push_back({fmt::format("a whole frame of a {:.0f}-letter level while tracing; all threads' processor time",
                                 tracing["letters"]),
                     fmt::format("{}, {:.2f} times bare; {}, {:.2f} times bare", Ms(Median(tracing.frames)),
                                 traced.wall, Ms(tracing["cpu_frame"]), traced.cpu),
                     fmt::format("at most {} times", kWallReach), traced.wall <= kWallReach});
  figures.push_back({"geometry batches of that frame",
                     fmt::format("{:.0f}, at most {:.0f}, of {:.0f} triangles", tracing["batches"],
                                 tracing["batches_most"], tracing["triangles"]),
                     fmt::format("at most {:.0f}", kMostBatches), tracing["batches_most"] <= kMostBatches});
  figures.push_back({"of that frame, the main thread's own time", Ms(tracing["main_thread"]), "", true});
  figures.push_back({"from a pointer event to the frame that shows it",
                     fmt::format("frame {:.0f}", tracing["frames_to_show"]), "the next frame",
                     tracing["frames_to_show"] == 1});

  constexpr int kLevel = 26;
  const fs::path data = Returning(folder, kLevel);
  const std::pair<std::string, std::string> screens[] = {
      {"home", fmt::format("the home page at level {}, its pop-ups dealt with, idle", kLevel)},
      {"level", fmt::format("level {}, idle", kLevel)},
      {"decoration", "the decoration story's first place, idle"}};
  double peak = std::max(launchPeak, traced.peak);
  for (const auto& [screen, what] : screens) {
    const Rounds idle = InRounds([&] { return RunPart("screen", CopyOf(data, folder, number++), kFrames, 0, screen); });
    const Report& shown = idle.shown;
    peak = std::max(peak, idle.peak);
    figures.push_back({fmt::format("{}: frame; all threads' processor time", what),
                       fmt::format("{}, {:.2f} times bare; {}, {:.2f} times bare ({:.0f} of {} frames drawn, of "
                                   "{:.0f} triangles, {:.0f} hidden ones left out)",
                                   Ms(Median(shown.frames)), idle.wall, Ms(shown["cpu_frame"]), idle.cpu,
                                   shown["drawn"], shown.frames.size(), shown["triangles"], shown["hidden"]),
                       fmt::format("at most {} and {} times", kWallReach, kCpuReach),
                       idle.wall <= kWallReach && idle.cpu <= kCpuReach});
  }
  figures.push_back({"peak memory, real window", fmt::format("{}, bare + {}", Mib(peak), Mib(peak - barePeak)),
                     fmt::format("bare + {}", Mib(kMemoryReach)), peak <= barePeak + kMemoryReach});
  return figures;
}

std::vector<Figure> MeasureGame(const fs::path& folder, int levels) {
  std::vector<Figure> figures;
  Report json = RunPart("json");
  figures.push_back({fmt::format("a reply of {:.0f} MiB, one object of {:.0f} members: parsing it, refusing it",
                                 json["mib"], json["members"]),
                     fmt::format("{:.2f} s, {:.3f} s", json["parse_seconds"], json["refuse_seconds"]),
                     "under 1 s, and refused",
                     json["parse_seconds"] < 1 && json["members"] > 0 && json["refused"] == 1});
  Report bare = RunPart("bare", {}, kWarmUpFrames + 300);
  const double bareStart = bare["start"], bareFrame = Median(bare.frames), barePeak = bare["peak_mib"];
  figures.push_back(
      {"bare: start, frame, all threads' processor time a frame, peak memory",
       fmt::format("{:.2f} s, {}, {}, {}", bareStart, Ms(bareFrame), Ms(bare["cpu_frame"]), Mib(barePeak)), "", true});

  constexpr double kLaunchReach = 3.5;
  auto [start, launched] = Launch(folder, 10);
  figures.push_back({"launch to the home page, returning player, real window",
                     fmt::format("{:.2f} s, {:.1f} times bare", start, start / bareStart),
                     fmt::format("at most {} times: {:.2f} s", kLaunchReach, kLaunchReach * bareStart),
                     start <= kLaunchReach * bareStart});

  std::ranges::move(MeasureScreens(folder, barePeak, launched["peak_mib"]), std::back_inserter(figures));

  Report video = RunPart("video");
  figures.push_back({"a place's clip in a real window: the main thread's share of a frame, lateness, decoding",
                     fmt::format("{} (worst {}), late by {:.1f} frames at worst, {:.0f} of {:.0f} pictures shown, one "
                                 "worker {:.1f} times real time",
                                 Ms(video["main_thread"]), Ms(video["main_thread_worst"]), video["late_frames"],
                                 video["shown"], video["shown"] + video["skipped"], video["decode_speed"]),
                     "under 2 ms, late by at most 1 frame, at least 4 times",
                     video["main_thread"] < 2e-3 && video["late_frames"] <= 1 && video["decode_speed"] >= 4});

  Report played = RunPart("levels", folder / "levels", 0, levels);
  const double p99 = Percentile(played.frames, 0.99), worst = Percentile(played.frames, 1);
  figures.push_back({fmt::format("the game's own work in a frame over 50 levels ({} frames)", played.frames.size()),
                     fmt::format("99% under {}, worst {}", Ms(p99), Ms(worst)), "99% under 2 ms, none over 16 ms",
                     p99 < 2e-3 && worst <= 16e-3});

  // A part that fails costs its own row, not the rest of the table.
  try {
    const double word10 = RunPart("words", folder / "words-10", 0, 10)["word_frame"];
    const double word900 = RunPart("words", folder / "words-900", 0, 900)["word_frame"];
    figures.push_back({"level 900 against level 10: saving a word",
                       fmt::format("{} against {}", Ms(word900), Ms(word10)), "at most 1.5 times",
                       word900 <= 1.5 * word10});
  } catch (const std::runtime_error& failure) {
    figures.push_back({"level 900 against level 10: saving a word", "not measured", "at most 1.5 times", false});
    fmt::print(stderr, "bench: {}\n", failure.what());
  }
  const double start900 = Launch(folder, 900).first;
  figures.push_back({"level 900 against level 10: starting up",
                     fmt::format("{:.2f} s against {:.2f} s", start900, start), "at most 1.5 times",
                     start900 <= 1.5 * start});

  const double growth = played["mib_after_all"] - played["mib_after_first"];
  figures.push_back({fmt::format("memory after {} levels against after 50", levels),
                     fmt::format("{} more ({} against {})", Mib(growth), Mib(played["mib_after_all"]),
                                 Mib(played["mib_after_first"])),
                     "at most 20 MiB more", growth <= 20});

  constexpr int kPlaytestLevels = 30;
  const double seconds =
      TimeShell(fmt::format("printf 'begin\\nplay {}\\n' | {} --data {} >/dev/null", kPlaytestLevels,
                            Quote(Paths::ProgramDir() / "playtest"), Quote((folder / "playtest").string())));
  figures.push_back({"playtest, from its launch", fmt::format("{:.1f} levels a second", kPlaytestLevels / seconds),
                     "at least 5", kPlaytestLevels / seconds >= 5});
  return figures;
}

/// The machine's load over the last minute, for figures that others' work on it moves.
double Load() { return std::strtod(Paths::ReadFile("/proc/loadavg").value_or("0").c_str(), nullptr); }

/// devserver's answers to a player's sign-ins and backups under each flood of `soak devserver`, one at a time, beside
/// those with no flood.
std::vector<Figure> MeasureDevserver(const fs::path& folder) {
  constexpr double kWorstReach = 2;
  const fs::path times = folder / "devserver-times.json";
  const double before = Load();
  try {
    Shell(fmt::format("{} devserver --times {} --seconds 20 --jobs 1 >/dev/null", Quote(Paths::ProgramDir() / "soak"),
                      Quote(times.string())));
  } catch (const std::runtime_error& failure) {
    fmt::print(stderr, "bench: {}\n", failure.what());
  }
  const Json measured = ParseJson(Paths::ReadFile(times).value_or("{}")).value_or(Json::object());
  std::vector<Figure> figures;
  for (const char* flood : {"no attack", "ledger flood", "respellings", "amplification", "slow and chunked bodies",
                            "connection churn", "log growth"}) {
    const std::string what = fmt::format("devserver: a player's requests, {}", flood);
    const Json* found = measured.contains(flood) ? &measured[flood] : nullptr;
    if (!found) {
      figures.push_back({what, "not measured", "worst under 2 s", false});
      continue;
    }
    const auto seconds = (*found)["times"].get<std::vector<double>>();
    const double worst = Percentile(seconds, 1);
    figures.push_back({what,
                       fmt::format("median {}, worst {} of {}, {} at most", Ms(Median(seconds)), Ms(worst),
                                   seconds.size(), Mib((*found)["peak_mib"].get<double>())),
                       fmt::format("worst under {} s", kWorstReach), !seconds.empty() && worst < kWorstReach});
  }
  figures.push_back(
      {"devserver: the machine's load, before and after", fmt::format("{:.1f}, {:.1f}", before, Load()), "", true});
  return figures;
}

/// Builds a fresh clone as a newcomer would, on 8 cores and with an empty cache, then changes one file.
std::vector<Figure> MeasureBuilds(const fs::path& folder) {
  const fs::path clone = folder / "clone";
  Shell(fmt::format("git clone -q {} {}", Quote(TESSALY_SOURCE_DIR), Quote(clone.string())));
  const std::string inClone =
      fmt::format("cd {} && CCACHE_DIR={} taskset -c 0-7 ", Quote(clone.string()), Quote((folder / "ccache").string()));
  const double first = TimeShell(inClone + "./play --build-only >/dev/null");
  Shell(inClone + "ninja -C build unit_tests >/dev/null");
  Shell(fmt::format("echo 'namespace {{ [[maybe_unused]] constexpr int kChanged = 1; }}' >>{}",
                    Quote((clone / "src/platform/Text.cpp").string())));
  const double change = TimeShell(inClone + "ninja -C build unit_tests >/dev/null && ctest --test-dir build -R " +
                                  "'^Text[.]' --no-tests=error >/dev/null");
  return {{"first ./play --build-only, empty cache, 8 cores", fmt::format("{:.1f} min", first / 60), "at most 6 min",
           first <= 360},
          {"one changed .cpp file to its test running", fmt::format("{:.1f} s", change), "at most 20 s", change <= 20}};
}

void Print(const std::vector<Figure>& figures) {
  size_t what = 4, measured = 8;
  for (const Figure& figure : figures) {
    what = std::max(what, figure.what.size());
    measured = std::max(measured, figure.measured.size());
  }
  fmt::print("{:<{}}  {:<{}}  {}\n", "What", what, "Measured", measured, "Reach");
  for (const Figure& figure : figures) {
    fmt::print("{:<{}}  {:<{}}  {}{}\n", figure.what, what, figure.measured, measured, figure.reach,
               figure.met ? "" : "  (missed)");
  }
}

int RunParts(const Flags& flags) {
  const std::map<std::string, Report (*)(const PartOptions&)> parts{
      {"bare", RunBare},   {"window", RunWindow}, {"screen", RunScreen}, {"levels", RunLevels},
      {"words", RunWords}, {"json", RunJson},     {"video", RunVideo}};
  const auto part = parts.find(flags.part);
  if (part == parts.end()) throw std::runtime_error("there is no part " + flags.part);
  PartOptions options = flags.options;
  options.levels = flags.levels;
  fmt::print("{}\n", part->second(options).ToJson());
  std::fflush(stdout);
  std::_Exit(0);  // What the game left running has nothing to add.
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  CLI::App app("Measures the game's speed and memory against a bare SDL window, and prints a table.", "bench");
  app.add_option("--levels", flags.levels, "Levels to play for the memory that they leave")->capture_default_str();
  app.add_flag("--builds", flags.builds, "Also times a first build of a fresh clone, and a one-file change");
  app.add_flag("--screens", flags.screens, "Measures only the idle screens against a bare window");
  app.add_flag("--devserver", flags.devserver, "Measures only devserver's answers under the floods of soak");
  app.add_option("--part", flags.part)->group("");
  app.add_option("--data", flags.options.dataDir)->group("");
  app.add_option("--frames", flags.options.frames)->group("");
  app.add_option("--screen", flags.options.screen)->group("");
  app.add_option("--since", flags.options.since)->group("");
  try {
    app.parse(argc, argv);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!flags.part.empty()) return RunParts(flags);
    if (flags.levels < 50) throw std::runtime_error("--levels takes 50 or more");
    if (flags.devserver) {
      const fs::path folder = fs::temp_directory_path() / fmt::format("bench-{}", getpid());
      fs::create_directories(folder);
      const auto figures = MeasureDevserver(folder);
      fs::remove_all(folder);
      Print(figures);
      return 0;
    }
    if (!getenv("DISPLAY")) {
      // A virtual screen of the window's size, so that every run draws the same.
      std::vector<std::string> command{"xvfb-run", "-a", "-s", "-screen 0 540x960x24",
                                       (Paths::ProgramDir() / "bench").string()};
      command.insert(command.end(), argv + 1, argv + argc);
      std::vector<char*> arguments;
      for (std::string& argument : command) arguments.push_back(argument.data());
      arguments.push_back(nullptr);
      execvp("xvfb-run", arguments.data());
      throw std::runtime_error("cannot start xvfb-run");
    }
    const fs::path folder = fs::temp_directory_path() / fmt::format("bench-{}", getpid());
    fs::create_directories(folder);
    auto figures = flags.screens ? MeasureScreens(folder, RunPart("bare", {}, kWarmUpFrames + 300)["peak_mib"])
                                 : MeasureGame(folder, flags.levels);
    if (flags.builds) std::ranges::move(MeasureBuilds(folder), std::back_inserter(figures));
    fs::remove_all(folder);
    Print(figures);
    return 0;
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "bench: {}\n", failure.what());
    return 2;
  }
}
