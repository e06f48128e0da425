/*
 * Connects a normal level to the play record: progress is read from it once as a `LevelProgress`,
 * and each save hook writes one whole list back. A win raises the level there, grants items,
 * closes the level group if this was its last level, and finally clears the level's progress.
 */
#include "puzzle/model/GameDataNormal.h"

#include "config/ConfigChapterList.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "puzzle/play/GamePlayHelp.h"
#include "save/DPlayData.h"

namespace {

constexpr std::string_view kWinSource = "main_level_pass";

// The other kinds of entry only tell the home page which effects to play.
void GrantWinItems() {
  auto& bag = BagManager::Instance();
  for (const RewardItemData& reward : GamePlayHelp::AddGameWinRewardItems()) {
    if (reward.RewardType == GameWinRwardType::Inspiration) {
      bag.AddItem(ItemId::Inspiration, reward.RewardCount, true, kWinSource);
    } else if (reward.RewardType == GameWinRwardType::Crown) {
      bag.AddItem(ItemId::Crown, reward.RewardCount, true, kWinSource);
    }
  }
}

bool EndsItsGroup(int level) {
  // The maximum is tested first, so the last level ends its group without a lookup of the level
  // after it. Otherwise level 10 ends its group when level 11 has another group id.
  return level >= ConfigChapterList::GetMaxLevelId() ||
         ConfigChapterList::GetGroupIdByLevel(level + 1) != ConfigChapterList::GetGroupIdByLevel(level);
}

}  // namespace

void GameDataNormal::OnLevelComplete() {
  auto& play = DPlayData::Instance();
  play.IncrementLevel();
  play.AddTodayGameWinTimes();
  // Read after `IncrementLevel`, so the main top level takes the raised number.
  play.SetTopLevelMain(play.TopLevel());
  GrantWinItems();
  // The number comes from the level held here, which is still the one just won; the play record
  // has already moved on.
  if (EndsItsGroup(GetLevelData().GetLevel())) {
    play.RecordLevelGroupComplete();
    GamePlayHelp::SetLevelGroupState(true);
  }
  EventCenter::Send(EventKeys::EventOnLevelUp);
  play.ResetMianPlayLevelData();
}

LevelProgress GameDataNormal::LoadProgress() const {
  auto& play = DPlayData::Instance();
  // The lists are copied into the result, so later finds reach the play record only through the
  // save hooks below.
  return {.completeWords = play.TopLevelProgressAllWords(),
          .hintLetters = play.TopLevelProgressHint(),
          .rewardAdLetters = play.TopLevelGetByRewardAd(),
          .extraWords = play.TopLevelProgressExtra(),
          .recentWords = play.RecentLevelAllWords()};
}

void GameDataNormal::SaveCompleteWordsData(const Texts& words) {
  DPlayData::Instance().SetTopLevelProgressAllWords(words);
}

void GameDataNormal::SaveHintLettersData(const Texts& cells) { DPlayData::Instance().SetTopLevelProgressHint(cells); }

// Replaces the base's empty hook; without it cells revealed by an ad would not be restored on
// re-entry.
void GameDataNormal::SaveRewardAdLettersData(const Texts& cells) {
  DPlayData::Instance().SetTopLevelGetByRewardAd(cells);
}

void GameDataNormal::SaveExtraWordsData(const Texts& words) { DPlayData::Instance().SetTopLevelProgressExtra(words); }

void GameDataNormal::SaveRecentWordsData(const Texts& words) { DPlayData::Instance().SetRecentLevelAllWords(words); }
