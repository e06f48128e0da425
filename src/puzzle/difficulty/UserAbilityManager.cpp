/*
 * Adds up weights for what the player does in the test levels and reports the average when the
 * last of them is finished. Start and leave events of normal levels switch a flag, and
 * NeedTestUserAbility combines it with the remote mode and the level range to gate both scoring
 * and counting. Sums, level counts and per-level sums are stored in maps keyed by language, so
 * switching language continues that language's own test.
 */
#include "puzzle/difficulty/UserAbilityManager.h"

#include "config/GameSettingManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "services/analytics/Logger.h"

namespace {

const std::string& Language() { return MultiLanguageManager::Instance().GetCurLanguageType(); }

int CurLevel() { return GameManager::Instance().CurLevel(); }

bool IsNormal(const EventObj& startOrLeave) { return startOrLeave.Param1.As<GamePlayType>() == GamePlayType::Normal; }

/// `values` with another one for the current language.
template <class Value>
std::map<std::string, Value> With(std::map<std::string, Value> values, Value value) {
  // Changes only the copy passed in; the caller has to hand the result to a setter to store it.
  // Both arguments deduce Value, so the new value must have exactly the map's value type.
  values[Language()] = std::move(value);
  return values;
}

}  // namespace

void UserAbilityManager::Init() {
  EventCenter::AddListener(GameEventKeys::GameStart, this, [this](const EventObj& event) {
    if (IsNormal(event)) isAbilityTestGaming_ = true;
  });
  EventCenter::AddListener(GameEventKeys::GameLeave, this, [this](const EventObj& event) {
    if (IsNormal(event)) isAbilityTestGaming_ = false;
  });
  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, &UserAbilityManager::OnLevelCompleted);
}

void UserAbilityManager::DispatchUserAbilityTestHandle(std::string_view handle) {
  if (!NeedTestUserAbility()) return;
  const float weight = GameSettingManager::Instance().GetAbilityTestHandleWeight(handle);
  SetAbilities(With(Abilities(), Ability() + weight));
  auto byLevel = LevelAbilities();
  // A language or level without an entry starts at 0, as operator[] creates it so.
  byLevel[Language()][CurLevel()] += weight;
  SetLevelAbilities(byLevel);
  Logging::Debug("[UserAbility]: {} adds {}", handle, weight);
}

bool UserAbilityManager::NeedTestUserAbility() const {
  return isAbilityTestGaming_ &&
         QvConfigManager::Instance().GetTestLanguageModel() == LanguageQuestionTestMode::AbilityTest &&
         IsLevelInAbilityTestRange(CurLevel());
}

bool UserAbilityManager::IsLevelInAbilityTestRange(int level) const {
  const auto [first, last] = GameSettingManager::Instance().GetAbilityTestLevelRange();
  return first <= level && level <= last;
}

bool UserAbilityManager::IsFinalLevelInAbilityTestRange(int level) const {
  return level == GameSettingManager::Instance().GetAbilityTestLevelRange().second;
}

float UserAbilityManager::Ability() const { return Abilities()[Language()]; }

int UserAbilityManager::LevelCount() const { return LevelCounts()[Language()]; }

float UserAbilityManager::AverageAbility() const {
  const int levels = LevelCount();
  return levels == 0 ? 0 : Ability() / static_cast<float>(levels);
}

float UserAbilityManager::CurrentLevelAbility() const { return LevelAbilities()[Language()][CurLevel()]; }

// Setting the count to 1 makes the average equal the sum. Levels finished later add to both: value
// 6 and a next level weighing 2 give 8 / 2 = 4. The per-level sums stay as they are.
void UserAbilityManager::GmSetAbility(float value) {
  SetAbilities(With(Abilities(), value));
  SetLevelCounts(With(LevelCounts(), 1));
}

// Needs the level to be still in play, with CurLevel() naming the one just finished: after
// GameLeave the flag would stop it.
void UserAbilityManager::OnLevelCompleted() {
  if (!NeedTestUserAbility()) return;
  // Counted before the average is reported, so that the last test level is part of the divisor.
  SetLevelCounts(With(LevelCounts(), LevelCount() + 1));
  Analysis::Logger::Log("per_level_ability_number", {{"level_ability_number", CurrentLevelAbility()}});
  if (!IsFinalLevelInAbilityTestRange(CurLevel())) return;
  const auto bank = QvConfigManager::Instance().GetTestLanguageIndex(CurLevel() + 1);
  Analysis::Logger::Log("total_level_ability", {{"total_ability", AverageAbility()}, {"level_order", bank}});
  Logging::Debug("[UserAbility]: the test ends at {}", AverageAbility());
}
