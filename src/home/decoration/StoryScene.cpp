/*
 * Moves scenes and items through their states and keeps those states saved. Changes go through
 * ChangeState, which saves, signals and then announces. SetItems links each item's OnComplete to
 * the scene, which completes itself once its items have. Crowns in the bag decide between Lock and
 * Progress.
 */
#include "home/decoration/StoryScene.h"

#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationManager.h"

void StoryFixture::ChangeState(StoryState newState) {
  // A repeated state is neither saved nor signalled, so callers may ask for a state without
  // checking first.
  if (newState == state_) return;
  DecorationTool::Log("{0} -> {1}", ToString(), NameOf(newState));
  state_ = newState;
  // Saved before the signals go out, so a listener already finds the new state stored.
  Save();
  switch (newState) {
    case StoryState::Close:
      OnClose();
      break;
    case StoryState::Open:
      OnOpen();
      // For an item this calls ChangeState again from inside the first call: with enough crowns,
      // Open becomes Progress here.
      AfterOpen();
      break;
    case StoryState::Lock:
      OnLock();
      break;
    case StoryState::Progress:
      OnProgress();
      break;
    case StoryState::Complete:
      OnComplete();
      DecorationTool::Log("{0} complete", ToString());
      break;
    case StoryState::MiniGame:
      break;
  }
  // Reads state_ and not newState: after an item's Open it already holds Lock or Progress, so the
  // inner and the outer call both report that.
  OnStateChange(state_);
  Announce();
}

std::string StoryFixture::ToString() const { return fmt::format("{0} - {1}", Id(), NameOf(state_)); }

// Items

StoryItem::StoryItem(DataStory_Item row)
    : StoryFixture(DStoryLocal::LoadItemState(FixtureType::Decoration, row.id)), config(std::move(row)) {}

int StoryItem::GetUnlockCondition() const { return DecorationManager::Instance().GetItemCondition(config.id); }

bool StoryItem::IsLock() const {
  return BagManager::Instance().GetItemNum(DecorationManager::SpendId) < GetUnlockCondition();
}

bool StoryItem::CanPlay() const {
  // A stored Lock can be out of date once crowns have come in, so the bag is asked again.
  return State() == StoryState::Progress || (State() == StoryState::Lock && !IsLock());
}

void StoryItem::CheckLock() { ChangeState(IsLock() ? StoryState::Lock : StoryState::Progress); }

void StoryItem::Save() const { DStoryLocal::SaveItemState(FixtureType::Decoration, config.id, State()); }

void StoryItem::Announce() const { EventCenter::Send(FixtureEvent::OnItemStateChange, State()); }

// Scenes

StoryScene::StoryScene(DataStory_Scene row)
    : StoryFixture(DStoryLocal::LoadSceneState(FixtureType::Decoration, row.id)), config(std::move(row)) {}

bool StoryScene::IsComplete() const { return std::ranges::all_of(items_, &StoryItem::IsComplete); }

void StoryScene::SetItems(std::vector<StoryItem*> items) {
  items_ = std::move(items);
  for (StoryItem* item : items_) item->OnComplete.Add(this, [this] { OnItemComplete(); });
  // Items loaded as complete send no OnComplete, so the scene checks once for itself.
  if (IsComplete()) ChangeState(StoryState::Complete);
}

void StoryScene::OnItemComplete() {
  if (IsComplete()) ChangeState(StoryState::Complete);
}

float StoryScene::GetItemPropress() const {
  // Avoids a division by zero and agrees with IsComplete, which is true without items. With 3 of 4
  // done the result is 0.75.
  if (items_.empty()) return 1;
  const auto done = std::ranges::count_if(items_, &StoryItem::IsComplete);
  return static_cast<float>(done) / static_cast<float>(items_.size());
}

void StoryScene::Save() const { DStoryLocal::SaveSceneState(FixtureType::Decoration, config.id, State()); }

void StoryScene::Announce() const { EventCenter::Send(FixtureEvent::OnSceneStateChange); }

namespace {

// Two passes, so a started fixture wins over a closed one that stands earlier: Close, Complete,
// Lock gives the third. MiniGame and Complete are never picked.
template <class T>
T* Target(const std::vector<T*>& fixtures) {
  const auto working = [](const T* fixture) {
    const StoryState state = fixture->State();
    return state == StoryState::Open || state == StoryState::Lock || state == StoryState::Progress;
  };
  if (const auto found = std::ranges::find_if(fixtures, working); found != fixtures.end()) return *found;
  const auto closed = std::ranges::find(fixtures, StoryState::Close, &T::State);
  return closed == fixtures.end() ? nullptr : *closed;
}

}  // namespace

StoryItem* StoryItem::GetTargetItem(const std::vector<StoryItem*>& items) { return Target(items); }

StoryScene* StoryScene::GetTargetScene(const std::vector<StoryScene*>& scenes) { return Target(scenes); }
