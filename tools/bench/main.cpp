#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <numeric>
#include <regex>
#include <thread>

#include "bench/Parts.h"
#include "bench/Script.h"
#include "bench/Table.h"
#include "bench/Verdict.h"
#include "core/Prelude.h"
#include "engine/Engine.h"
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
  bool builds = false, screens = false, traced = false, launch = false, words = false, devserver = false, why = false;
  /// Of the journeys' screens, those whose names this finds.
  std::string only;
  /// Journeys measured at once, each lane on a virtual screen of its own: by default one for every two cores, which a
  /// run of the screens keeps about half busy.
  int lanes = std::max(1, static_cast<int>(std::thread::hardware_concurrency() + 1) / 2);
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// Runs a shell command and gives its standard output; throws when it fails.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "re");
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
  return ReplyOf(Shell(command));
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

std::string Ms(double seconds) { return fmt::format("{:.2f} ms", seconds * 1e3); }
std::string Mib(double mib) { return fmt::format("{:.0f} MiB", mib); }

/// The starts of a bare window and of a returning player's launch to the home page at level 10 and at level 900, each
/// the median of those taken in `kRounds` rounds. A start swings by a third between runs (bare's 0.21 s in one and
/// 0.31 s in the next), which one start of bare, beside the launches' median, would pass on whole to the launch's
/// ratio. Bare's start swings by about 9% against the launches' 3%, so each round takes three of it.
struct Launches {
  static constexpr int kRounds = 7, kBarePerRound = 3;
  std::vector<double> bare, at10, at900;
  /// The last launch's at level 10.
  double peak = 0;

  /// The range of the starts.
  static std::string Spread(const std::vector<double>& starts) {
    return fmt::format("{:.2f}-{:.2f} s", std::ranges::min(starts), std::ranges::max(starts));
  }
};

/// Runs `Launches::kRounds` rounds of bare's starts and the launches at levels 10 and 900, in turns, each round
/// beginning one further along, so that none of them always meets the machine as the same one before it left it.
Launches MeasureLaunches(const fs::path& folder) {
  const fs::path at10 = Returning(folder, 10), at900 = Returning(folder, 900);
  enum Turn { kBare, kAt10, kAt900 };
  constexpr Turn kTurns[] = {kBare, kAt10, kBare, kAt900, kBare};
  static_assert(std::ranges::count(kTurns, kBare) == Launches::kBarePerRound);
  constexpr int kTurnCount = std::size(kTurns);
  Launches launches;
  int copy = 0;
  for (int round = 0; round < Launches::kRounds; ++round) {
    for (int turn = 0; turn < kTurnCount; ++turn) {
      switch (kTurns[(round + turn) % kTurnCount]) {
        case kBare:
          // Its start is taken at its first frame, however many follow.
          launches.bare.push_back(RunPart("bare", {}, 1)["start"]);
          break;
        case kAt10: {
          const Report launched = RunPart("window", CopyOf(at10, folder, copy++ % 3));
          launches.at10.push_back(launched["start"]);
          launches.peak = launched["peak_mib"];
          break;
        }
        case kAt900:
          launches.at900.push_back(RunPart("window", CopyOf(at900, folder, copy++ % 3))["start"]);
      }
    }
  }
  return launches;
}

/// The rows of the launch against bare's start, and of the launch at level 900 against it.
void LaunchRows(std::vector<Figure>& figures, const Launches& launches) {
  constexpr double kLaunchReach = 3.5;
  // Frames that the launch waits for however fast it is: start-up moves on one step a frame over eight steps, and the
  // loading bar fills in 27 frames; the home page opens on the frame after. At 60 frames a second, 0.58 s.
  constexpr int kLaunchFrames = 8 + 27;
  const double launchFrames = kLaunchFrames * Engine::kFrame.count();
  const double bare = Median(launches.bare), start = Median(launches.at10);
  figures.push_back(
      {"launch to the home page, returning player, real window",
       fmt::format("{:.2f} s, {:.2f} times bare's {:.2f} s (medians of {} and {} starts in turns: {}, bare's {}); "
                   "beyond bare's start and the loading screen's {} frames ({:.2f} s): {:.2f} s",
                   start, start / bare, bare, launches.at10.size(), launches.bare.size(),
                   Launches::Spread(launches.at10), Launches::Spread(launches.bare), kLaunchFrames, launchFrames,
                   start - bare - launchFrames),
       fmt::format("at most {} times: {:.2f} s", kLaunchReach, kLaunchReach * bare), start <= kLaunchReach * bare});
}

void StartUpRow(std::vector<Figure>& figures, const Launches& launches) {
  const double start = Median(launches.at10), start900 = Median(launches.at900);
  figures.push_back({"level 900 against level 10: starting up",
                     fmt::format("{:.2f} s against {:.2f} s", start900, start), "at most 1.5 times",
                     start900 <= 1.5 * start});
}

/// The frames that judged and saved a word at level 900 and at level 10: as many at each, the two levels' runs in
/// turns (see `InTurns`), each level the median of its own. A level gives a few words a run, and one run's frames sit
/// a tenth of a millisecond above or below another's, so a run of each would judge the row by that.
void WordRow(std::vector<Figure>& figures, const fs::path& folder) {
  constexpr size_t kWords = 48;
  constexpr int kLevels[] = {10, 900};
  int run = 0;
  const auto words = InTurns(
      [&](int part) {
        const int level = kLevels[part];
        return RunPart("words", folder / fmt::format("words-{}-{}", level, run++), 0, level).frames;
      },
      kWords);
  const double word10 = Median(words[0]), word900 = Median(words[1]);
  figures.push_back({"level 900 against level 10: saving a word",
                     fmt::format("{} against {}, {:.2f} times (the medians of {} words each, in {} runs)", Ms(word900),
                                 Ms(word10), word900 / word10, kWords, run),
                     "at most 1.5 times", word10 > 0 && word900 <= 1.5 * word10});
}

/// The machine's load over the last minute, for figures that others' work on it moves.
double Load() { return std::strtod(Paths::ReadFile("/proc/loadavg").value_or("0").c_str(), nullptr); }

/// Starts `program` with `arguments`, its standard input, output and errors on the descriptors that it is handed (or
/// left as they are for -1), `keep` open as well (or -1), and with `DISPLAY` set to `display` when that is not empty.
/// Every descriptor of this process is opened close-on-exec, so that what one lane starts holds no end of another's
/// pipes.
pid_t Start(const std::string& program, std::vector<std::string> arguments, int in, int out, int errors, int keep,
            const std::string& display) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    if (!std::string_view(*variable).starts_with("DISPLAY=")) environment.emplace_back(*variable);
  }
  if (!display.empty()) environment.push_back("DISPLAY=" + display);
  std::vector<char*> argv, envp;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  for (std::string& variable : environment) envp.push_back(variable.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + program);
  if (pid == 0) {
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    if (keep >= 0) fcntl(keep, F_SETFD, 0);
    execve(program.c_str(), argv.data(), envp.data());
    std::_Exit(127);
  }
  return pid;
}

/// An X server of its own with a screen of `width` x `height`, which it picks a free display for itself.
class VirtualScreen {
 public:
  VirtualScreen(int width, int height) {
    std::string program;
    for (const auto& folder : Text::Split(getenv("PATH") ? getenv("PATH") : "/usr/bin", ':')) {
      if (access((fs::path(folder) / "Xvfb").c_str(), X_OK) == 0) program = (fs::path(folder) / "Xvfb").string();
    }
    if (program.empty()) throw std::runtime_error("there is no Xvfb");
    int told[2];
    if (pipe2(told, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = Start(program,
                 {program, "-displayfd", std::to_string(told[1]), "-screen", "0",
                  fmt::format("{}x{}x24", width, height), "-nolisten", "tcp"},
                 -1, quiet, quiet, told[1], "");
    close(quiet);
    close(told[1]);
    std::string number;
    for (char c; read(told[0], &c, 1) == 1 && c != '\n';) number += c;
    close(told[0]);
    if (number.empty()) throw std::runtime_error("Xvfb gave no display");
    display_ = ":" + number;
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;
  ~VirtualScreen() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

/// A bare window of that size on that display, idle for `frames` frames after its warm-up.
Report BareOn(const std::string& display, std::pair<int, int> size, int frames) {
  return ReplyOf(Shell(fmt::format("DISPLAY={} {} --part bare --frames {} --size {}x{} --since {}", Quote(display),
                                   Quote(Paths::ProgramDir() / "bench"), kWarmUpFrames + frames, size.first,
                                   size.second, SteadyNanoseconds())));
}

/// A journey's process, spoken with a line at a time (see `RunJourney`).
class Journey {
 public:
  Journey(const fs::path& script, bool classic, const fs::path& data, const std::string& display) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
      throw std::runtime_error("cannot make a pipe");
    const std::string program = (Paths::ProgramDir() / "bench").string();
    std::vector<std::string> arguments{program,         "--part", "journey",    "--script",
                                       script.string(), "--data", data.string()};
    if (classic) arguments.emplace_back("--classic");
    pid_ = Start(program, arguments, toChild[0], fromChild[1], -1, -1, display);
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

  /// The next line meant for the bench, without its mark, but for the pop-ups closed and the steps passed over, which
  /// `TakeNotes` gives.
  std::string Next() {
    constexpr std::string_view kMark = "@bench ";
    std::string line;
    for (int c; (c = fgetc(from_)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.starts_with(kMark)) {
        line.erase(0, kMark.size());
        if (!line.starts_with("closed ") && !line.starts_with("skipped ")) return line;
        notes_.push_back(line);
      }
      line.clear();
    }
    return "failed the journey's process ended";
  }
  /// The pop-ups that it has closed and the steps that it has passed over since it was last asked, and why.
  std::vector<std::string> TakeNotes() { return std::exchange(notes_, {}); }
  void Say(const std::string& line) {
    fmt::print(to_, "{}\n", line);
    std::fflush(to_);
  }

 private:
  pid_t pid_ = -1;
  FILE *to_ = nullptr, *from_ = nullptr;
  std::vector<std::string> notes_;
};

/// A screen that a picture journey ends on, idle, against bare.
struct JourneyScreen {
  std::string name, journey;
  bool classic = false;
  /// Empty when it was measured.
  std::string missing;
  Rounds rounds;
  /// Its window's.
  std::pair<int, int> size{540, 960};
  /// The panels shown as its idle began.
  std::string showing;
  /// Pop-ups that came by themselves and were closed, after its idle or on the way to it, and how; and steps passed
  /// over on the way to it.
  std::vector<std::string> notes;

  std::string Label() const { return fmt::format("{} ({})", name, classic ? "classic" : "shipped"); }
  bool Met() const { return missing.empty() && rounds.Met(); }
  std::string Ratios() const { return fmt::format("{:.2f}; {:.2f}", rounds.wall, rounds.cpu); }
  /// What else it showed, when the topmost panel was not the one that it pictures (a pop-up that came by itself).
  std::string Notes() const {
    std::vector<std::string> notes;
    const auto panels = Text::Split(showing, ',');
    if (!showing.empty() && Text::Trim(std::string(panels.back())) != name.substr(0, name.find('_')))
      notes.push_back("showing " + showing);
    std::ranges::copy(this->notes, std::back_inserter(notes));
    return Text::Join(notes, "; ");
  }
};

/// The journeys that take pictures: each in the shipped and in the classic economy, but for those that are played in
/// the classic economy alone.
std::vector<std::pair<fs::path, bool>> PictureJourneys() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSALY_SOURCE_DIR) / "tests/journeys")) {
    if (entry.path().stem().string().starts_with("screens_")) scripts.push_back(entry.path());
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
    if (const auto name = PictureIn(line)) names.push_back(*name);
  }
  return names;
}

/// When the screen's idle began, if it waited for what it played by itself as it opened.
std::string OpeningOf(const Report& idle) {
  const double seconds = idle["opening_frames"] * Engine::kFrame.count();
  switch (static_cast<Opening::Ended>(idle["opening_ended"])) {
    case Opening::Ended::Calm:
      return seconds > 0 ? fmt::format("measured after its own motion, {:.1f} s on; ", seconds) : "";
    case Opening::Ended::Left:
      return "measured as it went on by itself; ";
    case Opening::Ended::Bound:
      return fmt::format("its own motion went on past {:.0f} s; ", seconds + kWarmUpFrames * Engine::kFrame.count());
    case Opening::Ended::No:
      break;
  }
  return "";
}

/// The screens of one journey whose label or journey `wanted` finds, played on `display` in a window of the journey's
/// size, each idle for `kFrames` frames just after a bare run of that size: one round for a screen within reach or
/// beyond doubt, three for one near the reach, of which the one whose wall time against bare is the median is shown.
/// What comes by itself during an idle is closed after it, so that the journey goes on as it left the screen.
std::vector<JourneyScreen> MeasureJourney(const fs::path& script, bool classic, const fs::path& data,
                                          const std::regex& wanted, const std::string& display) {
  constexpr int kFrames = 300;
  const std::string journey = script.stem().string();
  const auto size = SizeOf(script);
  std::vector<JourneyScreen> screens;
  for (const std::string& name : PicturesOf(script)) {
    screens.push_back({.name = name, .journey = journey, .classic = classic, .size = size});
    const bool isWanted = std::regex_search(screens.back().Label(), wanted) || std::regex_search(journey, wanted);
    screens.back().missing = isWanted ? "not reached" : "left out";
  }
  const auto anyLeft = [&](size_t from) {
    return std::any_of(screens.begin() + static_cast<std::ptrdiff_t>(from), screens.end(),
                       [](const JourneyScreen& screen) { return screen.missing == "not reached"; });
  };
  if (!anyLeft(0)) return screens;
  const std::string played = fmt::format("{} ({})", journey, classic ? "classic" : "shipped");
  fmt::print(stderr, "bench: {}\n", played);
  Journey process(script, classic, data, display);
  size_t next = 0;
  std::string line;
  for (line = process.Next(); line.starts_with("screen ") || line.starts_with("missed "); line = process.Next()) {
    const auto words = Text::Split(line, ' ');
    const std::string name = words.size() > 1 ? std::string(words[1]) : "";
    while (next < screens.size() && screens[next].name != name) ++next;
    if (next == screens.size()) {
      line = "failed: it took a picture that it does not name, " + name;
      break;
    }
    JourneyScreen& screen = screens[next++];
    if (line.starts_with("missed ")) {
      if (screen.missing != "left out") screen.missing = line.substr(8 + name.size());
      fmt::print(stderr, "bench:   {} not measured: {}\n", screen.Label(), screen.missing);
      continue;
    }
    screen.showing = words.size() > 2 ? Text::Replace(std::string(words[2]), ",", ", ") : "";
    if (screen.missing == "left out") {
      process.Say("next");
      continue;
    }
    const auto round = [&] {
      Report bare = BareOn(display, size, kFrames);
      process.Say("measure");
      const std::string report = process.Next();
      for (std::string& note : process.TakeNotes()) {
        if (std::ranges::find(screen.notes, note) == screen.notes.end()) screen.notes.push_back(note);
      }
      if (!report.starts_with('{')) throw std::runtime_error(report);
      Report idle = Report::FromJson(report);
      if (idle["opening_ended"] == static_cast<double>(Opening::Ended::Bound)) {
        const std::string note = fmt::format("its own motion had not ended after {:.0f} s",
                                             (idle["opening_frames"] + kWarmUpFrames) * Engine::kFrame.count());
        if (std::ranges::find(screen.notes, note) == screen.notes.end()) screen.notes.push_back(note);
      }
      return Round{std::move(bare), std::move(idle)};
    };
    try {
      screen.rounds = Judged(round);
      screen.missing.clear();
    } catch (const std::runtime_error& failure) {
      screen.missing = failure.what();
      line = std::string("failed: ") + failure.what();
      break;
    }
    const Report& shown = screen.rounds.shown;
    fmt::print(
        stderr,
        "bench:   {} {}; {}{:.0f} frames drawn, over {:.0f}% of the window, {:.0f} triangles, {:.2f} windows shaded a "
        "frame ({:.2f} a frame drawn); "
        "peak {} (resident {}: the allocator's {} in use and {} free; textures {}: atlas pages {} holding {}, "
        "pictures' own {}, the painter's pictures {}; sounds {}); {}{}\n",
        screen.Label(), screen.Ratios(), OpeningOf(shown), shown["drawn"], 100 * shown["drawn_share"],
        shown["triangles"], shown["shaded"], shown["shaded_drawn"], Mib(screen.rounds.peak), Mib(shown["resident_mib"]),
        Mib(shown["heap_used_mib"]), Mib(shown["heap_free_mib"]), Mib(shown["textures_mib"]), Mib(shown["atlas_mib"]),
        Mib(shown["atlas_held_mib"]), Mib(shown["pictures_mib"]), Mib(shown["painter_mib"]), Mib(shown["sound_mib"]),
        screen.showing, screen.notes.empty() ? "" : "; " + Text::Join(screen.notes, "; "));
    if (!anyLeft(next)) {
      line = "end";
      break;
    }
    process.Say("next");
  }
  if (line != "end") {
    const auto notes = process.TakeNotes();
    fmt::print(stderr, "bench: {}: {}{}\n", played, line, notes.empty() ? "" : "; " + Text::Join(notes, "; "));
    for (JourneyScreen& screen : screens) {
      if (screen.missing == "not reached") screen.missing = line;
    }
  }
  return screens;
}

/// How a run of the screens went: its length and the machine's load over it.
struct RunFacts {
  int lanes = 1;
  /// The renderer's threads in each lane.
  std::string threads;
  double minutes = 0, leastLoad = 0, mostLoad = 0;
};

/// The picture journeys' screens whose label or journey `only` finds, `lanes` journeys at a time, each lane on a
/// virtual screen of its own and taking the next journey as it ends one, the longest first; each screen is still
/// measured just after a bare run of its own, on the same screen.
std::vector<JourneyScreen> MeasureInLanes(const fs::path& folder, const std::string& only, int lanes, RunFacts& facts) {
  const std::regex wanted(only.empty() ? "." : only);
  const auto journeys = PictureJourneys();
  std::vector<size_t> order(journeys.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<size_t> pictures;
  int width = 540, height = 960;
  for (const auto& [script, classic] : journeys) {
    pictures.push_back(PicturesOf(script).size());
    width = std::max(width, SizeOf(script).first);
    height = std::max(height, SizeOf(script).second);
  }
  std::ranges::stable_sort(order, std::greater{}, [&](size_t journey) { return pictures[journey]; });

  const int64_t start = SteadyNanoseconds();
  facts = {.lanes = std::max(lanes, 1), .leastLoad = Load(), .mostLoad = Load()};
  // Each lane's renderer gets its share of the cores, unless told otherwise; for these lanes alone, so that what the
  // run measures after them has the renderer that bare had before.
  const bool told = getenv("LP_NUM_THREADS") != nullptr;
  const auto share = RendererThreads(static_cast<int>(std::thread::hardware_concurrency()), facts.lanes);
  if (!told && share) setenv("LP_NUM_THREADS", std::to_string(*share).c_str(), 1);
  facts.threads = getenv("LP_NUM_THREADS") ? getenv("LP_NUM_THREADS") : "one for each core";
  std::vector<std::vector<JourneyScreen>> found(journeys.size());
  std::atomic<size_t> taken = 0;
  std::atomic<int> running = facts.lanes;
  std::vector<std::thread> threads;
  for (int lane = 0; lane < facts.lanes; ++lane) {
    threads.emplace_back([&] {
      try {
        VirtualScreen screen(width, height);
        for (size_t turn; (turn = taken++) < order.size();) {
          const size_t journey = order[turn];
          const auto& [script, classic] = journeys[journey];
          try {
            found[journey] =
                MeasureJourney(script, classic, folder / fmt::format("journey-{}", journey), wanted, screen.Display());
          } catch (const std::exception& failure) {
            fmt::print(stderr, "bench: {}: {}\n", script.stem().string(), failure.what());
          }
        }
      } catch (const std::exception& failure) {
        fmt::print(stderr, "bench: a lane: {}\n", failure.what());
      }
      --running;
    });
  }
  while (running > 0) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    facts.leastLoad = std::min(facts.leastLoad, Load());
    facts.mostLoad = std::max(facts.mostLoad, Load());
  }
  for (std::thread& thread : threads) thread.join();
  if (!told) unsetenv("LP_NUM_THREADS");
  facts.minutes = SecondsSince(start) / 60;
  std::vector<JourneyScreen> screens;
  for (size_t journey = 0; journey < journeys.size(); ++journey) {
    if (found[journey].empty()) {
      // A journey that a lane could not play at all.
      for (const std::string& name : PicturesOf(journeys[journey].first)) {
        screens.push_back({.name = name,
                           .journey = journeys[journey].first.stem().string(),
                           .classic = journeys[journey].second,
                           .missing = "its lane failed"});
      }
    }
    std::ranges::move(found[journey], std::back_inserter(screens));
  }
  return screens;
}

/// Each screen with its ratios, the worst first; then how many are within reach, the journeys that failed and the
/// screens that they left unmeasured, the worst five, and how long the run took at what load.
void PrintScreens(const std::vector<JourneyScreen>& screens, const RunFacts& facts) {
  std::vector<const JourneyScreen*> sorted;
  for (const JourneyScreen& screen : screens) {
    if (screen.missing != "left out") sorted.push_back(&screen);
  }
  std::ranges::stable_sort(sorted, std::greater{}, [](const JourneyScreen* screen) {
    return screen->missing.empty() ? std::max(screen->rounds.wall / kWallReach, screen->rounds.cpu / kCpuReach) : 1e9;
  });
  size_t width = 6;
  for (const JourneyScreen* screen : sorted) width = std::max(width, screen->Label().size());
  // Peak is the memory that the journey's process had held at its most by the end of the screen's idle.
  fmt::print("{:<{}}  {:<32}  {:>5}  {:>5}  {:>6}  {:>8}  {}\n", "Screen", width, "Journey", "Wall", "CPU", "Drawn",
             "Peak", "Rounds");
  int met = 0, measured = 0;
  std::map<std::string, std::pair<std::string, int>> failed;
  std::vector<std::string> worst;
  for (const JourneyScreen* screen : sorted) {
    if (!screen->missing.empty()) {
      auto& [why, missed] = failed[fmt::format("{} ({})", screen->journey, screen->classic ? "classic" : "shipped")];
      why = screen->missing;
      ++missed;
      continue;
    }
    ++measured;
    met += screen->Met() ? 1 : 0;
    if (!screen->Met() && worst.size() < 5) worst.push_back(screen->Label() + " " + screen->Ratios());
    const Report& shown = screen->rounds.shown;
    fmt::print("{:<{}}  {:<32}  {:>5.2f}  {:>5.2f}  {:>6}  {:>8}  {}{}{}\n", screen->Label(), width, screen->journey,
               screen->rounds.wall, screen->rounds.cpu, fmt::format("{:.0f}", shown["drawn"]), Mib(screen->rounds.peak),
               screen->rounds.count, screen->Met() ? "" : "  (missed)",
               screen->Notes().empty() ? "" : "  " + screen->Notes());
  }
  const int missing = static_cast<int>(sorted.size()) - measured;
  fmt::print(
      "\n{} of {} screens measured are within {} times bare's wall time and {} times its processor time; {} of "
      "{} not measured\n",
      met, measured, kWallReach, kCpuReach, missing, sorted.size());
  for (const auto& [journey, failure] : failed)
    fmt::print("  {} left {} unmeasured: {}\n", journey, failure.second, failure.first);
  if (!worst.empty()) fmt::print("The worst five (wall; processor time, times bare): {}\n", Text::Join(worst, ", "));
  fmt::print(
      "Measured in {:.1f} min with {} lanes, the renderer's threads in each {}, at a load of {:.1f} to {:.1f} (this "
      "machine has {} cores)\n\n",
      facts.minutes, facts.lanes, facts.threads, facts.leastLoad, facts.mostLoad, std::thread::hardware_concurrency());
}

/// A 7-letter level while a pointer traces over its wheel, in seven rounds against bare: the frame, its processor
/// time, what it sent to the renderer and the main thread's share, added to `figures`.
Rounds MeasureTraced(const fs::path& folder, std::vector<Figure>& figures) {
  constexpr double kMostBatches = 8;
  constexpr int kFrames = 300;
  int number = 10;
  constexpr int kSevenLetters = 200;
  const fs::path level = Returning(folder, kSevenLetters);
  // Rounds, each just after a bare run, of which the median is shown (see `InRounds`). One round swings by a tenth
  // against another on a quiet machine (1.24 to 1.35 times bare), so that the median of three fell on either side of
  // the reach from one run to the next.
  constexpr int kRounds = 7;
  std::vector<Round> rounds;
  std::vector<std::string> each;
  for (int round = 0; round < kRounds; ++round) {
    Report bare = RunPart("bare", {}, kWarmUpFrames + kFrames);
    Report shown = RunPart("window", CopyOf(level, folder, number++), kFrames);
    each.push_back(fmt::format("{:.2f}; {:.2f}", Median(shown.frames) / Median(bare.frames),
                               shown["cpu_frame"] / bare["cpu_frame"]));
    rounds.emplace_back(std::move(bare), std::move(shown));
  }
  const Rounds traced = InRounds(std::move(rounds));
  const Report& tracing = traced.shown;
  figures.push_back({fmt::format("a whole frame of a {:.0f}-letter level while tracing; all threads' processor time",
                                 tracing["letters"]),
                     fmt::format("{}, {:.2f} times bare; {}, {:.2f} times bare", Ms(Median(tracing.frames)),
                                 traced.wall, Ms(tracing["cpu_frame"]), traced.cpu),
                     fmt::format("at most {} times", kWallReach), traced.wall <= kWallReach});
  figures.push_back({"geometry batches of that frame",
                     fmt::format("{:.0f}, at most {:.0f}; sent over parts of the window in {:.0f} calls, at most "
                                 "{:.0f}, of {:.0f} triangles",
                                 tracing["batches"], tracing["batches_most"], tracing["calls"], tracing["calls_most"],
                                 tracing["triangles"]),
                     fmt::format("at most {:.0f}", kMostBatches), tracing["batches_most"] <= kMostBatches});
  figures.push_back({"of that frame, the main thread's own time", Ms(tracing["main_thread"]), "", true});
  figures.push_back(
      {"of that frame, the window drawn over; the windows shaded; each round (wall; processor time)",
       fmt::format("{:.1f}%; {:.2f}; {}", tracing["drawn_share"] * 100, tracing["shaded"], Text::Join(each, ", ")), "",
       true});
  figures.push_back({"from a pointer event to the frame that shows it",
                     fmt::format("frame {:.0f}", tracing["frames_to_show"]), "the next frame",
                     tracing["frames_to_show"] == 1});

  return traced;
}

/// The game's screens in a real window against a bare one: a level while tracing, then every screen that a picture
/// journey ends on, standing idle. For each, the wall time of a frame and the processor time that all of the threads
/// spend on one; and the peak memory of the launch (`launchPeak`) and the traced level, and apart from it that of the
/// journeys' processes.
std::vector<Figure> MeasureScreens(const fs::path& folder, double barePeak, std::vector<JourneyScreen>& screens,
                                   int lanes, RunFacts& facts, double launchPeak = 0) {
  constexpr double kMemoryReach = 80;
  std::vector<Figure> figures;
  const Rounds traced = MeasureTraced(folder, figures);

  screens = MeasureInLanes(folder, "", lanes, facts);
  // The launch and the traced level are each a fresh process; a journey's process holds what all its screens left
  // (atlas pages, the allocator's pages), so its peak is shown apart.
  const double gamePeak = std::max(launchPeak, traced.peak);
  const std::string gamePeakAt = launchPeak >= traced.peak ? "the launch" : "the traced level";
  double peak = 0;
  std::string peakAt;
  int met = 0, measured = 0;
  for (const JourneyScreen& screen : screens) {
    if (!screen.missing.empty()) continue;
    ++measured;
    met += screen.Met() ? 1 : 0;
    // Against bare's window, of the same size; a larger window holds larger pictures.
    if (screen.size == std::pair{540, 960} && screen.rounds.peak > peak) {
      peak = screen.rounds.peak;
      peakAt = fmt::format("{} by {}", screen.journey, screen.Label());
    }
  }
  figures.push_back({"the screens that picture journeys end on, idle: frame and all threads' processor time",
                     fmt::format("{} of {} within reach, {} not measured", met, measured,
                                 screens.size() - static_cast<size_t>(measured)),
                     fmt::format("at most {} and {} times", kWallReach, kCpuReach),
                     met == measured && measured == static_cast<int>(screens.size())});
  figures.push_back({"peak memory, real window of 540 x 960: the launch and the traced level",
                     fmt::format("{}, bare + {}, in {}", Mib(gamePeak), Mib(gamePeak - barePeak), gamePeakAt),
                     fmt::format("bare + {}", Mib(kMemoryReach)), gamePeak <= barePeak + kMemoryReach});
  if (peak > 0) {
    figures.push_back({"peak memory, real window of 540 x 960: a picture journey's process, over all its screens",
                       fmt::format("{}, bare + {}, in {}", Mib(peak), Mib(peak - barePeak), peakAt),
                       fmt::format("bare + {}", Mib(kMemoryReach)), peak <= barePeak + kMemoryReach});
  }
  return figures;
}

std::vector<Figure> MeasureGame(const fs::path& folder, int levels, int lanes) {
  std::vector<Figure> figures;
  Rows(figures, "a reply of 16 MiB", [&] {
    Report json = RunPart("json");
    figures.push_back({fmt::format("a reply of {:.0f} MiB, one object of {:.0f} members: parsing it, refusing it",
                                   json["mib"], json["members"]),
                       fmt::format("{:.2f} s, {:.3f} s", json["parse_seconds"], json["refuse_seconds"]),
                       "under 1 s, and refused",
                       json["parse_seconds"] < 1 && json["members"] > 0 && json["refused"] == 1});
  });
  // Every other row is weighed against it; its start is the median of those taken in turns with the launches'.
  Report bare = RunPart("bare", {}, kWarmUpFrames + 300);
  const double bareFrame = Median(bare.frames), barePeak = bare["peak_mib"];
  Launches launches;
  std::vector<Figure> launchRows;
  Rows(launchRows, "launch to the home page", [&] {
    launches = MeasureLaunches(folder);
    LaunchRows(launchRows, launches);
  });
  const double bareStart = launches.bare.empty() ? bare["start"] : Median(launches.bare);
  figures.push_back(
      {"bare: start, frame, all threads' processor time a frame, peak memory",
       fmt::format("{:.2f} s, {}, {}, {}", bareStart, Ms(bareFrame), Ms(bare["cpu_frame"]), Mib(barePeak)), "", true});
  std::ranges::move(launchRows, std::back_inserter(figures));
  const double launchPeak = launches.peak;

  Rows(figures, "the traced level and the idle screens", [&] {
    std::vector<JourneyScreen> screens;
    RunFacts facts;
    std::ranges::move(MeasureScreens(folder, barePeak, screens, lanes, facts, launchPeak), std::back_inserter(figures));
    PrintScreens(screens, facts);
  });

  Rows(figures, "a place's clip in a real window", [&] {
    Report video = RunPart("video");
    figures.push_back(
        {"a place's clip in a real window: the main thread's share of a frame, lateness, decoding",
         fmt::format("{} (worst {}), late by {:.1f} frames at worst, {:.0f} of {:.0f} pictures shown, one "
                     "worker {:.1f} times real time",
                     Ms(video["main_thread"]), Ms(video["main_thread_worst"]), video["late_frames"], video["shown"],
                     video["shown"] + video["skipped"], video["decode_speed"]),
         "under 2 ms, late by at most 1 frame, at least 4 times",
         video["main_thread"] < 2e-3 && video["late_frames"] <= 1 && video["decode_speed"] >= 4});
  });

  Report played;
  Rows(figures, "the game's own work in a frame over 50 levels", [&] {
    played = RunPart("levels", folder / "levels", 0, levels);
    const double p99 = Percentile(played.frames, 0.99), worst = Percentile(played.frames, 1);
    figures.push_back({fmt::format("the game's own work in a frame over 50 levels ({} frames)", played.frames.size()),
                       fmt::format("99% under {}, worst {}", Ms(p99), Ms(worst)), "99% under 2 ms, none over 16 ms",
                       !played.frames.empty() && p99 < 2e-3 && worst <= 16e-3});
  });

  Rows(figures, "level 900 against level 10: saving a word", [&] { WordRow(figures, folder); });
  Rows(figures, "level 900 against level 10: starting up", [&] {
    if (launches.at900.empty()) throw std::runtime_error("the launches were not measured");
    StartUpRow(figures, launches);
  });

  if (!played.frames.empty()) {
    const double growth = played["mib_after_all"] - played["mib_after_first"];
    figures.push_back({fmt::format("memory after {} levels against after 50", levels),
                       fmt::format("{} more ({} against {})", Mib(growth), Mib(played["mib_after_all"]),
                                   Mib(played["mib_after_first"])),
                       "at most 20 MiB more", growth <= 20});
  } else {
    figures.push_back({.what = fmt::format("memory after {} levels against after 50", levels),
                       .measured = "not measured",
                       .met = false,
                       .done = false});
  }

  Rows(figures, "playtest, from its launch", [&] {
    constexpr int kPlaytestLevels = 30;
    const double seconds =
        TimeShell(fmt::format("printf 'begin\\nplay {}\\n' | {} --data {} >/dev/null", kPlaytestLevels,
                              Quote(Paths::ProgramDir() / "playtest"), Quote((folder / "playtest").string())));
    figures.push_back({"playtest, from its launch", fmt::format("{:.1f} levels a second", kPlaytestLevels / seconds),
                       "at least 5", kPlaytestLevels / seconds >= 5});
  });
  return figures;
}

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
  for (const char* flood : {"no attack", "ledger flood", "logins ahead", "respellings", "amplification",
                            "slow and chunked bodies", "many slow bodies", "connection churn", "log growth"}) {
    const std::string what = fmt::format("devserver: a player's requests, {}", flood);
    const Json* found = measured.contains(flood) ? &measured[flood] : nullptr;
    if (!found) {
      figures.push_back({what, "not measured", "worst under 2 s", false, false});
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
void MeasureBuilds(const fs::path& folder, std::vector<Figure>& figures) {
  const fs::path clone = folder / "clone";
  const std::string inClone =
      fmt::format("cd {} && CCACHE_DIR={} taskset -c 0-7 ", Quote(clone.string()), Quote((folder / "ccache").string()));
  bool built = false;
  Rows(figures, "first ./play --build-only, empty cache, 8 cores", [&] {
    Shell(fmt::format("git clone -q {} {}", Quote(TESSALY_SOURCE_DIR), Quote(clone.string())));
    const double first = TimeShell(inClone + "./play --build-only >/dev/null");
    built = true;
    figures.push_back({"first ./play --build-only, empty cache, 8 cores", fmt::format("{:.1f} min", first / 60),
                       "at most 6 min", first <= 360});
  });
  Rows(figures, "one changed .cpp file to its test running", [&] {
    if (!built) throw std::runtime_error("there is no build to change");
    // ./play builds without the tests: they are configured in as ./check does, and built.
    Shell(inClone + "bash -c '. tools/setup.sh && build release unit_tests' >/dev/null");
    Shell(fmt::format("echo 'namespace {{ [[maybe_unused]] constexpr int kChanged = 1; }}' >>{}",
                      Quote((clone / "src/platform/Text.cpp").string())));
    const double change = TimeShell(inClone + "ninja -C build unit_tests >/dev/null && ctest --test-dir build -R " +
                                    "'^Text[.]' --no-tests=error >/dev/null");
    figures.push_back(
        {"one changed .cpp file to its test running", fmt::format("{:.1f} s", change), "at most 20 s", change <= 20});
  });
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
                 "Measures that many journeys' screens at once, each on a virtual screen of its own")
      ->capture_default_str();
  app.add_flag("--why", flags.why,
               "With --screens --only, names the batches and pictures of each screen's dearest frame, the windows "
               "each shaded and the nodes behind it; with --launch, where each launch spends its time");
  app.add_flag("--traced", flags.traced, "Measures only a level while tracing against a bare window");
  app.add_flag("--launch", flags.launch,
               "Measures only the launches at levels 10 and 900 against a bare window's start");
  app.add_flag("--words", flags.words, "Measures only the saving of a word at level 900 against level 10");
  app.add_flag("--devserver", flags.devserver, "Measures only devserver's answers under the floods of soak");
  app.add_option("--part", flags.part)->group("");
  app.add_option("--script", flags.options.script)->group("");
  app.add_flag("--classic", flags.options.classic)->group("");
  app.add_option("--lines-done", flags.options.linesDone)->group("");
  app.add_option("--clock", flags.options.clockMs)->group("");
  app.add_option("--data", flags.options.dataDir)->group("");
  app.add_option("--frames", flags.options.frames)->group("");
  app.add_option("--since", flags.options.since)->group("");
  std::string size;
  app.add_option("--size", size)->group("");
  try {
    app.parse(argc, argv);
    if (!size.empty()) {
      const auto sides = Text::Split(size, 'x');
      flags.options.width = sides.size() == 2 ? Text::ParseInt(sides[0]).value_or(0) : 0;
      flags.options.height = sides.size() == 2 ? Text::ParseInt(sides[1]).value_or(0) : 0;
      if (flags.options.width <= 0 || flags.options.height <= 0) throw std::runtime_error("--size takes WxH");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The journeys' processes, and those that they start again, tell it as they measure.
    if (flags.why) setenv("TESSALY_BENCH_WHY", "1", 1);
    if (flags.part == "journey") RunJourney(flags.options);
    if (!flags.part.empty()) return RunParts(flags);
    if (flags.levels < 50) throw std::runtime_error("--levels takes 50 or more");
    if (flags.devserver) {
      const fs::path folder = fs::temp_directory_path() / fmt::format("bench-{}", getpid());
      fs::create_directories(folder);
      const auto figures = MeasureDevserver(folder);
      fs::remove_all(folder);
      Print(figures);
      return Failed(figures);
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
    if (!flags.only.empty()) {
      RunFacts facts;
      const auto screens = MeasureInLanes(folder, flags.only, flags.lanes, facts);
      PrintScreens(screens, facts);
    } else if (flags.traced) {
      MeasureTraced(folder, figures);
    } else if (flags.launch || flags.words) {
      if (flags.launch) {
        const Launches launches = MeasureLaunches(folder);
        figures.push_back({"bare: start", fmt::format("{:.2f} s", Median(launches.bare)), "", true});
        LaunchRows(figures, launches);
        StartUpRow(figures, launches);
      }
      if (flags.words) WordRow(figures, folder);
    } else if (flags.screens) {
      std::vector<JourneyScreen> screens;
      RunFacts facts;
      figures =
          MeasureScreens(folder, RunPart("bare", {}, kWarmUpFrames + 300)["peak_mib"], screens, flags.lanes, facts);
      PrintScreens(screens, facts);
    } else {
      figures = MeasureGame(folder, flags.levels, flags.lanes);
    }
    if (flags.builds) MeasureBuilds(folder, figures);
    fs::remove_all(folder);
    if (!figures.empty()) Print(figures);
    return Failed(figures);
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "bench: {}\n", failure.what());
    return 2;
  }
}
