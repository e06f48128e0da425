#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The state of the letter box reward.
class DBoxReward : public Singleton<DBoxReward>, SaveRecord {
 public:
  DBoxReward() : SaveRecord("dboxreward") {}

  STORED_ACCESSORS(int, GetRewardTypeRandom, MarkRewardTypeRandom, "reward_type_random");
  STORED_ACCESSORS(int, GetCollectBoxTimeToday, MarkCollectBoxTimeToday, "collect_box_time_today");
  STORED_ACCESSORS(int, GetCollectTimesToday, MarkCollectTimesToday, "collect_times_today");
  STORED_ACCESSORS(int, GetLastShowLevel, MarkLastShowLevel, "last_show_level");
  STORED_ACCESSORS(bool, GetLetterBoxCollect, MarkLetterBoxCollect, "letter_box_collected");
  STORED_ACCESSORS(bool, GetBoxRewardCollect, MarkBoxRewardCollect, "box_reward_collected");
  STORED_ACCESSORS(int, GetLetterBoxCollectTime, MarkLetterBoxCollectedTime, "letter_box_collected_time");

  void MarkLetterIdByLevel(int level, int letterId) { SetLevelAndLetter({level, letterId}); }
  /// -1 for any level but the one marked last.
  int GetLetterIdByLevel(int level) const;

 private:
  STORED_VALUE(std::vector<int>, LevelAndLetter, "letter_id");
};

/// The card collection: two JSON objects whose members are named by card index.
class DCardSystem : public Singleton<DCardSystem>, SaveRecord {
 public:
  DCardSystem() : SaveRecord("card_system") {}

  platform::Json GetFinishedCardsId() const;
  /// The first id saved for an index stays.
  void SaveFinishedCardsId(const std::string& cardId, int index);

  platform::Json GetCardStarNumbers() const;
  int GetCardStarNumberByIndex(int index) const;
  void SaveCardStarNumber(int index, int starNumber);
};
