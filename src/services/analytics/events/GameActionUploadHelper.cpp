#include "config/GameSettingManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "engine/Engine.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/ActionUploadHelpers.h"

using Analysis::Params;

namespace {

int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

int HintPrice(HINT_BTN_TYPE kind) {
  // TODO(hints): QvConfigManager's GetHintCost(kind) when HintBtnManager::NewCurrencyHint(kind)
  return GameSettingManager::Instance().HintCost(kind);
}

int CoinsSpentOnHints(int level) {
  int coins = 0;
  for (const auto kind : {HINT_BTN_TYPE::HINT_1, HINT_BTN_TYPE::HINT_3, HINT_BTN_TYPE::HINT_4}) {
    if (const int count = DPlayData::Instance().GetLevelHintUseCount(level, kind); count > 0) {
      coins += count * HintPrice(kind);
    }
  }
  return coins;
}

std::string_view DifficultyKind(int level) {
  if (!DPlayData::Instance().GetLevelConfigIsDynamicComplex(level)) return "static";
  return QvConfigManager::Instance().DefaultComplexOpen() ? "default" : "dynamic";
}

void Upload(std::string_view name, int level, Params params) {
  params["s1"] = QvConfigManager::Instance().NewCurrencyUser() ? "new" : "old";
  params["s2"] = DifficultyKind(level);
  Logging::Debug("GameActionUpload: {} {}", name, params.ToJsonText());
  Analysis::Logger::Log(name, params);
}

}  // namespace

void GameActionUploadHelper::Init() {
  Engine::OnPause().Add(nullptr, [](bool paused) { paused ? OnAppPause() : OnAppResume(); });
}

void GameActionUploadHelper::OnLevelEnter() {
  levelTime_.Start();
  curLevel_ = GameManager::Instance().CurLevel();
}

void GameActionUploadHelper::Upload_Level_Begin() {
  // TODO(difficulty): curLevelComplex_ = LevelComplexManager::GetLevelComplex(-1)
  Params params;
  params["v1"] = GameManager::Instance().CurPlayManager()->IsFirstEnterLevel() ? 1 : 2;
  params["v2"] = curLevelComplex_;
  // TODO(difficulty): "v3" LevelComplexManager's basicComplex
  // TODO(difficulty): "v4" UserExperienceManager::GetHeartFlowScore(curLevel_ - 1)
  params["v5"] = Coins();
  // TODO(difficulty): "v6" LevelComplexManager::GetCalculateLevelComplex4ES(-1, true, true), "v7" with (-1, true,
  // false)
  Upload("level_begin", curLevel_, params);
}

void GameActionUploadHelper::OnLevelCompleted() {
  // A level that was restored complete is won before it has been entered.
  if (curLevel_ != GameManager::Instance().CurLevel()) return;
  DPlayData::Instance().SetLevelCostTime(curLevel_, static_cast<int>(levelTime_.Elapsed()));
}

void GameActionUploadHelper::Upload_Level_Pass() {
  Params params;
  // TODO(difficulty): "v1" UserExperienceManager's realGameTime
  params["v2"] = curLevelComplex_;
  // TODO(difficulty): "v3" LevelComplexManager's basicComplex
  // TODO(difficulty): "v4" UserExperienceManager::GetHeartFlowScore(curLevel_)
  params["v5"] = Coins();
  // TODO(difficulty): "v6" UserExperienceManager's hintGridCount, "v7" its handleCount
  params["v8"] = CoinsSpentOnHints(curLevel_);
  // TODO(difficulty): "v9" UserExperienceManager::GetLevelScore(curLevel_)
  // TODO(difficulty): "v10" Text::RoundHalfEven(heart-flow score of curLevel_ - that of curLevel_ - 1, 3), as a float
  // TODO(difficulty): "v11" LetterSpeltComboManager::GetLevelComboScore(curLevel_, GamePlayType::Normal)
  Upload("level_pass", curLevel_, params);
}
