#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>
#include <thread>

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
  /// Of the journeys' screens, those whose names this finds.
  std::string only;
  /// Journeys measured at once, each lane on a virtual screen of its own; and the lane that this process is.
  int lanes = 1;
  std::string lane;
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
Report RunPart(const std::string& part, const fs::path& data = {}, int frames = 0, int levels = 0) {
  const std::string command =
      fmt::format("{} --part {} --data {} --frames {} --levels {} --since {}", Quote(Paths::ProgramDir() / "bench"),
                  part, Quote(data.string()), frames, levels, SteadyNanoseconds());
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

/// Of rounds each of a bare run and the screen's, the one whose wall time against bare is the median, with the median
/// of their processor times against bare.
Rounds InRounds(std::vector<std::pair<Report, Report>> rounds) {
  std::vector<std::pair<double, Report*>> byWall;
  std::vector<double> cpus;
  Rounds chosen;
  for (auto& [bare, shown] : rounds) {
    chosen.peak = std::max(chosen.peak, shown["peak_mib"]);
    cpus.push_back(shown["cpu_frame"] / bare["cpu_frame"]);
    byWall.emplace_back(Median(shown.frames) / Median(bare.frames), &shown);
  }
  std::ranges::sort(byWall, {}, &std::pair<double, Report*>::first);
  const auto& [wall, shown] = byWall[byWall.size() / 2];
  chosen.wall = wall;
  chosen.shown = *shown;
  chosen.cpu = Median(cpus);
  return chosen;
}

Rounds InRounds(const std::function<Report()>& screen) {
  constexpr int kRounds = 3, kFrames = 300;
  std::vector<std::pair<Report, Report>> rounds;
  for (int round = 0; round < kRounds; ++round) {
    Report bare = RunPart("bare", {}, kWarmUpFrames + kFrames);
    rounds.emplace_back(std::move(bare), screen());
  }
  return InRounds(std::move(rounds));
}

/// A journey's process, spoken with a line at a time (see `RunJourney`).
class Journey {
 public:
  Journey(const fs::path& script, bool classic, const fs::path& data) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("cannot make a pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start a journey");
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      for (int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(end);
      const std::string program = (Paths::ProgramDir() / "bench").string();
      std::vector<std::string> arguments{program,         "--part", "journey",    "--script",
                                         script.string(), "--data", data.string()};
      if (classic) arguments.emplace_back("--classic");
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      std::_Exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    to_ = fdopen(toChild[1], "w");
    from_ = fdopen(fromChild[0], "r");
  }
  Journey(const Journey&) = delete;
  Journey& operator=(const Journey&) = delete;
  ~Journey() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  /// The next line meant for the bench, without its mark.
  std::string Next() {
    constexpr std::string_view kMark = "@bench ";
    std::string line;
    for (int c; (c = fgetc(from_)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.starts_with(kMark)) return line.substr(kMark.size());
      line.clear();
    }
    return "failed the journey's process ended";
  }
  void Say(const std::string& line) {
    fmt::print(to_, "{}\n", line);
    std::fflush(to_);
  }

 private:
  pid_t pid_ = -1;
  FILE *to_ = nullptr, *from_ = nullptr;
};

/// A screen that a picture journey ends on, idle, against bare.
struct JourneyScreen {
  std::string name, journey;
  bool classic = false;
  /// Empty when it was measured.
  std::string missing;
  Rounds rounds;
  int roundsRun = 0;

  std::string Label() const { return fmt::format("{} ({})", name, classic ? "classic" : "shipped"); }
  std::string ToJson() const {
    Json json{{"name", name},
              {"journey", journey},
              {"classic", classic},
              {"missing", missing},
              {"wall", rounds.wall},
              {"cpu", rounds.cpu},
              {"peak", rounds.peak},
              {"rounds", roundsRun},
              {"shown", ParseJson(rounds.shown.ToJson()).value_or(Json::object())}};
    return JsonText(json);
  }
  static JourneyScreen FromJson(const Json& json) {
    JourneyScreen screen{.name = json.value("name", ""),
                         .journey = json.value("journey", ""),
                         .classic = json.value("classic", false),
                         .missing = json.value("missing", "")};
    screen.rounds.wall = json.value("wall", 0.0);
    screen.rounds.cpu = json.value("cpu", 0.0);
    screen.rounds.peak = json.value("peak", 0.0);
    screen.roundsRun = json.value("rounds", 0);
    screen.rounds.shown = Report::FromJson(JsonText(json.value("shown", Json::object())));
    return screen;
  }
  bool Met() const { return missing.empty() && rounds.wall <= 1.3 && rounds.cpu <= 1.5; }
};

/// The journeys that take pictures at the bench's size: each in the shipped and in the classic economy, but for those
/// that are played in the classic economy alone.
std::vector<std::pair<fs::path, bool>> PictureJourneys() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSALY_SOURCE_DIR) / "tests/journeys")) {
    const std::string stem = entry.path().stem().string();
    if (stem.starts_with("screens_") && !stem.ends_with("_tall") && !stem.ends_with("_wide")) {
      scripts.push_back(entry.path());
    }
  }
  std::ranges::sort(scripts);
  std::vector<std::pair<fs::path, bool>> journeys;
  const std::string classicCases = fs::relative(ClassicCases(), TESSALY_SOURCE_DIR).string();
  for (const fs::path& script : scripts) {
    const std::string text = Paths::ReadFile(script).value_or("");
    if (!Text::Contains(text, "cases " + classicCases)) journeys.emplace_back(script, false);
    journeys.emplace_back(script, true);
  }
  return journeys;
}

/// The names of a journey's pictures, in order.
std::vector<std::string> PicturesOf(const fs::path& script) {
  std::vector<std::string> names;
  for (const auto& line : Text::Split(Paths::ReadFile(script).value_or(""), '\n')) {
    if (line.starts_with("picture ")) names.push_back(Text::Split(Text::Trim(line), ' ')[1]);
  }
  return names;
}

/// Every screen that a picture journey ends on, whose label `only` finds, idle for `kFrames` frames in a real window
/// against bare, each just after a bare run of its own. A screen within reach in its first round is shown so; one
/// that is not gets two rounds more, and the round whose wall time against bare is the median of three is shown.
/// Of the journeys, those of `lane` of `lanes`, each a turn.
std::vector<JourneyScreen> MeasureJourneys(const fs::path& folder, const std::string& only, int lane = 0,
                                           int lanes = 1) {
  constexpr int kFrames = 300, kMoreRounds = 2;
  const std::regex wanted(only.empty() ? "." : only);
  std::vector<JourneyScreen> screens;
  int number = 0;
  const auto journeys = PictureJourneys();
  for (size_t turn = static_cast<size_t>(lane); turn < journeys.size(); turn += static_cast<size_t>(lanes)) {
    const auto& [script, classic] = journeys[turn];
    const std::string journey = script.stem().string();
    std::vector<JourneyScreen> ofJourney;
    const auto isWanted = [&](const JourneyScreen& screen) {
      return std::regex_search(screen.Label(), wanted) || std::regex_search(journey, wanted);
    };
    for (const std::string& name : PicturesOf(script)) {
      ofJourney.push_back({.name = name, .journey = journey, .classic = classic});
      ofJourney.back().missing = isWanted(ofJourney.back()) ? "not reached" : "left out";
    }
    const auto anyLeft = [&](size_t from) {
      return std::any_of(ofJourney.begin() + static_cast<std::ptrdiff_t>(from), ofJourney.end(),
                         [](const JourneyScreen& screen) { return screen.missing == "not reached"; });
    };
    if (!anyLeft(0)) continue;
    fmt::print(stderr, "bench: {} ({})\n", journey, classic ? "classic" : "shipped");
    Journey played(script, classic, folder / fmt::format("journey-{}", number++));
    size_t next = 0;
    std::string line;
    for (line = played.Next(); line.starts_with("screen "); line = played.Next()) {
      const std::string name = line.substr(7);
      while (next < ofJourney.size() && ofJourney[next].name != name) ++next;
      if (next == ofJourney.size()) throw std::runtime_error(journey + " took a picture that it does not name");
      JourneyScreen& screen = ofJourney[next++];
      if (screen.missing == "left out") {
        played.Say("next");
        continue;
      }
      std::vector<std::pair<Report, Report>> rounds;
      const auto round = [&] {
        Report bare = RunPart("bare", {}, kWarmUpFrames + kFrames);
        played.Say("measure");
        const std::string report = played.Next();
        if (!report.starts_with('{')) throw std::runtime_error(journey + ": " + report);
        rounds.emplace_back(std::move(bare), Report::FromJson(report));
      };
      try {
        round();
        screen.missing.clear();
        screen.rounds = InRounds(rounds);
        if (!screen.Met()) {
          for (int more = 0; more < kMoreRounds; ++more) round();
          screen.rounds = InRounds(rounds);
        }
        screen.roundsRun = static_cast<int>(rounds.size());
      } catch (const std::runtime_error& failure) {
        screen.missing = failure.what();
        line = std::string("failed: ") + failure.what();
        break;
      }
      const Report& shown = screen.rounds.shown;
      fmt::print(stderr,
                 "bench:   {} {:.2f} {:.2f}; {:.0f} frames drawn, over {:.0f}% of the window, {:.0f} triangles\n",
                 screen.Label(), screen.rounds.wall, screen.rounds.cpu, shown["drawn"], 100 * shown["drawn_share"],
                 shown["triangles"]);
      if (!anyLeft(next)) {
        line = "end";
        break;
      }
      played.Say("next");
    }
    if (line != "end") {
      fmt::print(stderr, "bench: {}: {}\n", journey, line);
      for (JourneyScreen& screen : ofJourney) {
        if (screen.missing == "not reached") screen.missing = line;
      }
    }
    std::ranges::move(ofJourney, std::back_inserter(screens));
  }
  return screens;
}

/// The journeys measured `lanes` at a time, each lane a process with a virtual screen of its own, for a machine with
/// cores to spare: each screen is still measured just after a bare run of its own, on the same screen.
std::vector<JourneyScreen> MeasureInLanes(const fs::path& folder, const std::string& only, int lanes) {
  if (lanes <= 1) return MeasureJourneys(folder, only);
  std::vector<std::string> outputs(static_cast<size_t>(lanes));
  std::vector<std::string> failures(static_cast<size_t>(lanes));
  std::vector<std::thread> threads;
  for (int lane = 0; lane < lanes; ++lane) {
    threads.emplace_back([&, lane] {
      // xvfb-run finds a free screen by looking, which two starting together could both find.
      std::this_thread::sleep_for(std::chrono::seconds(3 * lane));
      try {
        outputs[static_cast<size_t>(lane)] =
            Shell(fmt::format("env -u DISPLAY {} --lane {}/{} --only {} --screens",
                              Quote(Paths::ProgramDir() / "bench"), lane, lanes, Quote(only.empty() ? "." : only)));
      } catch (const std::exception& failure) {
        failures[static_cast<size_t>(lane)] = failure.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<JourneyScreen> screens;
  for (int lane = 0; lane < lanes; ++lane) {
    if (!failures[static_cast<size_t>(lane)].empty())
      fmt::print(stderr, "bench: lane {}: {}\n", lane, failures[static_cast<size_t>(lane)]);
    for (const auto& line : Text::Split(outputs[static_cast<size_t>(lane)], '\n')) {
      if (const auto json = ParseJson(line); json && json->is_object())
        screens.push_back(JourneyScreen::FromJson(*json));
    }
  }
  return screens;
}

/// Each screen with its ratios, the worst first, and how many are within reach.
void PrintScreens(const std::vector<JourneyScreen>& screens) {
  std::vector<const JourneyScreen*> sorted;
  for (const JourneyScreen& screen : screens) {
    if (screen.missing != "left out") sorted.push_back(&screen);
  }
  std::ranges::stable_sort(sorted, std::greater{}, [](const JourneyScreen* screen) {
    return screen->missing.empty() ? std::max(screen->rounds.wall / 1.3, screen->rounds.cpu / 1.5) : 1e9;
  });
  size_t width = 6;
  for (const JourneyScreen* screen : sorted) width = std::max(width, screen->Label().size());
  fmt::print("{:<{}}  {:<28}  {:>5}  {:>5}  {:>6}  {}\n", "Screen", width, "Journey", "Wall", "CPU", "Drawn", "Rounds");
  int met = 0, measured = 0;
  for (const JourneyScreen* screen : sorted) {
    if (!screen->missing.empty()) {
      fmt::print("{:<{}}  {:<28}  not measured: {}\n", screen->Label(), width, screen->journey, screen->missing);
      continue;
    }
    ++measured;
    met += screen->Met() ? 1 : 0;
    const Report& shown = screen->rounds.shown;
    fmt::print("{:<{}}  {:<28}  {:>5.2f}  {:>5.2f}  {:>6}  {}{}\n", screen->Label(), width, screen->journey,
               screen->rounds.wall, screen->rounds.cpu, fmt::format("{:.0f}", shown["drawn"]), screen->roundsRun,
               screen->Met() ? "" : "  (missed)");
  }
  fmt::print(
      "{} of {} screens measured within 1.3 times bare's wall time and 1.5 times its processor time; {} not "
      "measured\n\n",
      met, measured, sorted.size() - measured);
}

/// The game's screens in a real window against a bare one: a level while tracing, then every screen that a picture
/// journey ends on, standing idle. For each, the wall time of a frame and the processor time that all of the threads
/// spend on one; and the peak memory of them all, with `launchPeak`.
std::vector<Figure> MeasureScreens(const fs::path& folder, double barePeak, std::vector<JourneyScreen>& screens,
                                   int lanes, double launchPeak = 0) {
  constexpr double kWallReach = 1.3, kMostBatches = 8, kMemoryReach = 80;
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

  screens = MeasureInLanes(folder, "", lanes);
  double peak = std::max(launchPeak, traced.peak);
  int met = 0, measured = 0;
  for (const JourneyScreen& screen : screens) {
    if (!screen.missing.empty()) continue;
    ++measured;
    met += screen.Met() ? 1 : 0;
    peak = std::max(peak, screen.rounds.peak);
  }
  figures.push_back({"the screens that picture journeys end on, idle: frame and all threads' processor time",
                     fmt::format("{} of {} within reach, {} not measured", met, measured,
                                 screens.size() - static_cast<size_t>(measured)),
                     "at most 1.3 and 1.5 times", met == measured && measured == static_cast<int>(screens.size())});
  figures.push_back({"peak memory, real window", fmt::format("{}, bare + {}", Mib(peak), Mib(peak - barePeak)),
                     fmt::format("bare + {}", Mib(kMemoryReach)), peak <= barePeak + kMemoryReach});
  return figures;
}

std::vector<Figure> MeasureGame(const fs::path& folder, int levels, int lanes) {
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

  std::vector<JourneyScreen> screens;
  std::ranges::move(MeasureScreens(folder, barePeak, screens, lanes, launched["peak_mib"]),
                    std::back_inserter(figures));
  PrintScreens(screens);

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
  const std::map<std::string, Report (*)(const PartOptions&)> parts{{"bare", RunBare},     {"window", RunWindow},
                                                                    {"levels", RunLevels}, {"words", RunWords},
                                                                    {"json", RunJson},     {"video", RunVideo}};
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
  app.add_option("--only", flags.only,
                 "With --screens, measures only the screens of picture journeys whose name, economy or journey this "
                 "finds")
      ->type_name("REGEX");
  app.add_option("--lanes", flags.lanes,
                 "Measures that many journeys' screens at once, each on a virtual screen of its own, for a machine "
                 "with cores to spare")
      ->capture_default_str();
  app.add_option("--lane", flags.lane)->group("");
  app.add_flag("--devserver", flags.devserver, "Measures only devserver's answers under the floods of soak");
  app.add_option("--part", flags.part)->group("");
  app.add_option("--script", flags.options.script)->group("");
  app.add_flag("--classic", flags.options.classic)->group("");
  app.add_option("--lines-done", flags.options.linesDone)->group("");
  app.add_option("--clock", flags.options.clockMs)->group("");
  app.add_option("--data", flags.options.dataDir)->group("");
  app.add_option("--frames", flags.options.frames)->group("");
  app.add_option("--since", flags.options.since)->group("");
  try {
    app.parse(argc, argv);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (flags.part == "journey") RunJourney(flags.options);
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
    std::vector<Figure> figures;
    if (!flags.lane.empty()) {
      const auto parts = Text::Split(flags.lane, '/');
      const int lane = parts.size() == 2 ? Text::ParseInt(parts[0]).value_or(-1) : -1;
      const int lanes = parts.size() == 2 ? Text::ParseInt(parts[1]).value_or(0) : 0;
      if (lane < 0 || lane >= lanes) throw std::runtime_error("--lane takes K/N");
      for (const JourneyScreen& screen : MeasureJourneys(folder, flags.only, lane, lanes))
        fmt::print("{}\n", screen.ToJson());
    } else if (!flags.only.empty()) {
      PrintScreens(MeasureInLanes(folder, flags.only, flags.lanes));
    } else if (flags.screens) {
      std::vector<JourneyScreen> screens;
      figures = MeasureScreens(folder, RunPart("bare", {}, kWarmUpFrames + 300)["peak_mib"], screens, flags.lanes);
      PrintScreens(screens);
    } else {
      figures = MeasureGame(folder, flags.levels, flags.lanes);
    }
    if (flags.builds) std::ranges::move(MeasureBuilds(folder), std::back_inserter(figures));
    fs::remove_all(folder);
    if (!figures.empty()) Print(figures);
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
