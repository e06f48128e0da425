#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activities/collectletter/CollectLetterCondition.h"
#include "config/tables/Hint.h"
#include "core/Singleton.h"

class ActivityData;
class ActivityDetail;
class CollectLetterCondition;
class CollectLetterTypeActivity;
struct CollectLetterArgs;
struct EventObj;

/// One stage of a run: a detail of the activity, with the points it needs and its reward.
class CollectLetterItem {
 public:
  /// The detail's 1-based place in the run.
  int idx = 0;
  ActivityDetail* detail = nullptr;
  CollectLetterCondition* condition = nullptr;
  /// The needs of this stage and all before it.
  int totalScore = 0;
  CollectLetterItem *last = nullptr, *next = nullptr;

  /// The points this stage needs on its own.
  int Need() const;
  /// The first reward, the stage's shown item; none when the detail has no rewards.
  const Hint& hint();
  int DetailConfigId() const;

 private:
  std::optional<Hint> _hint;
};

/// Collect letters' rules: the run's stages, the current language's letters, the words counted since the last won
/// level and the points toward the current stage. It hears the puzzle's words and won levels, unlocks the stages that
/// the points reach, and grants their rewards when the home page claims them. Main thread only.
class CollectLetterManager : public Singleton<CollectLetterManager> {
 public:
  CollectLetterManager();

  /// Builds everything again from the nearest run and what was saved.
  void Init();
  /// The activity can be played now: its remote switch is on, the current language has letters, and a run is open.
  bool Switch() const;
  CollectLetterTypeActivity* ActivityManager() const;
  /// The nearest run: the open one, else the next.
  ActivityData* Activity() const;

  /// The letters of `languageCode`; empty when it has none.
  std::string letters() const;
  std::string lettersIconSmallPath() const;
  std::string lettersIconBigPath() const;

  CollectLetterItem* GetItem(int idx);
  /// The first stage not yet reached, else the last.
  CollectLetterItem* FindCurrentItem();
  /// Marks every stage reached and answers the last, whose need becomes the shown score.
  CollectLetterItem* FindLastItem();

  /// Unlocks the stages that the points cover, taking their needs off.
  void CheckCanClaimRewards();
  /// Forgets the words counted, so that they can score again.
  void ClearWords();
  void TryCollect(const CollectLetterArgs& args);
  void Collect(const std::string& word);
  bool IsNewWord(const std::string& word) const;
  /// Holds at least one of the letters.
  bool IsCollectWord(const std::string& word) const;
  /// A level was passed since the last check; the check is recorded.
  bool IsPassLevel();

  /// Grants the stages that wait to be claimed. Answers what reached the bag, with the gifts opened, and whether a
  /// gift was among them.
  std::pair<std::vector<Hint>, bool> GetRewards();

  /// The activity close event of a collect-letters run.
  static bool IsCollectLetterActivityEvent(const EventObj& event);

  const std::map<int, CollectLetterItem>& itemDic() const { return itemDic_; }
  const std::set<int>& unlockIds() const { return unlockIds_; }
  const std::string& languageCode() const { return languageCode_; }
  int score() const { return score_; }
  CollectLetterItem* curItem() const { return curItem_; }
  bool lastComplete() const { return lastComplete_; }

 private:
  void InitItems();
  void InitUnlock();
  void OnQvFetched();
  void OnLanguageChange(const EventObj& event);
  void OnWordCompleted(const EventObj& event);
  void OnLevelComplete();
  void OnHomeUIShow();

  std::map<std::string, std::string> lettersDic_;
  std::map<int, CollectLetterItem> itemDic_;
  std::set<int> unlockIds_;
  std::string languageCode_ = "en";
  std::map<std::string, std::set<std::string>> wordsDic_;
  int score_ = 0;
  CollectLetterItem* curItem_ = nullptr;
  bool lastComplete_ = false;
};
