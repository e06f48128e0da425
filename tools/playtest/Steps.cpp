/*
 * Runs a playtest script one line at a time: RunStep splits a line into a name and Arguments,
 * finds the name in kSteps, launches the game if the step needs it, and calls the step's function.
 * Steps act through the Run they are given, which holds the driver, the player, the development
 * server and the device's clock offset. Arguments is consumed from left to right, so the order of
 * reads is the syntax of a step, and text left over fails the line. Conditions for "expect" are
 * parsed once into closures, which are then asked again until they hold or patience runs out.
 */
#include "playtest/Steps.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/StoryItemLockUI.h"

#include <climits>
#include <limits>
#include <random>

#include "activities/core/ActivityTypes.h"
#include "activities/core/NewActivityManager.h"
#include "activities/pass/DTravelPass.h"
#include "config/ConfigTranslate.h"
#include "config/GameConfigManager.h"
#include "config/GameSettingManager.h"
#include "config/tables/ActivityTables.h"
#include "config/tables/Container.h"
#include "config/topics/QvConfigManager.h"
#include "economy/bag/BagManager.h"
#include "economy/recommend/DRecommendPack.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Window.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Sql.h"
#include "platform/Text.h"
#include "playtest/Rewards.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/ConfigTopic.h"
#include "puzzle/model/LetterDataBase.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/play/GamePlayHelp.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "standins/StandInLog.h"
#include "standins/ads/MediationStandIn.h"
#include "ui/panel/UIManager.h"

namespace playtest {
namespace {

/// How long an `expect` gives the game to get there.
constexpr Seconds kExpectPatience = 30s;

/// What follows a step's name.
class Arguments {
 public:
  // The text is trimmed here and again after each word, so rest_ never starts with a blank and
  // IsEmpty means that nothing is left to read.
  explicit Arguments(std::string text) : rest_(Text::Trim(text)) {}

  bool IsEmpty() const { return rest_.empty(); }
  // Takes all that is left and leaves rest_ empty, which is how a step with free text passes the
  // check for leftovers in RunStep.
  std::string Rest() {
    if (rest_.empty()) Fail("an argument is missing");
    return std::exchange(rest_, {});
  }
  // Takes everything through Rest, which also brings its failure on a missing argument, then puts
  // back what follows the first space. From "shows  coin 50" it returns "shows" and keeps "coin
  // 50". Without a space, find gives npos and min turns that into the full length, so the whole
  // text is the word.
  std::string Word() {
    const std::string all = Rest();
    const size_t end = std::min(all.find(' '), all.size());
    rest_ = Text::Trim(all.substr(end));
    return all.substr(0, end);
  }
  int Number() {
    const std::string word = Word();
    const auto number = Text::ParseInt(word);
    // The number is dereferenced below, so this relies on Fail not returning.
    if (!number) Fail(word + " is not a number");
    return *number;
  }
  /// Two numbers: a pixel of the window, as a point of the world.
  Vec2 Point() {
    // Two declarators in one statement are initialised in order, so x is read before y. As two
    // arguments of one function call the order would be open.
    const auto x = static_cast<float>(Number()), y = static_cast<float>(Number());
    return Screen::WorldToWindow().Inverse().Point({x, y});
  }
  /// "250ms", "2s", "5m", "3h" or "1d".
  std::chrono::milliseconds Duration() {
    // "ms" has to stand before "s" and "m": units are tried in this order, and "250ms" also ends
    // with "s". "2s" fails the first and matches the second, giving 2 * 1000 = 2000 ms; "5m" gives
    // 5 * 60000 = 300000 ms.
    constexpr std::pair<std::string_view, double> kUnits[] = {
        {"ms", 1}, {"s", 1e3}, {"m", 6e4}, {"h", 36e5}, {"d", 864e5}};
    const std::string word = Word();
    for (const auto& [unit, milliseconds] : kUnits) {
      const auto count =
          word.ends_with(unit) ? Text::ParseDouble(word.substr(0, word.size() - unit.size())) : std::nullopt;
      // A number that does not parse, or a negative one, lets the loop go on to the next unit and
      // at last to the failure below. Fractions are allowed: "1.5s" is 1500 ms.
      if (count && *count >= 0) return std::chrono::milliseconds(std::llround(*count * milliseconds));
    }
    Fail(word + " is not a duration such as 2s or 3d");
  }
  // Looks the name up while the line is being read, so a misspelt panel fails at once instead of
  // after a wait for something that cannot show.
  const PanelType& Panel() {
    const std::string name = Word();
    const PanelType* type = PanelType::Find(name);
    if (!type) Fail("there is no panel called " + name);
    return *type;
  }

 private:
  std::string rest_;
};

using Condition = std::function<bool()>;

// Looks at each visible label by itself, so a text split over two labels is not found.
bool ShowsText(const std::string& part) {
  return std::ranges::any_of(Driver::Visible(), [&](const Placement& entry) {
    const auto* label = dynamic_cast<const Label*>(entry.node);
    return label && Text::Contains(label->PlainText(), part);
  });
}

/// The banner shows, and no button of the game reaches under it.
bool ShowsBannerClearOfControls() {
  const Node* banner = Driver::FindVisible("BannerAd");
  if (!banner) return false;
  const float top = banner->WorldRect().max.y;
  return std::ranges::none_of(Driver::Visible(), [&](const Placement& entry) {
    // The banner's own buttons are left out, since they lie below its top edge by nature and would
    // make the check fail each time.
    if (!dynamic_cast<const Button*>(entry.node) || entry.node->IsWithin(*banner)) return false;
    const Rect box = entry.node->WorldRect();
    // What counts is the lowest edge that can be seen, the higher of the button's bottom and its
    // clip's. With the banner's top at 100, a button from 80 to 140 clipped at 110 counts as 110
    // and passes; unclipped it counts as 80 and fails.
    return std::max(box.min.y, entry.clip.min.y) < top;
  });
}

/// The lines of a service's log that hold all of `parts`.
size_t CountServed(const std::string& service, const std::vector<std::string>& parts) {
  // The file is read afresh at each call, so a condition that polls this sees lines the server has
  // added since.
  const std::string log = Paths::ReadFile(Paths::DataDir() / "server" / (service + ".jsonl")).value_or("");
  return std::ranges::count_if(Text::Split(log, '\n', Text::Empty::Skip), [&](const std::string& line) {
    // The parts may stand anywhere in the line and in any order, but all in the same line.
    return std::ranges::all_of(parts, [&](const std::string& part) { return Text::Contains(line, part); });
  });
}

/// Whether devserver's backend holds `value` for `key` in an account. Its log names what was stored, not the values.
bool HoldsStored(const std::string& key, const std::string& value) {
  const auto file = Paths::DataDir() / "server" / "user_accounts.db";
  // Before the backend has made its database the answer is simply false, so that "expect stored"
  // can go on waiting for it.
  if (!std::filesystem::exists(file)) return false;
  SqlDatabase accounts(file);
  // The query does not name an account, so one account with the pair is enough. Key and value are
  // bound as parameters and may hold quotes.
  return !accounts.Query("SELECT 1 FROM stored WHERE key = ? AND value = ?", {key, value}).empty();
}

// Reads the condition's words now and returns a closure to be asked many times. The closure must
// therefore own copies of what it read: args is used up by then, whereas run may be held by
// reference as it outlives the step. Bad arguments fail here, before any waiting.
Condition ReadCondition(Run& run, Arguments& args) {
  const std::string kind = args.Word();
  // Negates whatever follows by reading it with the same function, so each kind below can be
  // denied without code of its own. Effects of reading, such as AllowError for "error", happen
  // under "no" as well.
  if (kind == "no") return std::not_fn(ReadCondition(run, args));
  if (kind == "panel") return [name = args.Panel().Name] { return IsShown(name); };
  if (kind == "text") return [part = args.Rest()] { return ShowsText(part); };
  // The id is translated at each check and not when read, so the text follows a change of language
  // during the wait.
  if (kind == "said") return [id = args.Word()] { return ShowsText(Tr(id)); };
  if (kind == "differs") {
    const std::string first = args.Word(), second = args.Word();
    return [&run, first, second] { return run.driver.Differ(first, second); };
  }
  if (kind == "file") {
    return [name = args.Rest()] {
      // Inside gives no path for a name it does not accept, and the condition is then false rather
      // than an error.
      const auto file = Paths::Inside(Paths::DataDir(), name);
      return file && std::filesystem::exists(*file);
    };
  }
  if (kind == "opened") {
    return [part = args.Rest()] {
      // The log of opened addresses is read again at each check, as the call may come while the
      // step is waiting.
      return std::ranges::any_of(StandInLog::Read("native", "open_url"),
                                 [&](const Json& call) { return Text::Contains(call.value("url", ""), part); });
    };
  }
  if (kind == "music") return SoundManager::IsBackgroundMusicAudible;
  if (kind == "control") return [name = args.Rest()] { return Driver::FindVisible(name) != nullptr; };
  if (kind == "shows" || kind == "reads") {
    // What one control says, such as a counter's count, where the same text may stand elsewhere on the screen: "shows"
    // finds a part of it, "reads" the whole, as a count must be read ("0" is part of "50" and of "100").
    const std::string name = args.Word(), text = args.Rest();
    // With a counter that says "50", "reads" wants exactly "50", while "shows" is content with
    // "0".
    const bool whole = kind == "reads";
    return [name, text, whole] {
      const Node* control = Driver::FindVisible(name);
      return control && std::ranges::any_of(Driver::Visible(), [&](const Placement& entry) {
               const auto* label = dynamic_cast<const Label*>(entry.node);
               // The control may itself be the label, or hold it at some depth; other labels on
               // the screen are passed over even when they say the same.
               if (!label || (label != control && !label->IsWithin(*control))) return false;
               const std::string said = label->PlainText();
               return whole ? said == text : Text::Contains(said, text);
             });
    };
  }
  if (kind == "order") {
    return [names = Text::Split(args.Rest(), ' ', Text::Empty::Skip)] {
      // Starts below every position so that the first control passes. After it each centre must
      // lie strictly to the right of the one before: -120, 0, 90 holds, but -120, 0, 0 does not. A
      // control that is not visible makes the whole order false.
      float left = -std::numeric_limits<float>::infinity();
      for (const std::string& name : names) {
        const Node* control = Driver::FindVisible(name);
        if (!control || control->WorldRect().Center().x <= left) return false;
        left = control->WorldRect().Center().x;
      }
      return true;
    };
  }
  if (kind == "tappable") return [name = args.Rest()] { return Driver::FindTappable(name) != nullptr; };
  if (kind == "banner") return ShowsBannerClearOfControls;
  if (kind == "level") return [level = args.Number()] { return DPlayData::Instance().TopLevel() == level; };
  if (kind == "state") return [&run, part = args.Rest()] { return Text::Contains(run.player.State(), part); };
  if (kind == "error") {
    const std::string part = args.Rest();
    // The error is allowed while the line is being read, before the wait starts, so that its
    // arrival during the wait is what the script asked for and not a failure of the run.
    run.driver.AllowError(part);
    return [&run, part] { return run.driver.HasLogged(part); };
  }
  if (kind == "errors") {
    // The number comes before the text because Rest takes all that remains. "errors 2 TEXT" holds
    // for counts of 0, 1 and 2, and no longer at 3.
    const int most = args.Number();
    const std::string part = args.Rest();
    run.driver.AllowError(part);
    return [&run, most, part] { return run.driver.CountLogged(part) <= static_cast<size_t>(most); };
  }
  if (kind == "item") {
    const int id = args.Number(), count = args.Number();
    // Asks for the exact number in the bag: with 5 held, "item ID 3" is false.
    return [=] { return BagManager::Instance().GetItemNum(id) == count; };
  }
  if (kind == "events") {
    const std::string name = args.Word();
    // The count is read as the closure is built, after the name above has been taken; std::ssize
    // makes the size signed, to compare with an int.
    return [&run, name, count = args.Number()] { return std::ssize(run.driver.Events(name)) == count; };
  }
  if (kind == "event" || kind == "served") {
    // The text is optional for both kinds, and IsEmpty has to be asked first because Rest fails
    // when nothing is left.
    const std::string name = args.Word(), part = args.IsEmpty() ? "" : args.Rest();
    const auto holdsPart = [part](const std::string& text) { return Text::Contains(text, part); };
    if (kind == "event")
      return [&run, name, holdsPart] { return std::ranges::any_of(run.driver.Events(name), holdsPart); };
    return [name, part] { return CountServed(name, {part}) > 0; };
  }
  if (kind == "stored") {
    const std::string key = args.Word(), value = args.Rest();
    return [key, value] { return HoldsStored(key, value); };
  }
  if (kind == "each") {
    const std::string event = args.Word(), service = args.Word();
    return [&run, event, service, parts = Text::Split(args.Rest(), ' ', Text::Empty::Skip)] {
      const size_t logged = run.driver.Events(event).size();
      // Without the first test the condition would hold before anything had happened, as 0 events
      // equal 0 lines. With 3 events it holds at exactly 3 matching lines: fewer means one was not
      // served yet, more that one was served twice.
      return logged > 0 && CountServed(service, parts) == logged;
    };
  }
  // Reached when no kind matched; "no" comes here too for an unknown word after it, through the
  // recursion.
  Fail("cannot expect \"" + kind + '"');
}

// The condition is built before WaitUntil is called, so the patience covers only the checks. Words
// left over after the condition are reported by RunStep, once this has returned.
void Expect(Run& run, Arguments& args) {
  if (!run.driver.WaitUntil(ReadCondition(run, args), kExpectPatience)) Fail("not so");
}

void Tap(Run& run, Arguments& args) {
  const std::string name = args.Rest();
  Node* control = nullptr;
  // The assignment inside the condition is meant: it keeps the node found by the last check, and a
  // null result means waiting on.
  if (!run.driver.WaitUntil([&] { return control = Driver::FindTappable(name); })) {
    // The wait was for a control that can be tapped. One that is visible all the same must be
    // covered or disabled, which tells the script's writer where to look.
    Fail(Driver::FindVisible(name) ? "it is covered or disabled" : "it is not on the screen");
  }
  run.driver.Tap(*control);
}

/// The file that `cases` names, or one that holds it when it is JSON.
Paths::Path CasesFile(const std::string& cases) {
  // Text that starts with a brace is taken for JSON and written to one fixed file, so a later call
  // with JSON overwrites what an earlier one wrote.
  if (!cases.starts_with('{')) return cases;
  const auto file = Paths::DataDir() / "cases.json";
  Paths::WriteFile(file, cases);
  return file;
}

void Server(Run& run, Arguments& args) {
  const std::string command = args.Word();
  if (command == "start") {
    const Paths::Path cases = CasesFile(args.IsEmpty() ? "" : args.Rest());
    // The old server goes before the new one is made. With the assignment alone the new one would
    // be constructed while the old still ran, both on the same data folder.
    run.server.reset();
    // The server's clock is shifted against the device's, so that it keeps the true time: with the
    // device 3600000 ms ahead the shift is -3600000. Thus a server started after a "clock" step
    // agrees with one that was running during it.
    run.server = std::make_unique<devserver::DevServer>(devserver::Options{
        .dataDir = Paths::DataDir() / "server", .casesFile = cases, .clockShiftMs = -run.deviceAheadMs});
    // The address is asked of the new server after each start, so the game is not left with that
    // of the one before.
    AppSettings::SetServer(run.server->Url());
  } else if (command == "stop") {
    run.server.reset();
  } else if (command == "fail" && run.server) {
    const std::string service = args.Word(), how = args.Word();
    // The driver is told before the service starts to hang, as requests without an answer are
    // expected from then on.
    if (how == "hang") run.driver.ExpectHangingRequests();
    run.server->Fail(service, how);
  } else if (command == "mend" && run.server) {
    run.server->Fail(args.Word(), "");
  } else {
    // "fail" and "mend" end here too while no server runs, since their branches ask for one.
    Fail("use start or stop, or once it is started fail or mend");
  }
}

void Ads(Run&, Arguments& args) {
  auto& mediation = MediationStandIn::Get();
  // Every command has a target, so both words are read before the command is known; the branches
  // read only the value that follows.
  const std::string command = args.Word(), target = args.Word();
  if (command == "ecpm") return mediation.SetEcpm(target, args.Number());
  if (command == "network") return mediation.SetNetwork(target, args.Rest());
  if (command != "fail") Fail("use fail, ecpm or network");
  const auto fault = ParseEnum<AdFault>(args.Word());
  if (!fault) Fail("there is no such way to fail");
  // Set last, after both the command and the kind of fault have been recognised, so a misspelt
  // line changes nothing.
  mediation.SetFault(target, *fault);
}

void Cases(Run& run, Arguments& args) { run.driver.Setup().casesFile = CasesFile(args.Rest()); }

void Pref(Run& run, Arguments& args) {
  // A value that the game keeps for each language names it as {language}: the one played.
  const std::string key = Text::Replace(args.Word(), "{language}", run.language), value = args.Rest();
  const auto number = Text::ParseInt(value);
  // A value that parses as a number is stored as an integer, anything else as a string without its
  // surrounding single quotes. So 5 is stored as the number, and '5', which does not parse, as the
  // text "5". The two go through different setters, so a script must pick the one that the game
  // reads.
  number ? Prefs::SetInt(key, *number) : Prefs::SetString(key, Text::Trim(value, "'"));
}

/// Makes the shipped assets, for this run, a copy of them in the data folder with one file damaged: empty, cut to half
/// its length, filled with noise or missing. The copy links to all the other files.
void DamageAsset(Run& run, Arguments& args) {
  namespace fs = std::filesystem;
  run.driver.Setup();
  const std::string file = args.Word(), how = args.Word();
  const auto shipped = Paths::Inside(Paths::AssetDir(), file);
  // Read from the shipped file before anything is built. Damage is done to these bytes in memory
  // and written only into the copy.
  const auto bytes = shipped ? Paths::ReadFile(*shipped) : std::nullopt;
  if (!bytes) Fail("there is no asset " + file);
  const fs::path copy = Paths::DataDir() / "damaged-assets";
  // After a first damage the asset folder is the copy itself. Going on would let remove_all below
  // delete the very files that the loop is to link to.
  if (Paths::AssetDir() == copy) Fail("one asset can be damaged in a run");
  std::error_code error;
  // Clears what an earlier run left. remove_all deletes links without following them, so the
  // shipped files behind them stay.
  fs::remove_all(copy, error);
  fs::path from = Paths::AssetDir(), to = copy;
  // Normalised so that each part names an entry of its folder: "a/./b" becomes "a/b". A part "."
  // would match no entry below.
  const fs::path relative = fs::path(file).lexically_normal();
  // Makes real folders only along the path to the damaged file and links everything beside it. For
  // "a/b.bytes" the first turn creates the copy and links all but "a"; the second creates "a" in
  // it and links all but "b.bytes". Afterwards `to` is the place for the damaged file, reached
  // through no link, so writing there leaves the shipped one alone.
  for (const fs::path& part : relative) {
    fs::create_directories(to, error);
    for (const auto& entry : fs::directory_iterator(from, error)) {
      if (entry.path().filename() != part)
        fs::create_directory_symlink(entry.path(), to / entry.path().filename(), error);
    }
    from /= part;
    to /= part;
  }
  std::string damaged;
  if (how == "cut") {
    // Half in whole bytes, rounded down: 1001 bytes become 500.
    damaged = bytes->substr(0, bytes->size() / 2);
  } else if (how == "noise") {
    // The seed is fixed, so the same file gets the same noise in each run and a failure can be
    // repeated. The length stays that of the original.
    std::mt19937 noise(1);
    damaged.resize(bytes->size());
    for (char& byte : damaged) byte = static_cast<char>(noise());
  } else if (how != "empty" && how != "missing") {
    Fail("an asset is damaged as empty, cut, noise or missing");
  }
  // For "empty" the string is still untouched, and a file of no bytes is written. For "missing"
  // nothing is written, and the gap left by the loop is the damage.
  if (how != "missing" && !Paths::WriteFile(to, damaged)) Fail("cannot write " + to.string());
  // Switched last, so a step that failed on the way has not moved the game to a half-made copy.
  Paths::SetAssetDir(copy);
}

void Setting(Run&, Arguments& args) {
  const std::string name = args.Word();
  // The value must be valid JSON, so a text needs its double quotes, while numbers and true or
  // false stand bare.
  const auto value = ParseJson(args.Rest());
  if (!value) Fail("the value is not JSON");
  AppSettings::Set(name, *value);
}

/// Whether a step of a run under way of that activity type can be claimed.
bool CanClaimStepOf(int type) {
  // Several managers and several runs may have the same type; one step with the status Claim in
  // any running one of them is enough.
  for (const AActivityBase* manager : NewActivityManager::Instance().Managers()) {
    if (manager->GetActivityType() != type || !manager->IsOpen()) continue;
    for (const auto& run : manager->ActivityDatas()) {
      if (!run->IsRunning()) continue;
      for (const auto& detail : run->Details)
        if (detail->Status == RewardStatus::Claim) return true;
    }
  }
  return false;
}

/// The number of levels won that a step of an activity takes depends on the language's words.
void Reach(Run& run, Arguments& args) {
  const int type = args.Number();
  constexpr int kMostLevels = 30;
  // Asks before playing, so a step that can already be claimed costs no level. The question is
  // asked once more after the 30th win, and only then does the step fail.
  for (int won = 0; !CanClaimStepOf(type); ++won) {
    if (won == kMostLevels) Fail(fmt::format("{} levels reach no step of the activity {}", kMostLevels, type));
    run.player.Play(1);
  }
}

void Size(Run& run, Arguments& args) {
  const auto size = Window::ParseSize(args.Word());
  if (!size) Fail("a size looks like 750x1334");
  // Before the launch the size belongs to the set-up that the launch will use; afterwards the
  // living window has to be resized.
  if (!run.driver.IsLaunched()) {
    run.driver.Setup().size = *size;
    return;
  }
  run.driver.Resize(*size);
}

// Focus and pause are changed together, and one frame is run so that the game takes notice before
// the script's next step.
void SetBackground(Run& run, bool background) {
  Engine::SetFocused(!background);
  Engine::SetPaused(background);
  run.driver.Frame();
}

void Skip(Run& run, Arguments& args) {
  // Remembered so that "skip" in a script that has already gone to the background leaves it there,
  // instead of bringing the game back.
  const bool wasPaused = Engine::IsPaused();
  SetBackground(run, true);
  // The clock moves between the two changes, so the game meets the whole time at once on its
  // return rather than as played frames.
  Clock::Advance(args.Duration());
  SetBackground(run, wasPaused);
}

/// A player who got this far has been made the offers of the earlier levels.
void PassOffersBefore(int level) {
  auto& shop = DShop::Instance();
  const auto& remote = QvConfigManager::Instance();
  const int retainLevel = remote.GetTopicShopPackPopLevel();
  // These marks are only ever set, not taken back: a later "level" with a lower number leaves them
  // as they are.
  if (level > retainLevel) shop.SetIsRetainPackShowed(true);
  if (level > retainLevel + remote.GetTopicShopPack1UIShowAfterLevels()) shop.SetIsLimitTimePackShowed(true);
  if (level > GameSettingManager::Instance().GetSubscriptionStartLevel()) shop.SetIapSubscriptionOpened(true);
  // The interval is tested because it divides below, and zero would be undefined. The test on the
  // level keeps the dividend from being negative.
  const int interval = remote.GetTopicRecommendPackInterval();
  if (level > retainLevel && interval > 0)
    DRecommendPack::Instance().SetLastPopupLevelInGame(level - 1 - (level - 1 - retainLevel) % interval);
}

/// A player past the first levels has been shown the decoration story's first place, and its button after a win.
void PassStoryIntroBefore(int level) {
  const StoryScene* scene = DecorationManager::Instance().CurrentScene();
  // Without a current scene there is no id to save the step under, so it is left out.
  if (level > 1 && scene)
    DStoryLocal::SaveSceneGudieStep(FixtureType::Decoration, StorySceneGudieStep::FirstLoginGuide, scene->Id());
  if (level > 2) DStoryLocal::SaveSceneGudieStep(FixtureType::Decoration, StorySceneGudieStep::FirstPassGuide, 0);
}

/// A player past the level that opens the travel pass has been pointed at its entry.
void PassPassGuideBefore(int level) {
  const auto* pass = DataActivity_Type_List::Get(NewActivityType::TYPE_TRAVEL_PASS);
  // Strictly past the opening level: if that is 10, a player set to 10 still gets the guide, and
  // one set to 11 does not.
  if (pass && level > pass->top_level) DTravelPass::Instance().SetCanShowEntryForceGuide(false);
}

void SetLevel(Run&, Arguments& args) {
  const int level = args.Number();
  // The move comes first, since it can fail for a level that does not exist; the play data is then
  // reset and the marks set for a level known to be valid.
  if (!DPlayData::Instance().MoveToLevel(level)) Fail("there is no such level");
  GamePlayHelp::ResetMainPlayLevelData();
  PassOffersBefore(level);
  PassStoryIntroBefore(level);
  PassPassGuideBefore(level);
}

// Copies the pack from the assets' "remote" folder into the cache under the same name. Since the
// file is read first, a language without a pack fails and writes nothing.
void InstallLanguagePack(const std::string& key) {
  const std::string file = ContainerAddress::OfLanguage(key, /*isLocal=*/false) + ".bytes";
  const auto pack = Paths::ReadFile(Paths::AssetDir() / "remote" / file);
  if (!pack || !Paths::WriteFile(Assets::CacheDir() / file, *pack)) Fail("there are no levels for " + key);
}

void SetLanguage(Run& run, Arguments& args) {
  std::string key = args.Word();
  // English stands for the language of the run, so a script written with it can be run in others.
  // This comes before the questions below, which must be asked of the language really used.
  if (key == LanguageKeys::English) key = run.language;
  const bool isLocal = MultiLanguageManager::IsLocalCrossData(key);
  if (!isLocal) InstallLanguagePack(key);
  // Before the launch it is enough to store the key as the default language. After it the levels
  // have to be loaded too.
  if (!run.driver.IsLaunched()) return Prefs::SetString(std::string(MultiLanguageManager::DEFAULT_LANGUAGE_KEY), key);
  run.player.PassLaunchScreen();
  // The levels are loaded before the language is changed, so a failure stops the step with the old
  // language still chosen.
  if (!GameConfigManager::Instance().LoadCrossData(key, isLocal)) Fail("its levels did not load");
  MultiLanguageManager::Instance().ChangeLanguage(key);
}

/// As if butterfly ID had settled on the first letter of the next level's first answer when the level began; the
/// butterflies take it for theirs when FuncButterFly_LastButterFlyLevel named that level at the launch.
void PlaceButterFly(Run& run, Arguments& args) {
  run.player.PassLaunchScreen();
  const int id = args.Number(), level = DPlayData::Instance().TopLevel();
  // The first entry of the grid's coordinates is the answer used, and its elements 1 and 2 are
  // read as numbers below, hence the demand for at least three.
  const auto record = ConfigTopic::GetLevelDataByLevel(level);
  if (!record || record->grid.coordinates.empty() || record->grid.coordinates.front().size() < 3)
    Fail(fmt::format("level {} has no answer", level));
  const auto& first = record->grid.coordinates.front();
  const int cell = LetterIdAt(Text::ParseInt(first[1]).value_or(0), Text::ParseInt(first[2]).value_or(0));
  // Saved as a JSON array of one text, the cell and the butterfly joined by an underscore: cell 12
  // and ID 3 give ["12_3"].
  Prefs::SetString("FuncButterFly_LastButterFlyInfo", JsonText(Json::array({fmt::format("{}_{}", cell, id)})));
}

void EnterLevel(Run& run, Arguments& args) {
  run.player.PassLaunchScreen();
  // Normal unless the argument says otherwise. A story level needs its item selected and its mini
  // game entered first, and only then is the game started with the type Story.
  auto type = GamePlayType::Normal;
  if (!args.IsEmpty()) {
    if (args.Word() != "story") Fail("enter takes nothing or story ITEM");
    // As the fix list does for an item that waits for its story levels.
    const int id = args.Number();
    StoryItem* item = DecorationManager::Instance().GetItem(id);
    if (!item) Fail(fmt::format("there is no story item {}", id));
    DecorationManager::Instance().SelectItem(item);
    StoryPuzzleManager::Instance().EnterStoryItemMiniGame(id);
    type = GamePlayType::Story;
  }
  if (!GameManager::Instance().OnGameStart(type)) Fail("the level did not start");
}

/// The pop-up of an item that waits for its price, opened as the decoration would open it; its play button starts
/// the next level.
void ShowItemLock(Run& run, Arguments& args) {
  run.player.PassLaunchScreen();
  const int id = args.Number();
  StoryItem* item = DecorationManager::Instance().GetItem(id);
  if (!item) Fail(fmt::format("there is no story item {}", id));
  // Captures nothing, so it may be called by the panel long after this step has returned.
  const auto play = [] { GameManager::Instance().OnGameStart(GamePlayType::Normal); };
  const StoryItemLockUIArgs lock{.item = item, .onToPlay = play};
  UI().ShowPanel<StoryItemLockUI>(StoryItemLockUI::Data{lock});
}

void Picture(Run& run, Arguments& args) {
  // Without an underscore find gives npos, and the whole name is taken as the panel's. A name that
  // is no panel skips both checks on showing and just takes the screen.
  const std::string name = args.Word();
  // WeekendCollectTip_rio is a picture of the panel WeekendCollectTip.
  const std::string panel = name.substr(0, name.find('_'));
  if (PanelType::Find(panel) && !run.driver.WaitUntil([&] { return IsShown(panel); })) Fail("it did not show");
  args.IsEmpty() ? run.driver.Settle() : run.driver.Wait(args.Duration());
  // Asked a second time because a panel may close by itself while the animations settle or the
  // time runs; the picture would then show something else.
  if (PanelType::Find(panel) && !IsShown(panel)) Fail("it has gone again");
  run.driver.Picture(name);
  run.driver.CheckLabels();
}

// One row of the table below. `run` is a plain function pointer, so a lambda put there cannot
// capture and gets all it needs from Run and Arguments. `needsGame` is true unless a row ends with
// false, which is for steps that may come before the launch.
struct Step {
  std::string_view name, arguments, help;
  void (*run)(Run&, Arguments&);
  bool needsGame = true;
};

// clang-format off
const Step kSteps[] = {
    {"begin", "", "from launch to the home page", [](Run& run, Arguments&) { run.player.Begin(); }},
    {"play", "N", "wins N levels", [](Run& run, Arguments& args) { run.player.Play(args.Number()); }},
    {"reach", "TYPE", "wins levels until a step of the activity of that type (501 for collect letters) can be claimed", Reach},
    {"home", "", "returns to the home page", [](Run& run, Arguments&) { run.player.GoHome(); }},
    {"leave", "", "leaves a level by its way back, doing what a guide or a pop-up on the way asks", [](Run& run, Arguments&) { run.player.Leave(); }},
    {"follow", "", "does what a guide asks, or takes the way on from a pop-up", [](Run& run, Arguments&) { run.player.Follow(); }},
    {"trace", "WORD", "drags over the wheel's letters; in place of a WORD in capitals, whatever the language:\n"
                      "      answer (the next missing one), longest (the longest missing one), part (the next without its last\n"
                      "      letter), butterfly (an answer through a butterfly), bonus or wrong",
     [](Run& run, Arguments& args) { run.player.Trace(args.Word()); }},
    {"solve", "[N]", "traces the level's missing words, or N of them", [](Run& run, Arguments& args) { run.player.Solve(args.IsEmpty() ? INT_MAX : args.Number()); }},
    {"hold", "WORD", "the same without lifting the finger", [](Run& run, Arguments& args) { run.player.Hold(args.Word()); }},
    {"release", "", "lifts it", [](Run& run, Arguments&) { run.driver.Release(); }},
    {"monkey", "N", "N random inputs", [](Run& run, Arguments& args) { run.player.Monkey(args.Number()); }},
    {"tap", "NAME", "taps a control, by name or text", Tap},
    {"click", "X Y", "taps a pixel", [](Run& run, Arguments& args) { run.driver.Tap(args.Point()); }},
    {"drag", "X Y X Y", "drags between two pixels", [](Run& run, Arguments& args) { run.driver.Drag({args.Point(), args.Point()}, 12); }},
    {"back", "", "presses the back key", [](Run& run, Arguments&) { run.driver.Back(); }},
    {"cross", "", "taps the cross of a panel that shows one, if any", [](Run& run, Arguments&) {
       // A single look without waiting, and no failure when there is no cross, so a script can use
       // it where a panel may or may not have one.
       if (Node* cross = Driver::FindTappable("close")) run.driver.Tap(*cross);
     }},
    {"type", "TEXT", "types; \\b erases a character", [](Run& run, Arguments& args) {
       // A script line holds a backslash and a "b" as two characters; they are turned into the one
       // control character for backspace.
       Input::OnText()(Text::Replace(args.Rest(), "\\b", "\b"));
     }},
    {"wait", "TIME", "runs frames", [](Run& run, Arguments& args) { run.driver.Wait(args.Duration()); }},
    {"settle", "", "runs until animations have ended", [](Run& run, Arguments&) { run.driver.Settle(); }},
    {"await", "PANEL", "runs until the panel shows", [](Run& run, Arguments& args) {
       // The name is looked up once, as the closure is made, so an unknown panel fails before the
       // wait.
       if (!run.driver.WaitUntil([name = args.Panel().Name] { return IsShown(name); })) Fail("it did not show");
     }},
    {"skip", "TIME", "moves the clock while in the background", Skip},
    {"clock", "back|on TIME", "sets the device's clock, as its owner may, while the game runs; servers keep the time",
     [](Run& run, Arguments& args) {
       const bool back = args.Word() == "back";
       const int64_t shift = args.Duration().count();
       // The new time is counted from the present one, so several "clock" steps add up.
       Clock::StartStepped(Clock::UnixMs() + (back ? -shift : shift));
       run.deviceAheadMs += back ? -shift : shift;
       // Moves the server the other way by the whole offset. After "on 1h" and "back 3h" the
       // device is 2 hours behind, -7200000 ms, and the server's shift is +7200000.
       if (run.server) run.server->SetClockShift(-run.deviceAheadMs);
     }},
    {"background", "", "minimises", [](Run& run, Arguments&) { SetBackground(run, true); }},
    {"foreground", "", "comes back", [](Run& run, Arguments&) { SetBackground(run, false); }},
    {"network", "on|off", "", [](Run&, Arguments& args) { Network::SetReachable(args.Word() != "off"); }, false},
    {"restart", "", "quits and launches again", [](Run& run, Arguments&) { Boot::Shutdown(); run.relaunch(); }},
    {"kill", "", "dies and launches again", [](Run& run, Arguments&) { run.relaunch(); }},
    {"die", "", "ends the script as a kill would, with success", [](Run&, Arguments&) { std::_Exit(0); }},
    {"expect", "[no] WHAT", "panel P, text T, said ID (the text of that id, in the language), control NAME,\n"
                            "      shows NAME TEXT (that control or a label within it says TEXT), reads NAME TEXT (says\n"
                            "      all of TEXT and no more, as a count is read),\n"
                            "      order NAME... (those controls stand from left to right), tappable NAME, level N, item ID N,\n"
                            "      state TEXT, file NAME, differs NAME NAME (two screens remembered), opened TEXT (an address\n"
                            "      handed to the system), music, event NAME [TEXT],\n"
                            "      events NAME N, served SERVICE [TEXT], stored KEY VALUE, banner, error TEXT,\n"
                            "      errors N TEXT (no more than N logged errors hold TEXT),\n"
                            "      each EVENT SERVICE TEXT... (one served line with all the texts for each such event of this run)", Expect},
    {"allow", "TEXT", "accepts logged errors that hold it, or any for *", [](Run& run, Arguments& args) { run.driver.AllowError(args.Rest()); }, false},
    {"tree", "", "prints the visible controls", [](Run& run, Arguments&) { run.driver.PrintTree(); }},
    {"shot", "FILE", "saves a PNG", [](Run& run, Arguments& args) { run.driver.Shot(args.Rest()); }},
    {"remember", "NAME", "keeps the screen as it is, for expect differs", [](Run& run, Arguments& args) { run.driver.Remember(args.Word()); }},
    {"picture", "NAME [TIME]", "waits for the panel NAME (or NAME up to its _), if it is one, and for calm or TIME; --shots then gets NAME.png", Picture},
    {"state", "", "prints one line of JSON", [](Run& run, Arguments&) { fmt::print("{}\n", run.player.State()); }},
    {"open", "PANEL [TEXT]", "set-up: opens a panel directly", [](Run& run, Arguments& args) {
       run.player.PassLaunchScreen();
       // The panel is read before the text, which is optional and passed to the panel as its data.
       const auto panel = args.Panel().Id;
       UI().ShowPanel(panel, args.IsEmpty() ? PanelData() : PanelData(args.Rest()));
     }},
    {"present", "PANEL ID|N...", "set-up: shows rewards on a panel; a box pop-up takes its gift's id", [](Run& run, Arguments& args) {
       run.player.PassLaunchScreen();
       const std::string panel = args.Word();
       // The first reward is read unconditionally, so a line without one fails here and the list
       // is never empty, as PresentRewards needs where it takes the first.
       std::vector<Hint> rewards{Hint::Parse(args.Word())};
       while (!args.IsEmpty()) rewards.push_back(Hint::Parse(args.Word()));
       if (!PresentRewards(panel, rewards)) Fail(panel + " presents no rewards");
     }},
    {"level", "N", "set-up: makes N the level to play next", SetLevel},
    {"butterfly", "ID", "set-up: puts that butterfly on the next level's first answer", PlaceButterFly},
    {"lock", "ITEM", "set-up: shows the pop-up of a story item that waits for its price", ShowItemLock},
    {"enter", "[story ITEM]", "set-up: starts that level, or the story level of an item, directly", EnterLevel},
    {"give", "ID N", "set-up: grants an item, or takes it for a negative N", [](Run&, Arguments& args) {
       const int id = args.Number(), count = args.Number();
       auto& bag = BagManager::Instance();
       if (count >= 0) return bag.AddItem(id, count, true);
       // Takes no more than there is: with 3 in the bag, "give ID -5" costs 3. The count is
       // negated because CostItem is given the amount to take.
       bag.CostItem(id, std::min(-count, bag.GetItemNum(id)), true, true);
     }},
    {"cases", "FILE|JSON", "before launch: puts remote values in force", Cases, false},
    {"ads", "fail|ecpm|network TARGET VALUE", "steers the test ads of a unit id, banner, interstitial, rewarded or all;\n"
            "      they fail by no-fill, network-error, timeout, load-failed, hang (so can the target start),\n"
            "      display-failed, late-reward, invalid-reward or none", Ads, false},
    {"pref", "KEY VALUE", "stores a setting, {language} in its KEY being the language played; 'quote' a number that is text", Pref, false},
    {"language", "KEY", "set-up: makes it the chosen language, before or after the launch", SetLanguage, false},
    {"locale", "NAME", "before launch: the device's locale, such as de_DE", [](Run& run, Arguments& args) { run.driver.Setup().locale = args.Word(); }, false},
    {"setting", "NAME JSON", "replaces one of the hosts, keys and time-outs", Setting, false},
    {"asset", "FILE empty|cut|noise|missing", "before launch: damages a shipped file, for this run", DamageAsset, false},
    {"size", "WxH", "the screen's size: before launch the device's, after it a resized window", Size, false},
    {"seed", "N", "seeds all chance from here on, as --seed does at the start", [](Run&, Arguments& args) { Random::Seed(args.Number()); }, false},
    {"server", "start [FILE|JSON]|stop|fail SERVICE HOW|mend SERVICE", "runs a development server", Server, false},
};
// clang-format on

}  // namespace

// Order matters here: blank lines, comments and lines for other languages return before the table
// is searched or the game launched, so they cost nothing and their text is not checked.
void RunStep(Run& run, const std::string& line) {
  Arguments args(line);
  if (args.IsEmpty()) return;
  std::string name = args.Word();
  if (name.starts_with('#')) return;
  // A word or a text of one language: "en: trace STARE" beside "ru: trace СЛИВА".
  if (name.ends_with(':')) {
    // The word must equal the run's language with its colon. In a run in "ru", "en: trace STARE"
    // is dropped, while "ru: tap X" goes on with "tap" as the name.
    if (name != run.language + ':') return;
    name = args.Word();
  }
  // Names must match in full, including case; there are no abbreviations.
  const auto step = std::ranges::find(kSteps, name, &Step::name);
  if (step == std::end(kSteps)) Fail("there is no such step");
  // Comes before the step's function, so that a script may start with any step, and those with
  // needsGame false can still prepare the launch.
  if (step->needsGame) run.driver.LaunchOnce();
  step->run(run, args);
  // The step has already run by now. This catches a surplus argument, such as the 3 in "play 2 3",
  // after two levels have been won.
  if (!args.IsEmpty()) Fail("unexpected \"" + args.Rest() + '"');
}

// Built from the same table that RunStep searches, so a new row appears in the help by itself.
// Name and arguments are padded to 18 characters; longer ones push their help text to the right.
std::string StepHelp() {
  std::string help = "Steps:\n";
  for (const Step& step : kSteps)
    help += fmt::format("  {:<18} {}\n", fmt::format("{} {}", step.name, step.arguments), step.help);
  return help;
}

}  // namespace playtest
