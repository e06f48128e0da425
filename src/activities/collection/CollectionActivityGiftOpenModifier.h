#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/bag/GiftOpenManager.h"
#include "save/ADataPersistance.h"
#include "save/CheckedNumber.h"

/// Keeps the souvenir pieces coming while an album runs. A pity rule for each group with a `group_max` hands out a
/// piece of the group once that many pieces in all came without one; an experience rule of the remote config hands
/// out a piece of a group at a set total of pieces. At most one piece of a draw is rewritten. The gift-opening
/// manager owns the one instance.
class CollectionActivityGiftOpenModifier : public ADataPersistance, public IGiftOpenModifier {
 public:
  static constexpr std::string_view ModuleKey = "ActivityCollectionGiftOpenModifier";
  static constexpr std::string_view CollectionOpenCountKey = "CollectionOpenCount";

  class CollectionModifier {
   public:
    virtual ~CollectionModifier() = default;
    int Group = 0;
    std::vector<int> ItemList;
    /// A piece of the group, drawn by what each collection still needs.
    int GetCollection() const;
    virtual bool NeedModify(CollectionActivityGiftOpenModifier& modifier) = 0;
  };

  class CollectionLowOutPut : public CollectionModifier {
   public:
    int MaxCount = 0;
    bool NeedModify(CollectionActivityGiftOpenModifier& modifier) override;
  };

  class CollectionExperience : public CollectionModifier {
   public:
    struct ExperienceKey {
      static constexpr std::string_view ActivateGroup = "activate_group";
    };
    std::string EventKey;
    int Index = 0;
    int Count = 0;
    bool NeedModify(CollectionActivityGiftOpenModifier& modifier) override;
  };

  CollectionActivityGiftOpenModifier();

  /// Builds the experience rules again from the remote config.
  void InitExperienceModifier();
  bool NeedModify(int giftId, const std::vector<Hint>& rewards) override;
  void Modify(std::vector<Hint>& rewards) override;

  int CollectionOpenCount() const {
    return GetNumber(CollectionOpenCountKey, 0, CheckedNumber::kMostCount).value_or(0);
  }
  /// Pieces drawn since the group last had one.
  int GroupCount(int group) const { return GetNumber(GroupKey(group), 0, CheckedNumber::kMostCount).value_or(0); }

 private:
  static std::string GroupKey(int group);
  void SetGroupCount(int group, int count) { SaveData(GroupKey(group), count); }

  int curActivityId = 0;
  int collectionIndex = -1;
  std::vector<int> activityIds;
  std::vector<Hint> modifyOutPuts;
  std::map<int, std::vector<std::unique_ptr<CollectionLowOutPut>>> lowCollectionOutPuts;
  std::map<int, std::vector<std::unique_ptr<CollectionExperience>>> collectionExperiences;
};
