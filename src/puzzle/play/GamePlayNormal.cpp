/*
 * Runs the normal levels on top of the common controller, with DPlayData holding the level number,
 * the digests and the ad cell's counters. An entry clears the rewards of the last win, starts the
 * statistics and the level clock, and notes which level was entered. Traced words then raise the
 * totals in DAssets, while wrong ones may count toward the ad cell. A win stops the clock while
 * the top level is still the played one; LevelCompleteCallBack runs after the advance and has to
 * step back by one.
 */
#include "puzzle/play/GamePlayNormal.h"

#include "activities/core/ActivityFeature.h"
#include "activities/core/LevelScreenHooks.h"
#include "ads/GameAdManager.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvUserPropertyKey.h"
#include "core/EventCenter.h"
#include "economy/recommend/RecommendPackManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/assist/PositiveFeedbackMgr.h"
#include "puzzle/model/ConfigTopic.h"
#include "puzzle/model/GameDataNormal.h"
#include "puzzle/play/GamePlayHelp.h"
#include "save/DAssets.h"
#include "save/DPlayData.h"
#include "save/LocalDataModule.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/analytics/events/GameDataStatistics.h"
#include "services/modules/SysModules.h"

namespace {

const std::string& Language() { return MultiLanguageManager::Instance().GetCurLanguageType(); }

/// Counts a wrong word toward the cell that is offered for an ad, while another offer can be made.
void TrySetGridRewardAd() {
  auto& play = DPlayData::Instance();
  if (!RemoteConfigManager::Instance().SpellWrongSwitch()) return;
  if (!GameAdManager::Instance().CanShowRewadBtn(RewardGameModule::MainPlay)) return;
  // With a limit of 2, wrong words still count after 0 or 1 offers in this level and stop counting
  // after the second.
  if (play.TopLevelRewardAdTriggerTimes() >= QvConfigManager::Instance().GetRewardBoxMaxNumLevel()) return;
  // An id of -1 means that no cell is on offer. While an offer stands, the count is frozen.
  const bool offerStands = play.TopLevelRewardAdLetterId() != -1;
  if (!offerStands) play.SetTopLevelSpeltWrongTimes(play.TopLevelSpeltWrongTimes() + 1);
}

}  // namespace

std::optional<MLevelBase> GamePlayNormal::GetLevelData() const {
  const int level = DPlayData::Instance().TopLevel();
  return MLevelBase::FromRecord(level, ConfigTopic::GetLevelDataByLevel(level));
}

std::unique_ptr<GameDataBase> GamePlayNormal::InitPlayData() {
  // OnLevelEnter uses these statistics without a null check once the base entry returns, so they
  // have to be made here.
  SetPlayESData(std::make_unique<MPlayESData>());
  GamePlayHelp::ResetRewardsAndLevelGroupState();
  return std::make_unique<GameDataNormal>();
}

void GamePlayNormal::LevelQuestionMD5Check(const MLevelBase& level) {
  auto& play = DPlayData::Instance();
  const std::string stored = play.GetLevelQuestionMD5(level.GetLevel());
  // On a mismatch the amend event is sent first and the new digest stored second, so an unchanged
  // grid sends nothing at the next entry.
  play.SetLevelQuestionMD5(level.GetLevel(), CheckQuestionMD5(level, stored, EventKeys::EventOnNormalLevelAmend));
}

void GamePlayNormal::OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) {
  // Read now, because the level is moved into the base call below.
  const int entered = level.GetLevel();
  GamePlayBase::OnLevelEnter(type, std::move(level), std::move(view));
  auto& play = DPlayData::Instance();
  GameActionUploadHelper::OnLevelEnter();
  GetPlayESDataBase()->EsLogGameStartEvent();
  // Has to come before SetGameStartLevel, or the comparison would see the entry being made now.
  // With 7 stored and 8 on top this is a first entry; entering 8 again is not.
  SetFirstEnterLevel(play.TopLevel() != play.GameStartLevel());
  Word::GameDataStatistics::Instance().EnterGame(play.TopLevel(), Language(), GamePlayType::Normal);
  play.SetGameStartLevel(entered);
  PositiveFeedbackMgr::Instance().InitData(*GetGameData());
  GameActionUploadHelper::Upload_Level_Begin();
}

void GamePlayNormal::SpeltKeyWordEnd(WordDataBase& wordItem) {
  // Counts the traced answer alone; words that it fills on the way are completed in the base and
  // add nothing here.
  DAssets::Instance().AddFinishedWords(1);
  GamePlayBase::SpeltKeyWordEnd(wordItem);
}

void GamePlayNormal::SpeltExtraWordEnd() {
  // An extra word raises two totals: its own and the one it shares with the answers.
  DAssets::Instance().AddFinishedExtraWords(1);
  DAssets::Instance().AddFinishedWords(1);
}

void GamePlayNormal::SpeltWrongWordEnd(const std::string&) { TrySetGridRewardAd(); }

int GamePlayNormal::GetLevelUseTimeWhenLevelCompleted() {
  // The top level has not advanced yet, so this is the number under which OnLevelEnter started the
  // clock.
  const int level = DPlayData::Instance().TopLevel();
  const int seconds = Word::GameDataStatistics::Instance().CompleteLevel(level, Language(), GamePlayType::Normal);
  IVTPreventionManager::Instance().OnLevelCompleteWithTime(level, seconds);
  return seconds;
}

void GamePlayNormal::UploadEventOnComplete() {
  auto& play = DPlayData::Instance();
  EventCenter::Send(EventKeys::EventUploadUserData2Server, UserDataModule::LevelGroup,
                    UserDataTexts{{"main_level", std::to_string(play.CompletedLevelGroupCount())},
                                  {"level_Index", std::to_string(play.CurrentLevelGroupLevel())}});
  EventCenter::Send(EventKeys::EventUploadUserData2Server, UserDataModule::LevelProgressNormal,
                    UserDataTexts{{"LevelProgressMain", std::to_string(play.TopLevelMain())}});
}

void GamePlayNormal::LevelCompleteCallBack() {
  // The top level has advanced by now: with 12 on top, level 11 was won. The floor keeps the
  // number at 1 or more.
  const int wonLevel = std::max(1, DPlayData::Instance().TopLevel() - 1);
  GameActionUploadHelper::OnLevelCompleted();
  EventCenter::Send(EventKeys::EventOnMainLevelComplete, GamePlayHelp::IsNewLevelGroup());
  EventCenter::Send(EventKeys::EventRefreshInventory);
  EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, QvUserPropertyKey::Level, wonLevel);
  EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, QvUserPropertyKey::LevelLanguage, Language());
  SysModules::Instance().CommerceReport().TriggerEvent(CommerceEvent::ClassicGameWin);
  ActivityFeature::CallEach(&ActivityFeature::LevelWon);
  RecommendPackManager::Instance().CheckUsedItemRecommendPack();
  // Sent after the features' LevelWon calls, for listeners that must come after them. The group
  // flag has to stay set until the end of this method, where it also decides whether the screen
  // hooks run.
  EventCenter::Send(EventKeys::EventOnMainLevelCompleteLater, GamePlayHelp::IsNewLevelGroup());
  GameActionUploadHelper::Upload_Level_Pass();
  if (GamePlayHelp::IsNewLevelGroup()) LevelScreenHooks::CallEach(&LevelScreenHooks::GroupWon);
}
