#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "activities/butterfly/ButterFlyManager.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "app/GameEntry.h"
#include "core/EventCenter.h"
#include "engine/Window.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "platform/EnumNames.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "playtest/Steps.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "save/DPlayData.h"
#include "ui/panel/PanelSetting.h"

using namespace playtest;

namespace {

struct Flags {
  Driver::Options driver;
  std::string script, journal, date = "2027-01-04T10:00", size = "750x1334", language;
  uint64_t seed = 1;
  bool listPanels = false;
  // Passed from a process to the one that replaces it.
  int linesDone = 0;
  int64_t clockMs = 0;
  int64_t deviceAheadMs = 0;
  bool ownsDataDir = false;
};

void Declare(CLI::App& app, Flags& flags) {
  app.option_defaults()->take_last();
  app.add_option("SCRIPT", flags.script, "Steps, one a line; standard input without")->check(CLI::ExistingFile);
  app.add_option("--data", flags.driver.boot.dataDir, "Folder for the saves; a temporary one without")
      ->type_name("DIR");
  app.add_option("--server", flags.driver.boot.serverUrl, "The game's web services")->type_name("URL");
  app.add_option("--cases", flags.driver.casesFile, "Remote values to put in force")->check(CLI::ExistingFile);
  app.add_option("--seed", flags.seed, "Seed of all chance")->capture_default_str();
  app.add_option("--date", flags.date, "Time of the launch, in UTC")->capture_default_str();
  app.add_option("--size", flags.size, "Size of the screen")->type_name("WxH")->capture_default_str();
  app.add_option("--shots", flags.driver.shotsDir, "Saves PANEL.png when a panel first settles, unless it is there")
      ->type_name("DIR")
      ->envname("TESSALY_SHOTS");
  app.add_option("--language", flags.language,
                 "Plays in this language, on a device set to it, wherever the script chooses English")
      ->type_name("KEY")
      ->envname("TESSALY_LANGUAGE");
  app.add_option("--journal", flags.journal, "Appends the state whenever a frame has changed it")->type_name("FILE");
  app.add_flag("--list-panels", flags.listPanels, "Prints the registered panels");
  app.add_option("--lines-done", flags.linesDone)->group("");
  app.add_option("--clock", flags.clockMs)->group("");
  app.add_option("--device-ahead", flags.deviceAheadMs)->group("");
  app.add_flag("--owns-data", flags.ownsDataDir)->group("");
  app.footer(StepHelp());
}

void SetUpDevice(Flags& flags) {
  const auto size = Window::ParseSize(flags.size);
  if (!size) Fail("--size takes a width and a height, such as 750x1334");
  flags.driver.size = *size;
  // A script plays the same on every machine: the launch is the same moment, and a day ends at the same one.
  TimeZone::Set("Etc/UTC");
  const auto date = DateTime::Parse(flags.date);
  if (!date) Fail("--date takes a time such as 2027-01-04T10:00");
  // A device names its language as "el", where the game's key is "gr".
  if (!flags.language.empty()) flags.driver.locale = MultiLanguageManager::DeviceCodeOf(flags.language);
  Clock::StartStepped(flags.clockMs ? flags.clockMs : date->ToUtc().UnixMs());
  Random::Seed(flags.seed + flags.linesDone);
  Crypto::SeedGuids(fmt::format("{} {} {}", flags.seed, flags.linesDone, Clock::UnixMs()));
  if (flags.driver.boot.dataDir.empty()) {
    flags.driver.boot.dataDir = Paths::DataDir() / "saves";
    flags.ownsDataDir = true;
  }
}

[[noreturn]] void Relaunch(std::vector<std::string> command, const Flags& flags, Vec2 size) {
  constexpr int kDowntimeMs = 5000;
  // The steps already done are not read again, so the screen's size that one of them set goes along.
  command.insert(
      command.end(),
      {"--data", flags.driver.boot.dataDir.string(), "--lines-done", std::to_string(flags.linesDone), "--clock",
       std::to_string(Clock::UnixMs() + kDowntimeMs), "--device-ahead", std::to_string(flags.deviceAheadMs), "--size",
       fmt::format("{}x{}", static_cast<int>(size.x), static_cast<int>(size.y))});
  if (flags.ownsDataDir) command.emplace_back("--owns-data");
  Process::StartAgain(std::move(command));
  Fail("cannot start again");
}

/// The start of the race under way of a race's type, by its saved record.
std::optional<int64_t> RaceStart(int type) {
  const std::string_view module = type == NewActivityType::TYPE_DAILY_RANK     ? DailyRankActivityManager::ModuleKey
                                  : type == NewActivityType::TYPE_WEEKEND_RANK ? WeekendRankActivityManager::ModuleKey
                                                                               : std::string_view();
  if (module.empty()) return std::nullopt;
  const auto saved = ParseJson(Prefs::GetString(fmt::format("{}_{}", module, ARankActivityManager::RankDataKey)));
  if (!saved || !saved->is_object() || !saved->contains("RankStartTime")) return std::nullopt;
  return JsonMember<int64_t>(*saved, "RankStartTime");
}

/// A step of a run, "ACTIVITY@RUN_START#DETAIL", for telling whether it was paid twice. A close at the start grants
/// for the run that ended, not the current one.
std::string StepOfRun(const ActivityDetail& detail) {
  const ActivityData& run = detail.GetActivityData();
  const auto granted = run.Manager().GrantedRunStart();
  int64_t start = granted && *granted != std::numeric_limits<int64_t>::min() ? *granted : run.DurStartTime();
  // A race's places are offered again for each race of a run: there each race is a run of its own.
  if (const auto race = RaceStart(run.ActivityType)) start = *race;
  return fmt::format("{0}@{1}#{2}", run.ActivityId, start, detail.DetailId);
}

/// Every step that can be claimed now, of every open type, each with the end of its run; the types that are open; and
/// the runs under way, each with its start. For the ledger, which checks that what was reached is paid.
void AddOffers(Json& entry) {
  Json offered = Json::object(), running = Json::object(), open = Json::array();
  for (const AActivityBase* manager : NewActivityManager::Instance().Managers()) {
    if (!manager->IsOpen()) continue;
    open.push_back(manager->GetActivityType());
    for (const auto& run : manager->ActivityDatas()) {
      if (!run->IsRunning()) continue;
      running[std::to_string(run->ActivityId)] = run->DurStartTime();
      for (const auto& detail : run->Details)
        if (detail->Status == RewardStatus::Claim) offered[StepOfRun(*detail)] = run->DurCloseTime();
    }
  }
  entry["offered"] = offered;
  entry["running"] = running;
  entry["open_types"] = open;
  // A race under way, by the start that its saved record holds.
  Json races = Json::object();
  for (const auto& [type, module] : {std::pair{NewActivityType::TYPE_DAILY_RANK, DailyRankActivityManager::ModuleKey},
                                     {NewActivityType::TYPE_WEEKEND_RANK, WeekendRankActivityManager::ModuleKey}}) {
    if (const auto start = RaceStart(type)) races[std::string(module)] = *start;
  }
  entry["races"] = races;
  const ButterFlyManager* butterflies = ButterFlyManager::Get();
  entry["butterfly_box"] = butterflies && butterflies->ButterFlyBoxInfo() != nullptr;
}

/// The steps that their runs' close grants by itself, reached now: each with the end of its run. A close that comes at
/// the next start grants while the next run is current, so such steps are told apart by these, not by their runs.
Json ReachedSteps() {
  Json reached = Json::object();
  for (const AActivityBase* manager : NewActivityManager::Instance().Managers()) {
    if (!manager->IsOpen() || manager->GetAutoRewardHandle() != AutoRewardHandle::AutoRewardClaim) continue;
    // The pass's close grants only the gifts of a bought pass: what a free player left is not granted by it.
    if (manager->GetActivityType() == NewActivityType::TYPE_TRAVEL_PASS) continue;
    for (const auto& run : manager->ActivityDatas()) {
      if (!run->IsRunning()) continue;
      for (const auto& detail : run->Details)
        if (detail->Status == RewardStatus::Claim) reached[StepOfRun(*detail)] = run->DurCloseTime();
    }
  }
  return reached;
}

void KeepJournal(Driver& driver, const Player& player, const std::string& file) {
  // What the activities granted since the last entry: an entry is written after its frame was saved.
  auto granted = std::make_shared<std::vector<std::string>>();
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, nullptr, [granted](const EventObj& event) {
    granted->push_back(StepOfRun(*event.Param1.As<ActivityDetail*>()));
  });
  driver.WatchFrames([&player, file, granted, last = std::make_shared<std::string>()] {
    if (!Word::GameEntry::Instance().IsRunning()) return;
    Json entry = Json::parse(player.State());
    entry["activity_clock"] = ActivityClock::Now();
    entry["granted"] = std::exchange(*granted, {});
    entry["reached"] = ReachedSteps();
    AddOffers(entry);
    // The first entry of each launch.
    if (last->empty()) entry["launch"] = true;
    entry["saved_words"] = DPlayData::Instance().TopLevelProgressAllWords();
    if (GameManager::Instance().GameStarted())
      entry["mode"] = std::string(NameOf(GameManager::Instance().CurGamePlayType()));
    // Only while a story level is in play: left, the story's saved words may be those of the item's level before.
    if (GameManager::Instance().GameStarted() && StoryPuzzleManager::IsStoryPuzzle()) {
      entry["story_item"] = StoryPuzzleManager::CurCollectItemId();
      entry["story_saved_words"] = StoryPuzzleManager::Instance().LevelCompleteWords();
    }
    const std::string state = JsonText(entry);
    if (std::exchange(*last, state) != state && !Paths::AppendLine(file, state)) Fail("cannot write " + file);
  });
}

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLAYTEST_UNDER_THREAD_SANITIZER
#endif
#endif

/// Under ThreadSanitizer the software GL driver draws on the calling thread alone (tools/sanitizers), many times
/// slower than on its own threads; there a script that takes pictures draws frames only when it saves them, for the
/// threads that such a run is for are the game's, and the release and AddressSanitizer runs compare every frame.
#ifdef PLAYTEST_UNDER_THREAD_SANITIZER
constexpr bool kDrawsEveryFrame = false;
#else
constexpr bool kDrawsEveryFrame = true;
#endif

int RunScript(Flags& flags, const std::vector<std::string>& command) {
  std::ifstream file(flags.script);
  std::setvbuf(stdin, nullptr, _IONBF, 0);  // What is not read yet must be there for the next process.
  std::istream& script = flags.script.empty() ? std::cin : file;
  std::string line;
  for (int i = 0; !flags.script.empty() && i < flags.linesDone; ++i) std::getline(script, line);

  // A script that takes pictures has each frame drawn in parts, as the real window draws it, from the launch on, so
  // that each picture holds what the parts left against a whole redraw.
  for (std::ifstream lines(flags.script); !flags.script.empty() && std::getline(lines, line);) {
    // "en: picture NAME" too.
    const std::string step = Text::Trim(line);
    const size_t colon = step.find(": ");
    if (Text::Trim(colon != step.npos && colon < 4 ? step.substr(colon + 1) : step).starts_with("picture "))
      flags.driver.drawsInParts = kDrawsEveryFrame || !flags.driver.shotsDir.empty();
  }
  line.clear();
  auto& driver = *new Driver(flags.driver);  // It hears the log until the process ends.
  Player player(driver, flags.seed);
  Run run{.driver = driver,
          .player = player,
          .language = flags.language.empty() ? "en" : flags.language,
          .relaunch =
              [&] {
                flags.deviceAheadMs = run.deviceAheadMs;
                Relaunch(command, flags, driver.Settings().size);
              },
          .deviceAheadMs = flags.deviceAheadMs};
  if (!flags.journal.empty()) KeepJournal(driver, player, flags.journal);
  Boot::Prepare(flags.driver.boot);
  int status = 0;
  try {
    while (std::getline(script, line)) {
      ++flags.linesDone;
      RunStep(run, line);
      std::fflush(stdout);
    }
    driver.CheckErrors();
  } catch (const std::exception& failure) {
    fmt::print(stderr, "playtest: line {}, \"{}\": {} (showing: {}; {})\n", flags.linesDone, line, failure.what(),
               Text::Join(ShownPanels(), ", "), Driver::DescribeTop());
    status = 1;
  }
  Boot::Shutdown();
  run.server.reset();
  std::error_code ignored;
  if (flags.ownsDataDir) std::filesystem::remove_all(flags.driver.boot.dataDir.parent_path(), ignored);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  CLI::App app("Plays the game without a window, by a script.", "playtest");
  Declare(app, flags);
  try {
    app.parse(argc, argv);
    if (flags.listPanels) {
      fmt::print("{}\n", Text::Join(PanelType::Names(), "\n"));
      return 0;
    }
    SetUpDevice(flags);
    return RunScript(flags, {argv, argv + argc});
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "playtest: {}\n", failure.what());
    return 2;
  }
}
