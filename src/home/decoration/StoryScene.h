#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/tables/StoryTables.h"
#include "core/Prelude.h"
#include "platform/EnumNames.h"

/// Where a scene or an item of the decoration story stands. Stored by name.
enum class StoryState { Close = 0, Open = 1, Lock = 2, Progress = 3, MiniGame = 4, Complete = 5 };

constexpr auto NamesOf(StoryState) {
  using enum StoryState;
  return std::to_array<EnumName<StoryState>>({{Close, "Close"},
                                              {Open, "Open"},
                                              {Lock, "Lock"},
                                              {Progress, "Progress"},
                                              {MiniGame, "MiniGame"},
                                              {Complete, "Complete"}});
}

/// Whose saved story state: the older story feature (read only to migrate it) or the decoration.
enum class FixtureType { Story = 0, Decoration = 1 };

/// `OnSceneStateChange` carries nothing; `OnItemStateChange` the item's `StoryState` after the change.
enum class FixtureEvent { OnSceneStateChange = 0, OnItemStateChange = 1 };

/// The callbacks and the saving that scenes and items share.
class StoryFixture : public Owner {
 public:
  virtual ~StoryFixture() = default;

  StoryState State() const { return state_; }
  virtual int Id() const = 0;
  FixtureType Type() const { return FixtureType::Decoration; }
  /// Saves the new state at once, runs the callbacks of the new state and then `OnStateChange`, and tells the bus.
  void ChangeState(StoryState newState);
  /// "{id} - {state}".
  std::string ToString() const;

  Signal<StoryState> OnStateChange;
  Signal<> OnClose, OnOpen, OnLock, OnProgress, OnComplete;

 protected:
  explicit StoryFixture(StoryState state) : state_(state) {}

  virtual void Save() const = 0;
  virtual void Announce() const = 0;
  /// After `OnOpen`, before `OnStateChange`.
  virtual void AfterOpen() {}

 private:
  StoryState state_;
};

/// One thing of a scene that the player fixes with crowns.
class StoryItem : public StoryFixture {
 public:
  explicit StoryItem(DataStory_Item row);

  const DataStory_Item config;
  int Id() const override { return config.id; }
  /// Its crown cost.
  int GetUnlockCondition() const;
  /// The player owns fewer crowns than it costs.
  bool IsLock() const;
  bool IsComplete() const { return State() == StoryState::Complete; }
  bool CanPlay() const;
  /// To `Lock` or `Progress`, by the crowns owned.
  void CheckLock();

  /// The first in `Open`, `Lock` or `Progress`, else the first in `Close`, else none.
  static StoryItem* GetTargetItem(const std::vector<StoryItem*>& items);

 private:
  void Save() const override;
  void Announce() const override;
  void AfterOpen() override { CheckLock(); }
};

/// One place of the decoration story, restored item by item.
class StoryScene : public StoryFixture {
 public:
  explicit StoryScene(DataStory_Scene row);

  const DataStory_Scene config;
  int Id() const override { return config.id; }
  /// Every item complete; true for a scene without items.
  bool IsComplete() const;
  /// Takes the scene's item list and turns the scene complete with its last item.
  void SetItems(std::vector<StoryItem*> items);
  void OnItemComplete();
  /// The share of complete items.
  float GetItemPropress() const;
  const std::vector<StoryItem*>& Items() const { return items_; }

  static StoryScene* GetTargetScene(const std::vector<StoryScene*>& scenes);

 private:
  void Save() const override;
  void Announce() const override;

  std::vector<StoryItem*> items_;
};
