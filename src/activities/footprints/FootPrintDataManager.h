#pragma once

#include <map>

#include "config/tables/Hint.h"
#include "core/Singleton.h"
#include "platform/OrderedMap.h"
#include "save/SaveRecord.h"

enum class FootPrintCardState { Lock = 0, Running = 1, Finish = 2 };

/// How far the player is through a card's levels. `done` and `ratio` are negative until the card is reached.
struct CardProgress {
  int done = 0;
  int span = 0;
  float ratio = -1;

  bool operator==(const CardProgress&) const = default;
};

/// The journey of postcards along the normal levels. A card covers a run of levels and belongs to a country; each
/// finished card and country has a reward, given once, and a red dot until then.
class FootPrintDataManager : public Singleton<FootPrintDataManager>, SaveRecord {
 public:
  FootPrintDataManager() : SaveRecord("foot_print") {}

  /// Once, at start-up, after the bag and `DFuncOpen`.
  void Init();
  /// Notes what the new top level has finished.
  void OnLevelUp() { CheckNotice(false); }

  // The journey

  /// The card ids of each country, both in the order of travel.
  const OrderedMap<int, std::vector<int>>& SortDic() const { return sortMap_; }
  CardProgress GetCardProgress(int cardId) const;
  FootPrintCardState GetCardState(int cardId) const;
  /// The card that holds the top level; 0 once all are finished.
  int GetInProgressCard() const;
  /// The card that the player finished last, which is the one to celebrate at the end of a level group; 0 for none.
  int GetLastFinishedCard() const;
  /// That card's progress as it was one level before its end.
  CardProgress GetPreGroupEndProgress() const;
  /// The crowns that a level grants.
  int GetCrownCount(int level) const;
  /// As of the last level-up.
  int FinishedCountryNum() const { return finishedCountryCount_; }
  int FinishedPostCardNum() const { return finishedPostCardCount_; }
  /// When the card was finished, in Unix seconds; 0 when that is not known.
  int GetCardCompleteTime(int cardId) const;

  // Rewards

  /// Grants the reward if the card or country is finished and it is still due.
  void GetCardReward(int cardId, bool notifyChange);
  void GetCountryReward(int countryId, bool notifyChange);
  bool IsCardRewarded(int cardId) const;
  bool IsCountryRewarded(int countryId) const;
  /// The path of the red dot for that reward: under the home page's entry, or under the album.
  static std::string GenerateCardRewardNotice(int cardId, bool fromHomeMain);
  static std::string GenerateCountryRewardNotice(int countryId, bool fromHomeMain);

  /// The guide to a postcard's details has been shown.
  STORED_VALUE(bool, HasGuided, "guided");

 private:
  STORED_VALUE(std::vector<int>, RewardedCards, "reward_card_arr");
  STORED_VALUE(std::vector<int>, RewardedCountries, "reward_country_arr");
  STORED_VALUE(bool, HasAutoRewarded, "rewarded");

  void IndexCards();
  void CheckNotice(bool init);
  /// Returns whether the card is finished.
  bool CheckCard(int cardId, bool init);
  void ResetCardCompleteTime(int cardId);
  /// The first time recorded stays.
  void RecordCardCompleteTime(int cardId, int time);
  void AutoRewardOnLogin4OldVersion();

  OrderedMap<int, std::vector<int>> sortMap_;
  std::map<int, int> crownsByLevel_;
  int finishedCountryCount_ = 0;
  int finishedPostCardCount_ = 0;
};
