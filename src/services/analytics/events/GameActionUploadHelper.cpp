/*
 * Reports the beginning and the passing of a normal level and measures its play time without
 * pauses. OnLevelEnter has to come first, since it sets the level number and the clock that the
 * other steps use. Upload_Level_Begin then fixes the difficulty that Upload_Level_Pass sends
 * again. The shared helpers read the economy, difficulty and hint data at the moment of the
 * upload.
 */
#include "app/MonoLifeCycle.h"
#include "config/GameSettingManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "level/hints/HintBtnManager.h"
#include "platform/Text.h"
#include "puzzle/assist/LetterSpeltComboManager.h"
#include "puzzle/difficulty/LevelComplexManager.h"
#include "puzzle/difficulty/UserExperienceManager.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/ActionUploadHelpers.h"

using Analysis::Params;

namespace {

int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

float FlowScore(int level) { return UserExperienceManager::Instance().GetHeartFlowScore(level).score; }

// Hints of the new currency are priced by the remote config, the others by the game settings.
int HintPrice(HINT_BTN_TYPE kind) {
  if (HintBtnManager::Instance().NewCurrencyHint(kind)) return QvConfigManager::Instance().GetHintCost(kind).price;
  return GameSettingManager::Instance().HintCost(kind);
}

// An estimate from use counts and current prices, not a record of payments: two hints at 50 and
// one at 100 give 200. Kinds outside the list are not counted.
int CoinsSpentOnHints(int level) {
  int coins = 0;
  for (const auto kind : {HINT_BTN_TYPE::HINT_1, HINT_BTN_TYPE::HINT_3, HINT_BTN_TYPE::HINT_4}) {
    if (const int count = DPlayData::Instance().GetLevelHintUseCount(level, kind); count > 0) {
      coins += count * HintPrice(kind);
    }
  }
  return coins;
}

// A level without dynamic difficulty is "static", whatever the config says; the config only
// decides between the other two.
std::string_view DifficultyKind(int level) {
  if (!DPlayData::Instance().GetLevelConfigIsDynamicComplex(level)) return "static";
  return QvConfigManager::Instance().DefaultComplexOpen() ? "default" : "dynamic";
}

// Takes its own copy of the parameters, to which it adds the two text fields that both events
// share.
void Upload(std::string_view name, int level, Params params) {
  params["s1"] = QvConfigManager::Instance().NewCurrencyUser() ? "new" : "old";
  params["s2"] = DifficultyKind(level);
  Logging::Debug("GameActionUpload: {} {}", name, params.ToJsonText());
  Analysis::Logger::Log(name, params);
}

}  // namespace

void GameActionUploadHelper::Init() {
  MonoLifeCycle::OnPause.Add(nullptr, [](bool paused) { paused ? OnAppPause() : OnAppResume(); });
  Logging::Debug("GameActionUpload: Init Success");
}

void GameActionUploadHelper::OnLevelEnter() {
  levelTime_.Start();
  curLevel_ = GameManager::Instance().CurLevel();
}

void GameActionUploadHelper::Upload_Level_Begin() {
  const auto& difficulty = LevelComplexManager::Instance();
  // Kept until the level is passed, so that both events carry the same difficulty even if the
  // manager's value changes during play.
  curLevelComplex_ = difficulty.GetLevelComplex();
  Params params;
  // 1 marks the first entry into the level, 2 a later one.
  params["v1"] = GameManager::Instance().CurPlayManager()->IsFirstEnterLevel() ? 1 : 2;
  params["v2"] = curLevelComplex_;
  params["v3"] = difficulty.GetBasicLevelComplex4ES();
  // The score of the level before; "level_pass" sends the score of the level itself under the same
  // name.
  params["v4"] = FlowScore(curLevel_ - 1);
  params["v5"] = Coins();
  params["v6"] = difficulty.GetCalculateLevelComplex4ES(LevelComplexManager::kCurrentDot, true, true);
  params["v7"] = difficulty.GetCalculateLevelComplex4ES(LevelComplexManager::kCurrentDot, true, false);
  Upload("level_begin", curLevel_, params);
}

void GameActionUploadHelper::OnLevelCompleted() {
  // A level that was restored complete is won before it has been entered.
  if (curLevel_ != GameManager::Instance().CurLevel()) return;
  // Whole seconds: a level entered at 1000, paused for 20 and won at 1120 is stored as 100.
  DPlayData::Instance().SetLevelCostTime(curLevel_, static_cast<int>(levelTime_.Elapsed()));
}

void GameActionUploadHelper::Upload_Level_Pass() {
  const auto& experience = UserExperienceManager::Instance();
  Params params;
  params["v1"] = experience.RealGameTime();
  params["v2"] = curLevelComplex_;
  params["v3"] = LevelComplexManager::Instance().BasicComplex();
  params["v4"] = FlowScore(curLevel_);
  params["v5"] = Coins();
  params["v6"] = experience.HintGridCount();
  params["v7"] = experience.HandleCount();
  params["v8"] = CoinsSpentOnHints(curLevel_);
  params["v9"] = experience.GetLevelScore(curLevel_);
  // The change from the previous level's score, so it is negative when the score fell: 1.25 after
  // 2.5 gives -1.25. The cast to float selects the Value constructor that keeps short digits.
  params["v10"] = static_cast<float>(Text::RoundHalfEven(FlowScore(curLevel_) - FlowScore(curLevel_ - 1), 3));
  params["v11"] = LetterSpeltComboManager::Instance().GetLevelComboScore(curLevel_, GamePlayType::Normal);
  Upload("level_pass", curLevel_, params);
}
