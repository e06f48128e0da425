/*
 * Counts active seconds, revealed cells and attempts while a normal level is played, and turns
 * them into a score when it is won. GameStart loads the level's stored counters, input and game
 * events raise them, and the win or GameLeave stores them, whichever comes first. The score is
 * saved under the level's number, where GetHeartFlowScore later combines several of them. After
 * certain levels the result is also sent as a user property.
 */
#include "puzzle/difficulty/UserExperienceManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/tables/TextTables.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvUserPropertyKey.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "engine/Timer.h"
#include "engine/scene/Input.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"

namespace {

constexpr auto kInputPollInterval = 10ms;
// A player who gives no input for this long has put the game aside.
constexpr int64_t kIdleSeconds = 35;
constexpr int kMinAttemptLength = 3;
constexpr int kDefaultRarity = 2;

constexpr std::string_view kTime = "user_experience_time";
constexpr std::string_view kHint = "user_experience_hint";
constexpr std::string_view kHandle = "user_experience_handle";

/// A level after which the player's score is reported.
struct Milestone {
  int level;
  QvUserPropertyKey property;
  std::string_view event;  // may be empty
};
constexpr std::array kMilestones = {
    Milestone{1, QvUserPropertyKey::Level1Score, "lv1score"},
    Milestone{5, QvUserPropertyKey::Level5Score, "lv5score"},
    Milestone{8, QvUserPropertyKey::Level8Score, ""},
    Milestone{16, QvUserPropertyKey::Level16Score, "lv16score"},
    Milestone{21, QvUserPropertyKey::Level21Score, "lv21score"},
    Milestone{31, QvUserPropertyKey::Level31Score, "lv31score"},
};

// Gives keys such as "12_user_experience_time". They name saved data, so a changed format would
// lose the counters of levels already played.
std::string GetLevelModuleKey(int level, std::string_view counter) { return fmt::format("{0}_{1}", level, counter); }
std::string GetLevelScoreKey(int level) { return fmt::format("{0}_score", level); }

const QvConfigManager& Remote() { return QvConfigManager::Instance(); }

bool IsMeasured(const EventObj& startOrLeave) {
  return startOrLeave.Param1.As<GamePlayType>() == GamePlayType::Normal && Remote().ComplexOpen();
}

bool CountsAsHinted(const LetterDataBase* cell) {
  return cell->IsFill() && cell->GetLetterState() != LetterState::IS_AIR_SHIP;
}

/// The seconds that the level's words should take, going by their length and rarity.
float ExpectedSeconds(const IGameData& level) {
  int effort = 0;
  for (const WordDataBase& word : level.GetWords()) {
    const DataCocaword* row = DataCocaword::Get(word.WordStr());
    // The factor for length is at least 2, so short words still weigh something. At rarity 2, a
    // word of five letters adds 5 * 3 * 2 = 30, or 15 seconds, and one of three letters 3 * 2 * 2
    // = 12, or 6 seconds.
    effort += word.WordLen() * std::max(word.WordLen() - 2, 2) * (row ? row->coca : kDefaultRarity);
  }
  return static_cast<float>(effort) / 2;
}

// With nothing to divide by, the ratio is 1: no measured second or no attempt earns the full score
// for that part.
float Ratio(float amount, int per) { return per >= 1 ? amount / static_cast<float>(per) : 1; }
float Capped(float rate, float maxScore) { return std::min(rate * maxScore, maxScore); }

}  // namespace

void UserExperienceManager::Init() {
  Input::OnAnyPointerDown().Add(this, [this](const PointerEvent&) { OnInput(); });
  // The press event fires only at the start of a touch; polling keeps a long hold or slow trace
  // from looking like a pause.
  Timer::Every(this, kInputPollInterval, [this] {
    if (Input::IsPointerDown()) OnInput();
  });
  EventCenter::AddListener(GameEventKeys::GameStart, this, &UserExperienceManager::OnGameStart);
  EventCenter::AddListener(GameEventKeys::GameLeave, this, &UserExperienceManager::OnGameLeave);
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, &UserExperienceManager::OnMainLevelComplete);
  EventCenter::AddListener(EventKeys::EventOnMainLevelCompleteLater, this,
                           &UserExperienceManager::TryUploadQvLevelScoreProperty);
  EventCenter::AddListener(EventKeys::EventLetterTipSuccess, this, &UserExperienceManager::OnLetterTipSuccess);
  EventCenter::AddListener(EventKeys::EventMainPlaySpeltEnd, this, &UserExperienceManager::OnSpeltEnd);
}

float UserExperienceManager::GetLevelScore(int level) const { return GetData(GetLevelScoreKey(level), 0.0f); }

// The first weight belongs to the given level, the next to the one before, and so on. Weights 0.5,
// 0.3 and 0.2 at level 20, with scores 2, 3 and 4 for levels 20, 19 and 18, give 1 + 0.9 + 0.8 =
// 2.7. A level without a score adds 0 and clears fullLevel, by which callers can tell a low sum
// from an incomplete one.
HeartFlowScore UserExperienceManager::GetHeartFlowScore(int level) const {
  HeartFlowScore flow;
  for (const float weight : Remote().GetHeartFlowScoreDeltaArr()) {
    const float score = GetLevelScore(level--);
    if (score <= 0) flow.fullLevel = false;
    flow.score += score * weight;
  }
  flow.score = static_cast<float>(Text::RoundHalfEven(flow.score, 1));
  return flow;
}

void UserExperienceManager::OnGameStart(const EventObj& event) {
  if (!IsMeasured(event)) return;
  isGaming_ = true;
  needRecord_ = true;
  curLevel_ = GameManager::Instance().CurLevel();
  realGameTime_ = GetData(GetLevelModuleKey(curLevel_, kTime), 0);
  hintGridCount_ = GetData(GetLevelModuleKey(curLevel_, kHint), 0);
  handleCount_ = GetData(GetLevelModuleKey(curLevel_, kHandle), 0);
  // Restarts the clock, so that time spent outside the level is not added at the first input.
  lastGameHandleTime_ = Clock::UnixSeconds();
}

void UserExperienceManager::OnGameLeave(const EventObj& event) {
  if (!IsMeasured(event)) return;
  isGaming_ = false;
  TryRecordModules();
}

void UserExperienceManager::OnInput() {
  if (!isGaming_) return;
  const int64_t now = Clock::UnixSeconds();
  // Each input adds the time since the one before and becomes the new reference. Inputs at 100,
  // 104 and 150 seconds add 4; the gap of 46 is dropped whole, not cut to the limit. The absolute
  // value keeps a clock that was set back from reducing the total.
  const int64_t gap = std::abs(now - std::exchange(lastGameHandleTime_, now));
  if (gap < kIdleSeconds) realGameTime_ += static_cast<int>(gap);
}

void UserExperienceManager::OnSpeltEnd(const EventObj& event) {
  if (isGaming_ && event.Param2.As<int>() >= kMinAttemptLength) ++handleCount_;
}

void UserExperienceManager::OnLetterTipSuccess(const EventObj& event) {
  // Counts cells, not tips: a tip that reveals three cells adds 3.
  hintGridCount_ += static_cast<int>(std::ranges::count_if(event.Param1.As<LetterList>(), CountsAsHinted));
}

void UserExperienceManager::OnMainLevelComplete() {
  // A level that is found complete at its entry is won before GameStart, while the counters are another level's.
  if (!Remote().ComplexOpen() || !isGaming_) return;
  TryRecordModules();
  CalculateAndRecordScore();
}

void UserExperienceManager::TryRecordModules() {
  // Lets one visit store its counters once. After a win, GameLeave finds the flag cleared, and
  // input made since then is not saved.
  if (!std::exchange(needRecord_, false)) return;
  SaveData(GetLevelModuleKey(curLevel_, kTime), realGameTime_);
  SaveData(GetLevelModuleKey(curLevel_, kHint), hintGridCount_);
  SaveData(GetLevelModuleKey(curLevel_, kHandle), handleCount_);
}

// Each part is a share of its remote maximum. Say the maxima are 2, 1 and 2: 60 expected seconds
// against 80 played give 1.5, 5 hinted cells of 20 give 0.75, and 8 words in 10 attempts give 1.6,
// so the level scores 3.85.
void UserExperienceManager::CalculateAndRecordScore() {
  IGameData& level = *GameManager::Instance().CurGameData();
  const int cells = static_cast<int>(level.GetLetters().size());
  const float time = Capped(Ratio(ExpectedSeconds(level), realGameTime_), Remote().GetTimeScoreRate());
  const float hint = Capped(1 - Ratio(static_cast<float>(hintGridCount_), cells), Remote().GetHintScoreRate());
  const float handle =
      Capped(Ratio(static_cast<float>(level.GetWordsCount()), handleCount_), Remote().GetHandleScoreRate());
  SaveData(GetLevelScoreKey(curLevel_), Text::RoundHalfEven(time + hint + handle, 3));
  Logging::Debug("LevelComplex: level {} scores {} for time, {} for hints, {} for attempts", curLevel_, time, hint,
                 handle);
}

void UserExperienceManager::TryUploadQvLevelScoreProperty() const {
  const int level = DPlayData::Instance().TopLevel() - 1;
  const auto milestone = std::ranges::find(kMilestones, level, &Milestone::level);
  if (milestone == kMilestones.end()) return;
  // Level 1 has no levels before it to weigh, so its own score is sent.
  const float score = level == 1 ? GetLevelScore(level) : GetHeartFlowScore(level).score;
  EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, milestone->property, score);
  if (!milestone->event.empty()) Analysis::Logger::Log(milestone->event, {{"v1", score}});
}
