/*
 * Plays the rivals in a race: each robot gains progress by playing imaginary levels on a timer.
 * Both kinds send a due level through TryExecute, which checks rest and finish, lets the handler
 * for the race's kind add progress, and moves on to the next level. The step robot plays at a
 * fixed interval, while the purse robot queues levels as the player completes them and keeps to a
 * share of the player's pace. Going online first makes up for levels due while offline and then
 * starts the timer. The state is written to JSON, and LoadRankRobot rebuilds the right kind from
 * it.
 */
#include "activities/race/RankRobot.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "activities/core/ActivityClock.h"
#include "activities/golden/GoldenLetterManager.h"
#include "activities/race/RankUtil.h"
#include "config/tables/LevelTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "puzzle/assist/LetterSpeltComboManager.h"
#include "puzzle/model/ConfigTopic.h"
#include "puzzle/model/GamePlayType.h"
#include "save/DPlayData.h"

using platform::Json;

namespace RobotLogger {
void Log(std::string_view text) { Logging::Debug(fmt::format("Robot: {0}", text)); }
}  // namespace RobotLogger

namespace {

// The level whose counts stand in for a level that has no usable grid.
constexpr int kFallbackLevel = 1000;

/// The grid that a robot's level counts: the difficulty-3 variant when the level has one, else its plain record.
std::optional<CrossdataGrid> LevelGrid(int level, bool& hasVariant) {
  const std::string bank = GameLevelData::MainPlayQuestionCfg();
  hasVariant = false;
  if (const auto* complex = DataCrossdatacomplex::Get(bank + "_complex", level)) {
    if (auto found = complex->complexes.find(3); found != complex->complexes.end()) {
      hasVariant = true;
      return found->second;
    }
  }
  if (const auto* plain = DataCrossdata::Get(bank, level)) return plain->grid;
  return std::nullopt;
}

int WordsOf(int level) {
  bool hasVariant = false;
  const auto grid = LevelGrid(level, hasVariant);
  return grid ? static_cast<int>(grid->coordinates.size()) : 0;
}

// The first item of each coordinates entry is taken as the word, and its length is counted in
// UTF-16 units. Empty entries are skipped, and a missing grid gives 0.
int LettersOf(int level) {
  bool hasVariant = false;
  const auto grid = LevelGrid(level, hasVariant);
  int letters = 0;
  if (grid)
    for (const auto& word : grid->coordinates)
      if (!word.empty()) letters += static_cast<int>(Text::Utf16Length(word.front()));
  return letters;
}

}  // namespace

// Tries the level itself, then the fallback level, then a fixed 3, so the result is always
// positive and a robot keeps gaining past the end of the level tables.
int ARankRobot::LevelWordCount(int level) {
  if (const int words = WordsOf(level); words > 0) return words;
  if (const int words = WordsOf(kFallbackLevel); words > 0) return words;
  return 3;
}

// Falls back in the same order as LevelWordCount, ending at 9.
int ARankRobot::LevelLetterCount(int level) {
  if (const int letters = LettersOf(level); letters > 0) return letters;
  if (const int letters = LettersOf(kFallbackLevel); letters > 0) return letters;
  return 9;
}

// ---- ARankRobot

ARankRobot::ARankRobot(std::string name, std::string country, RankEnum kind, int goal, const RankRobotArgs& args)
    : Country(std::move(country)),
      RobotLevel(args.RobotLevel),
      Kind(kind),
      RankGoals(goal),
      UseWebTime(args.UseWebTime),
      UseTotalDay(args.UseTotalDay),
      DailyWorkAndRestTime(args.DailyWorkAndRestTime),
      destroyTime_(args.DestroyTime),
      id_(RankUtil::NewGuid()),
      name_(std::move(name)) {
  // A new robot starts at the player's own top level. startLevel_ stays there as the base for
  // comparing progress, while CurLevel moves on with each level played.
  startLevel_ = CurLevel = DPlayData::Instance().TopLevel();
  createTime_ = Now();
  Listen();
}

ARankRobot::ARankRobot(const Json& document) {
  // Each key is required. The first one missing or of a wrong type ends the reading, clears
  // readOk_ and leaves the robot without its listener; the derived constructors test ReadOk before
  // they read their own keys.
  try {
    auto read = [&document](const char* key, auto& value) {
      const auto member = document.find(key);
      if (member == document.end()) throw std::runtime_error(fmt::format("robot document lacks \"{0}\"", key));
      member->get_to(value);
    };
    int kind = 0;
    read("Id", id_);
    read("Name", name_);
    read("Country", Country);
    read("RobotLevel", RobotLevel);
    read("RankEnum", kind);
    Kind = static_cast<RankEnum>(kind);
    read("RankGoals", RankGoals);
    read("Cur", Cur);
    read("Show", Show);
    read("CurLevel", CurLevel);
    read("UseWebTime", UseWebTime);
    read("UseTotalDay", UseTotalDay);
    read("DailyWorkAndRestTime", DailyWorkAndRestTime);
    read("LastExecuteTime", LastExecuteTime);
    read("LastCheckExecuteTime", LastCheckExecuteTime);
    read("startLevel", startLevel_);
    read("createTime", createTime_);
    read("destroyTime", destroyTime_);
    read("onlineTime", onlineTime_);
    read("offlineTime", offlineTime_);
  } catch (const std::exception& failure) {
    RobotLogger::Log(failure.what());
    readOk_ = false;
    return;
  }
  Listen();
}

ARankRobot::~ARankRobot() { EventCenter::RemoveListeners(this); }

void ARankRobot::Listen() {
  // Called from the constructors, yet the virtual call is made only when the event arrives, by
  // which time the derived part exists. The robot is the listener's owner, so the destructor can
  // remove it by `this`.
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this] { OnLevelComplete(); });
}

int64_t ARankRobot::Now() const { return ActivityClock::Now(UseWebTime); }

// The id keeps the timers of several robots apart. Timers are removed by name, so adding and
// removing must use the same `what`.
std::string ARankRobot::TimerName(std::string_view what) const { return fmt::format("rank_robot_{0}_{1}", what, id_); }

// Plays one level as of `time`, where zero or less means now. Returns false when the robot rests,
// which includes having finished; nothing but the check time changes then.
bool ARankRobot::TryExecute(int64_t time) {
  if (time <= 0) time = Now();
  // Set even when the robot turns out to rest, because the catch-up logic asks when a level was
  // last tried, not when one was last played.
  LastCheckExecuteTime = time;
  if (IsRest(time)) return false;
  LastExecuteTime = time;
  Execute();
  // Finished as of the level's own time: a catch-up after the race's end still plays what fell due before it.
  if (IsFinish(time)) OnFinish();
  return true;
}

// The schedule alternates rest and work, beginning with rest, and repeats from its first entry. A
// finished robot counts as resting, which is what stops TryExecute.
bool ARankRobot::IsRest(int64_t time) const {
  if (time <= 0) time = Now();
  if (IsFinish(time)) {
    RobotLogger::Log(fmt::format("{0} 目标完成直接休息", name_));
    return true;
  }
  // A cycle that does not add up to a positive time would never end: such a robot always works.
  int64_t cycle = 0;
  for (int period : DailyWorkAndRestTime) cycle += period;
  if (DailyWorkAndRestTime.empty() || cycle <= 0) return false;
  // The schedule is counted either from the start of the day on which the robot was made or from
  // the very moment of its making.
  const int64_t base = UseTotalDay ? Tools::CutTimeStampToDayStart(createTime_) : createTime_;
  int64_t passed = time - base;
  std::size_t index = 0;
  if (passed >= 1) {
    // Whole cycles end where they began, so skip them before walking the last one.
    if (std::ranges::all_of(DailyWorkAndRestTime, [](int period) { return period > 0; }) && passed > cycle)
      passed -= (passed - 1) / cycle * cycle;
    while (true) {
      passed -= DailyWorkAndRestTime[index];
      // A period includes its last second: with a first period of 8, a passed time of 8 is still
      // rest and 9 is work.
      if (passed < 1) break;
      index = (index + 1) % DailyWorkAndRestTime.size();
    }
  }
  const bool rest = index % 2 == 0;
  RobotLogger::Log(fmt::format("{0} base={1} t={2} rest={3}", name_, base, time, rest));
  return rest;
}

bool ARankRobot::IsFinish(int64_t time) const {
  if (time <= 0) time = Now();
  // A goal or an end time of zero or less sets no limit, so a robot with neither never finishes.
  return (RankGoals > 0 && Cur >= RankGoals) || (destroyTime_ > 0 && time >= destroyTime_);
}

void ARankRobot::Execute() {
  switch (Kind) {
    case RankEnum::Word:
      HandleWord();
      break;
    case RankEnum::Level:
      HandleLevel();
      break;
    case RankEnum::Score:
      HandleScore();
      break;
    case RankEnum::Butterfly:
      HandleButterfly();
      break;
    case RankEnum::GoldenLetter:
      HandleGoldenLetter();
      break;
  }
  // Raised after the handler, which counts the level being played, and raised even when that level
  // brought no gain.
  ++CurLevel;
  RobotLogger::Log(fmt::format("{0} kind={1} at={2} level={3} cur={4}", name_, static_cast<int>(Kind), LastExecuteTime,
                               CurLevel, Cur));
}

void ARankRobot::Add(int amount) {
  // Cur is updated before the event goes out, so a listener that reads it sees the new total.
  Cur += amount;
  DispatchProgress(amount);
}

void ARankRobot::HandleWord() { Add(LevelWordCount(CurLevel)); }
void ARankRobot::HandleLevel() { Add(1); }
// Two points for each word, so a level of 4 words brings 8.
void ARankRobot::HandleScore() { Add(2 * LevelWordCount(CurLevel)); }
void ARankRobot::HandleButterfly() {
  // Odd levels bring no butterfly; even ones bring one unless the random value is above 0.8.
  if (CurLevel % 2 != 0) return;
  if (RankUtil::RandomUnit() <= 0.8f) Add(1);
}
void ARankRobot::HandleGoldenLetter() {
  // The share of letters grows with RobotLevel. For 9 letters, level 0 gives floor(4.5) = 4, and
  // level 2 gives floor(0.5 / 0.81 * 9) = 5.
  Add(static_cast<int>(std::floor(0.5 / std::pow(0.9, RobotLevel) * LevelLetterCount(CurLevel))));
}

void ARankRobot::OnFinish() {
  RobotLogger::Log(fmt::format("{0} 已完成目标", name_));
  // Stops the timers before the event is sent, so listeners find the robot already offline.
  OffLine();
  EventCenter::Send(RankRobotEvent::RobotFinish, id_);
}

void ARankRobot::OnLine() {
  if (isOn_) return;
  isOn_ = true;
  onlineTime_ = Now();
  RobotLogger::Log(fmt::format("{0} online at {1}", name_, onlineTime_));
  // Catching up must come before StartPlaying, whose delay depends on whether a level was tried
  // since going offline. If the catch-up reaches the goal, the robot goes offline again, and the
  // timer set-up then refuses to start.
  CompensationTimesDurOffLine();
  StartPlaying();
}

void ARankRobot::OffLine() {
  // The offline time is taken only on a real change from online, so a repeated call doesn't move
  // the point from which the catch-up counts. Timers are stopped either way.
  if (isOn_) {
    isOn_ = false;
    offlineTime_ = Now();
    RobotLogger::Log(fmt::format("{0} offline at {1}", name_, offlineTime_));
  }
  StopPlaying();
}

// Ends the robot without recording an offline time or sending the finish event.
void ARankRobot::Destroy() {
  isOn_ = false;
  EventCenter::RemoveListeners(this);
  RobotLogger::Log(fmt::format("{0} destroyed", name_));
  StopPlaying();
}

void ARankRobot::DispatchProgress(int amount) {
  RobotLogger::Log(fmt::format("{0} +{1}", name_, amount));
  EventCenter::Send(RankRobotEvent::RobotProgressRefresh, id_, amount);
}

void ARankRobot::GmProgress(int progress) {
  Cur = progress;
  LastExecuteTime = Now();
  DispatchProgress(progress);
  if (IsFinish()) OnFinish();
}

std::string ARankRobot::ToJson() const {
  Json document = Json::object();
  // Written here rather than in JsonWriter, because LoadRankRobot needs it to choose the class
  // before any constructor reads the rest.
  document["RobotType"] = static_cast<int>(RobotType());
  JsonWriter(document);
  return platform::JsonText(document);
}

// The keys must match those the document constructor reads. As it requires each of them, a key
// renamed or dropped here makes the saved robot fail to load.
void ARankRobot::JsonWriter(Json& document) const {
  document["Id"] = id_;
  document["Name"] = name_;
  document["Country"] = Country;
  document["RobotLevel"] = RobotLevel;
  document["RankEnum"] = static_cast<int>(Kind);
  document["RankGoals"] = RankGoals;
  document["Cur"] = Cur;
  document["Show"] = Show;
  document["CurLevel"] = CurLevel;
  document["UseWebTime"] = UseWebTime;
  document["UseTotalDay"] = UseTotalDay;
  document["DailyWorkAndRestTime"] = DailyWorkAndRestTime;
  document["LastExecuteTime"] = LastExecuteTime;
  document["LastCheckExecuteTime"] = LastCheckExecuteTime;
  document["startLevel"] = startLevel_;
  document["createTime"] = createTime_;
  document["destroyTime"] = destroyTime_;
  document["onlineTime"] = onlineTime_;
  document["offlineTime"] = offlineTime_;
}

// ---- RankRobotStep

RankRobotStep::RankRobotStep(std::string name, std::string country, RankEnum kind, int goal,
                             const RankRobotStepArgs& args)
    : ARankRobot(std::move(name), std::move(country), kind, goal, args), stepTime_(args.StepTime) {}

RankRobotStep::RankRobotStep(const Json& document) : ARankRobot(document) {
  if (!ReadOk()) return;
  // Unlike the base keys, a missing stepTime is only logged: the robot stays readable and keeps
  // its default step.
  if (auto step = platform::JsonMember<float>(document, "stepTime"))
    stepTime_ = *step;
  else
    RobotLogger::Log("robot document lacks \"stepTime\"");
}

void RankRobotStep::StartPlaying() {
  CreateStepTimer();
  RobotLogger::Log(fmt::format("{0} steps every {1}s", Name(), stepTime_));
}

void RankRobotStep::StopPlaying() {
  // One flag covers both the delay and the repeating timer, so both names are removed, whichever
  // of them is running.
  if (!hasTimer_) return;
  TimerManager::Instance().RemoveGameCountDownListener(TimerName("delay"));
  TimerManager::Instance().RemoveIntervalDetectorListener(TimerName("step"));
  hasTimer_ = false;
}

// Plays the steps that fell due while offline, on the grid that starts at createTime_ and never
// past the end time. Made at 0 with a step of 100, offline at 250 and back at 520: c is 50, k is
// floor((270 + 50) / 100) = 3, and levels are tried as of 300, 400 and 500. Each try gets its own
// time, so rest periods are judged as they were then.
void RankRobotStep::CompensationTimesDurOffLine() {
  if (stepTime_ <= 0 || offlineTime_ <= 0 || CheckedSinceOffline()) return;
  const int64_t end = destroyTime_ > 0 ? std::min(Now(), destroyTime_) : Now();
  const double r = std::fmod(static_cast<double>(offlineTime_ - createTime_), stepTime_);
  const auto c = static_cast<int64_t>(std::ceil(r));
  const auto k = static_cast<int64_t>(std::floor((end - offlineTime_ + c) / static_cast<double>(stepTime_)));
  for (int64_t i = 1; i <= k; ++i) {
    TryExecute(offlineTime_ - c + static_cast<int64_t>(std::floor(stepTime_ * i)));
    if (IsGoalFinish()) break;  // a robot at its goal only rests from here on
  }
}

void RankRobotStep::CreateStepTimer() {
  if (hasTimer_ || IsFinish() || !IsOn()) return;
  float delay = 0;
  // When no step was tried since going offline, the step then under way is completed first: made
  // at 0 with a step of 100 and offline at 250, the delay is 100 - 50 = 50. Otherwise the
  // repeating timer starts at once.
  if (offlineTime_ > 0 && LastCheckExecuteTime < offlineTime_)
    delay = stepTime_ - static_cast<float>(std::fmod(static_cast<double>(offlineTime_ - createTime_), stepTime_));
  RobotLogger::Log(fmt::format("开始进入工作倒计时 name={0} delayTime={1} stepTime={2} createTime={3}", Name(), delay,
                               stepTime_, createTime_));
  // Set before startRepeating, which reads the flag to learn whether its own TryExecute finished
  // the robot and thereby stopped the timers.
  hasTimer_ = true;
  auto startRepeating = [this, delay] {
    // After a delay a step is due right now; without one, the first step comes a full interval
    // later.
    if (delay > 0) TryExecute();
    if (!hasTimer_) return;  // the level just played finished the robot
    TimerManager::Instance().AddIntervalDetectorListener(this, TimerName("step"), Seconds(stepTime_),
                                                         [this] { Tick(); });
  };
  if (delay <= 0)
    startRepeating();
  else
    TimerManager::Instance().AddGameCountDownListener(this, TimerName("delay"), delay, {}, startRepeating);
}

void RankRobotStep::JsonWriter(Json& document) const {
  ARankRobot::JsonWriter(document);
  document["stepTime"] = stepTime_;
}

// ---- RankRobotPurse

RankRobotPurse::RankRobotPurse(std::string name, std::string country, RankEnum kind, int goal,
                               const RankRobotPurseArgs& args)
    : ARankRobot(std::move(name), std::move(country), kind, goal, args),
      stepTime_(args.StepTime),
      purseRatio_(args.PurseRatio) {}

RankRobotPurse::RankRobotPurse(const Json& document) : ARankRobot(document) {
  if (!ReadOk()) return;
  // A failure here is logged but leaves ReadOk true; fields read before the failing key keep their
  // values and the others their defaults.
  try {
    document.at("stepTime").get_to(stepTime_);
    document.at("purseRatio").get_to(purseRatio_);
    document.at("userPassLevelTotalTime").get_to(userPassLevelTotalTime_);
    document.at("selfPassLevelTotalTime").get_to(selfPassLevelTotalTime_);
    for (int time : document.at("passLevelTimeQueue").get<std::vector<int>>()) passLevelTimeQueue_.push_back(time);
  } catch (const std::exception& failure) {
    RobotLogger::Log(failure.what());
  }
}

int RankRobotPurse::QueueSum() const {
  int sum = 0;
  for (int time : passLevelTimeQueue_) sum += time;
  return sum;
}

// Runs offline too: the queue still grows with the player's progress, but no timer starts until
// the robot is online.
void RankRobotPurse::OnLevelComplete() {
  if (IsFinish()) return;
  AppendPassLevelTime();
  CreatePassLevelTimer();
}

void RankRobotPurse::AppendPassLevelTime() {
  const int top = DPlayData::Instance().TopLevel();
  // The level just completed is the one below the new top level.
  const int cost = DPlayData::Instance().GetLevelCostTime(top - 1);
  userPassLevelTotalTime_ += cost;
  // Counts the levels the robot still owes. CurLevel plus the queue length is where it will stand
  // once the queue is played. With a start of 100, a ratio of 0.8, the player at 110, CurLevel 103
  // and 2 queued, n is 8 + 100 - 2 - 103 = 3. Below 1 the robot already keeps pace and nothing is
  // queued.
  const int n = static_cast<int>(std::floor(purseRatio_ * (top - startLevel_))) + startLevel_ -
                static_cast<int>(passLevelTimeQueue_.size()) - CurLevel;
  if (n < 1) return;
  int each = static_cast<int>(std::ceil(stepTime_));
  // If the player's last level took longer than stepTime_, the new entries share the player's time
  // that the robot's played and queued levels don't cover yet. With 900 s for the player, 500
  // played, 100 queued and n of 3, each gets 100 s. Otherwise each takes stepTime_, rounded up.
  if (stepTime_ < static_cast<float>(cost)) {
    const double uncovered = std::ceil(userPassLevelTotalTime_ - (selfPassLevelTotalTime_ + QueueSum()));
    each = static_cast<int>(std::ceil(uncovered / n));
  }
  for (int i = 0; i < n; ++i) passLevelTimeQueue_.push_back(each);
  RobotLogger::Log(fmt::format("{0} queue={1}", Name(), fmt::join(passLevelTimeQueue_, ",")));
}

// Starts the wait for the first queued level. At most one such timer runs at a time; the next is
// made when PassLevel is done.
void RankRobotPurse::CreatePassLevelTimer() {
  if (!IsOn() || passLevelTimeQueue_.empty() || hasTimer_ || IsFinish()) return;
  // While no level was tried since going offline, the wait is measured from the offline moment, so
  // the level under way resumes where it stopped.
  const int64_t ref = offlineTime_ > 0 && !CheckedSinceOffline() ? offlineTime_ : Now();
  // The queue time left after what has already run. With a front entry of 120, 300 s of levels
  // played and the reference 350 s after creation, 50 s have run and 70 remain.
  const double delay = passLevelTimeQueue_.front() - static_cast<double>(ref - createTime_ - selfPassLevelTotalTime_);
  // An overdue level is played at once. PassLevel then comes back here, so the two take turns
  // until a level lies ahead, the queue is empty or the robot has finished.
  if (delay <= 0) {
    PassLevel();
    return;
  }
  hasTimer_ = true;
  TimerManager::Instance().AddGameCountDownListener(this, TimerName("pass"), static_cast<float>(delay), {}, [this] {
    // Cleared before PassLevel, since CreatePassLevelTimer would otherwise refuse to start the
    // next wait.
    hasTimer_ = false;
    PassLevel();
  });
}

void RankRobotPurse::DestroyPassLevelTimer() {
  if (!hasTimer_) return;
  TimerManager::Instance().RemoveGameCountDownListener(TimerName("pass"));
  hasTimer_ = false;
}

void RankRobotPurse::PassLevel() {
  if (passLevelTimeQueue_.empty()) return;
  // The time is spent and the entry removed even if TryExecute then finds the robot resting, so a
  // level due during rest passes without progress.
  selfPassLevelTotalTime_ += passLevelTimeQueue_.front();
  passLevelTimeQueue_.pop_front();
  if (TryExecute())
    RobotLogger::Log(fmt::format("Name={0} RankEnum={1} 过关了。剩余队列={2}", Name(), static_cast<int>(Kind),
                                 passLevelTimeQueue_.size()));
  if (!IsFinish()) CreatePassLevelTimer();
}

void RankRobotPurse::StartPlaying() {
  CreatePassLevelTimer();
  RobotLogger::Log(fmt::format("{0} passes in no less than {1}s", Name(), stepTime_));
}

void RankRobotPurse::CompensationTimesDurOffLine() {
  // Needed only after a real offline spell in which no level was tried yet; a second call after a
  // successful catch-up does nothing.
  if (offlineTime_ <= 0 || CheckedSinceOffline() || passLevelTimeQueue_.empty()) return;
  // Time after the robot's end is not made up for.
  const int64_t end = destroyTime_ > 0 ? std::min(Now(), destroyTime_) : Now();
  const int64_t elapsed = end - createTime_ - selfPassLevelTotalTime_;
  if (elapsed < 1) return;
  while (!passLevelTimeQueue_.empty() && passLevelTimeQueue_.front() <= elapsed) {
    selfPassLevelTotalTime_ += passLevelTimeQueue_.front();
    passLevelTimeQueue_.pop_front();
    TryExecute(createTime_ + selfPassLevelTotalTime_);
  }
}

namespace {

/// The player's levels completed since the robot was made, [from, top - 1].
template <class Each>
int SumPlayerLevels(int from, Each each) {
  int sum = 0;
  const int top = DPlayData::Instance().TopLevel();
  for (int level = from; level < top; ++level) sum += each(level);
  return sum;
}

}  // namespace

// Adds the words of the robot's level, but no more than keeps its total within its share of the
// player's words since startLevel_. With a ratio of 0.8, 50 words played and Cur at 37, the limit
// is 40 - 37 = 3, even if the level has 10 words.
void RankRobotPurse::HandleWord() {
  const std::string bank = GameLevelData::MainPlayQuestionCfg();
  const int played = SumPlayerLevels(startLevel_, [&bank](int level) {
    // The player's words are counted in the variant actually played: zero or less means the plain
    // grid, and a variant not found in the tables counts as 0 words.
    const int complexity = DPlayData::Instance().GetLevelComplex(level);
    if (complexity <= 0) {
      const auto* plain = DataCrossdata::Get(bank, level);
      return plain ? static_cast<int>(plain->grid.coordinates.size()) : 0;
    }
    const auto* complex = DataCrossdatacomplex::Get(bank + "_complex", level);
    if (!complex) return 0;
    const auto variant = complex->complexes.find(complexity);
    return variant == complex->complexes.end() ? 0 : static_cast<int>(variant->second.coordinates.size());
  });
  Add(std::min(LevelWordCount(CurLevel), static_cast<int>(std::floor(purseRatio_ * played)) - Cur));
}

void RankRobotPurse::HandleScore() {
  const int scored = SumPlayerLevels(startLevel_, [](int level) {
    return LetterSpeltComboManager::Instance().GetLevelComboScore(level, GamePlayType::Normal);
  });
  // The limit works as in HandleWord, with the player's combo scores in place of words and two
  // points per word for the robot's level.
  Add(std::min(2 * LevelWordCount(CurLevel), static_cast<int>(std::floor(purseRatio_ * scored)) - Cur));
}

void RankRobotPurse::HandleGoldenLetter() {
  const int got = SumPlayerLevels(startLevel_, [](int level) {
    return GoldenLetterManager::Instance().GetLevelGotGoldenLetters(level, GamePlayType::Normal);
  });
  const int before = Cur;
  // Here the total is set to the robot's share of the player's letters, with no limit per level: a
  // ratio of 0.5 and 15 letters give 7. The event carries the difference from the previous total.
  Cur = static_cast<int>(std::floor(purseRatio_ * got));
  DispatchProgress(Cur - before);
}

void RankRobotPurse::JsonWriter(Json& document) const {
  ARankRobot::JsonWriter(document);
  document["stepTime"] = stepTime_;
  document["purseRatio"] = purseRatio_;
  document["userPassLevelTotalTime"] = userPassLevelTotalTime_;
  document["selfPassLevelTotalTime"] = selfPassLevelTotalTime_;
  // Stored in playing order, first to last, as the constructor appends the entries in the order it
  // reads them.
  document["passLevelTimeQueue"] = std::vector<int>(passLevelTimeQueue_.begin(), passLevelTimeQueue_.end());
}

// Returns null when the type is absent or unknown. A known type yields a robot even if its other
// keys could not be read, so the caller must check ReadOk before using it.
std::unique_ptr<ARankRobot> LoadRankRobot(const Json& document) {
  const auto type = platform::JsonMember<int>(document, "RobotType");
  if (!type) return nullptr;
  if (*type == static_cast<int>(RankRobotType::Step)) return std::make_unique<RankRobotStep>(document);
  if (*type == static_cast<int>(RankRobotType::Purse)) return std::make_unique<RankRobotPurse>(document);
  return nullptr;
}
