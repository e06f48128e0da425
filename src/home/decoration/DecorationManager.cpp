/*
 * Keeps the decoration scenes and their items, decides which scene is current, and carries out
 * fixes paid for with crowns. Start-up carries over older progress, builds objects from the config
 * tables, applies the remote scene order, sorts, and picks a target scene; a fetched remote config
 * runs it all again. Fixing an item saves its new state, records the changes to be replayed, and
 * sends an event that comes back here to fire the scene's triggers. The current scene is shared by
 * the fixing, entering and guide methods, and most of them accept that there is none.
 */
#include "home/decoration/DecorationManager.h"

#include <climits>

#include "activities/core/OutsideHooks.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationLoadingUI.h"
#include "platform/Paths.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/device/Devices.h"
#include "services/device/PlayerInfo.h"
#include "ui/panel/UIManager.h"

namespace {

// Lets GetItems return a reference even for a scene without an entry.
const std::vector<StoryItem*> kNoItems;

QvConfigManager& Qv() { return QvConfigManager::Instance(); }

// True when every item named by the row's condition is complete. An empty condition is met, and an
// id without an item does not block.
bool SatisfiedBy(const DataStory_Item& row, const DecorationManager& manager) {
  return std::ranges::all_of(row.decoration_unlock_condition, [&](int id) {
    const StoryItem* needed = manager.GetItem(id);
    return !needed || needed->IsComplete();
  });
}

}  // namespace

DecorationManager::DecorationManager() {
  EventCenter::AddListener(DecorationEvent::OnQvFetched, this, [this] { TryReinit(); });
  EventCenter::AddListener(DecorationEvent::OnItemComplete, this, [this](const EventObj& event) {
    // The payload must be exactly a StoryItem pointer, as FixItem sends it; an event with another
    // type is ignored.
    if (auto* const* item = event.Param1.If<StoryItem*>()) OnItemComplete(*item);
  });
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this] { passLevel_ = true; });
}

// Life cycle

void DecorationManager::CheckInit() {
  if (!inited_) Init();
}

// The order matters: CheckUpdate writes the decoration states that InitPickLevel counts, Order
// needs the scenes made by Build, and the current scene is chosen from the sorted list. The flag
// is set first, so that a CheckInit call made during these steps does not start them again.
void DecorationManager::Init() {
  inited_ = true;
  CheckUpdate();
  InitPickLevel();
  Build();
  Order();
  ChooseCurrentScene();
}

// Rebuilds everything with the newly fetched config. The event goes out last, so that its
// listeners find the new objects.
void DecorationManager::TryReinit() {
  inited_ = false;
  CheckInit();
  EventCenter::Send(DecorationEvent::OnGetQvReinit);
}

void DecorationManager::Build() {
  // Old objects are moved aside rather than destroyed, because views may still hold raw pointers
  // to them. Those pointers stay valid but no longer belong to the current lists.
  for (auto& scene : scenes_) retired_.push_back(std::move(scene));
  for (auto& [id, item] : itemDic_) retired_.push_back(std::move(item));
  scenes_.clear();
  itemDic_.clear();
  sceneMap_.clear();
  sceneItemMap_.clear();
  scene_ = nullptr;
  item_ = nullptr;

  for (const DataStory_Scene* row : DataStory_Scene::GetList()) {
    scenes_.push_back(std::make_unique<StoryScene>(*row));
    sceneMap_.push_back(scenes_.back().get());
    // Makes an empty list, so that a scene without items has an entry too.
    sceneItemMap_[scenes_.back().get()];
  }
  for (const DataStory_Item* row : DataStory_Item::GetList()) {
    auto& item = itemDic_[row->id] = std::make_unique<StoryItem>(*row);
    // GetScene still knows every scene of the table here, as Order drops some only later. An item
    // whose scene is unknown can be found by id but is in no scene's list.
    if (StoryScene* scene = GetScene(row->scene)) sceneItemMap_[scene].push_back(item.get());
  }
}

// The remote map decides both which scenes are offered and their order. With table orders 1:10,
// 2:20, 3:30 and remote 2:5, 3:1, scene 1 is dropped and scene 3 comes before scene 2 when their
// states are equal. A remote id that is not in the table is ignored.
void DecorationManager::Order() {
  sceneOrderDic_.clear();
  for (const StoryScene* scene : sceneMap_) sceneOrderDic_[scene->Id()] = scene->config.order;
  const std::map<int, int> remote = Qv().GetDecorationSceneOrder();
  std::erase_if(sceneMap_, [&](const StoryScene* scene) {
    if (remote.contains(scene->Id())) return false;
    sceneOrderDic_.erase(scene->Id());
    return true;
  });
  for (const auto& [id, order] : remote) {
    if (const auto kept = sceneOrderDic_.find(id); kept != sceneOrderDic_.end()) kept->second = order;
  }
  SortScenes();
  SortItems();
}

// Scenes with the higher state value come first, and the order number decides among equal states.
// The sort uses the states of the moment, so it must be run again after they change.
void DecorationManager::SortScenes() {
  std::ranges::stable_sort(sceneMap_, [this](const StoryScene* a, const StoryScene* b) {
    if (a->State() != b->State()) return a->State() > b->State();
    return GetSceneOrder(a->Id()) < GetSceneOrder(b->Id());
  });
}

void DecorationManager::SortItems() {
  for (auto& [scene, items] : sceneItemMap_) {
    std::ranges::stable_sort(items, [](const StoryItem* a, const StoryItem* b) {
      if (a->State() != b->State()) return a->State() > b->State();
      return a->config.order < b->config.order;
    });
  }
}

void DecorationManager::ChooseCurrentScene() {
  StoryScene* target = StoryScene::GetTargetScene(sceneMap_);
  // A target that is still closed is opened here, so the chosen scene is at least open.
  if (target && target->State() == StoryState::Close) target->ChangeState(StoryState::Open);
  scene_ = target;
}

// Lookup

StoryScene* DecorationManager::GetScene(int id) const {
  const auto found = std::ranges::find(sceneMap_, id, &StoryScene::Id);
  return found == sceneMap_.end() ? nullptr : *found;
}

StoryItem* DecorationManager::GetItem(int id) const {
  const auto found = itemDic_.find(id);
  return found == itemDic_.end() ? nullptr : found->second.get();
}

// The reference points into the manager's own list, which sorting reorders and a rebuild clears.
// Copy it to keep it.
const std::vector<StoryItem*>& DecorationManager::GetItems(const StoryScene* scene) const {
  const auto found = sceneItemMap_.find(scene);
  return found == sceneItemMap_.end() ? kNoItems : found->second;
}

// Keeps the order of the ids and skips those without an item, so the result can be shorter than
// the input.
std::vector<StoryItem*> DecorationManager::GetItems(const std::vector<int>& ids) const {
  std::vector<StoryItem*> items;
  for (const int id : ids) {
    if (StoryItem* item = GetItem(id)) items.push_back(item);
  }
  return items;
}

int DecorationManager::GetSceneOrder(int id) const {
  const auto found = sceneOrderDic_.find(id);
  // A scene without an order sorts behind the others of its state.
  return found == sceneOrderDic_.end() ? INT_MAX : found->second;
}

// For the views

bool DecorationManager::IsUnlocked(const StoryItem& item) const { return SatisfiedBy(item.config, *this); }

std::vector<StoryItem*> DecorationManager::GetCanShowItems(const StoryScene* scene) const {
  std::vector<StoryItem*> items;
  if (!scene) return items;
  for (StoryItem* item : GetItems(scene)) {
    if (!item->IsComplete() && IsUnlocked(*item)) items.push_back(item);
  }
  return items;
}

// Gives the completed count and then the total; a scene without an entry gives 0 of 0, so a caller
// must not divide by the total unchecked.
DecorationManager::FixProgress DecorationManager::GetFixProgress(const StoryScene* scene) const {
  const auto& items = GetItems(scene);
  return {static_cast<int>(std::ranges::count_if(items, &StoryItem::IsComplete)), static_cast<int>(items.size())};
}

bool DecorationManager::HasCanFixItem(const std::vector<StoryItem*>& items) const {
  return std::ranges::any_of(items, [](const StoryItem* item) { return !item->IsLock(); });
}

// An item waiting for its mini game counts as well, since its crowns have already been paid.
bool DecorationManager::CanFixNow() const {
  const std::vector<StoryItem*> items = GetCanShowItems(scene_);
  return HasCanFixItem(items) ||
         std::ranges::any_of(items, [](const StoryItem* item) { return item->State() == StoryState::MiniGame; });
}

int DecorationManager::GetItemCondition(int itemId) const {
  const std::map<int, int> costs = Qv().GetDecorationUnlockCondition();
  const auto found = costs.find(itemId);
  // An item without a remote price costs one crown.
  return found == costs.end() ? 1 : found->second;
}

// Fixing

DecorationManager::FixResult DecorationManager::TryFixItem(StoryItem* item) {
  FixResult result;
  if (!item) return result;
  const bool miniGame = Qv().GetTopicStoryMiniGame();
  if (item->State() == StoryState::MiniGame) {
    if (!miniGame) {
      FixItem(item);
      result.fixed = true;
    }
    return result;
  }
  if (item->IsComplete()) return result;

  result.needCostCrown = true;
  const int cost = GetItemCondition(item->Id());
  // The crowns are taken before any state changes, so a failed payment leaves the item as it was.
  if (!BagManager::Instance().CostItem(SpendId, cost, true, true, "undefined")) {
    result.crownNotEnough = true;
    return result;
  }
  if (miniGame) {
    item->ChangeState(StoryState::MiniGame);
    // The new state changes the item's place in its list.
    SortItems();
  } else {
    FixItem(item);
    result.fixed = true;
  }
  return result;
}

void DecorationManager::FixItem(StoryItem* item) {
  if (!item) return;
  // Must come before the search for opened items, since IsUnlocked counts this item as complete.
  item->ChangeState(StoryState::Complete);
  std::vector<int> fixed = DStoryLocal::LastFixedAnimIds();
  fixed.push_back(item->Id());
  DStoryLocal::SetLastFixedAnimIds(fixed);

  std::vector<int> opened = DStoryLocal::LastOpenedAnimIds();
  const size_t openedBefore = opened.size();
  // Looks for items of the current scene that this fix has just unlocked. If item 3 needs 1 and 2,
  // fixing 1 adds nothing and fixing 2 afterwards adds 3.
  for (const StoryItem* other : GetItems(scene_)) {
    const auto& needs = other->config.decoration_unlock_condition;
    if (std::ranges::find(needs, item->Id()) != needs.end() && IsUnlocked(*other)) opened.push_back(other->Id());
  }
  if (opened.size() != openedBefore) DStoryLocal::SetLastOpenedAnimIds(opened);

  // Sent after both lists are saved, so that listeners can read them.
  EventCenter::Send(DecorationEvent::OnItemComplete, item);
  Analysis::Logger::Log("decoration_scene_progress", {{"scene_id", sceneId()}, {"item_id", item->Id()}}, false, false,
                        true);
}

void DecorationManager::OnItemComplete(StoryItem* item) {
  for (const SceneEventTrigger& trigger : triggers_) {
    if (trigger.TryTrigger(item->Id()))
      DecorationTool::Log("trigger {0} for item {1}", trigger.TriggerType, item->Id());
  }
}

// Entering and leaving

bool DecorationManager::EnterStory(bool guide) { return EnterStory(scene_, guide); }

// Makes the scene current before the triggers are parsed and the loading pop-up opens, because
// both read it from here.
bool DecorationManager::EnterStory(StoryScene* scene, bool guide) {
  if (!scene) return false;
  DecorationTool::Log("EnterStory {0} guide={1}", scene->Id(), guide);
  scene_ = scene;
  if (scene->State() == StoryState::Open) scene->ChangeState(StoryState::Progress);
  InitSceneTrigger();
  UI().ShowPanel<DecorationLoadingUI>();
  return true;
}

void DecorationManager::ExitStory() {
  // States may have changed during the visit, so the order is renewed before the next scene is
  // picked from it.
  SortScenes();
  ChooseCurrentScene();
}

void DecorationManager::InitSceneTrigger() {
  triggers_ = scene_ ? SceneEventTrigger::Parse(scene_->config.trigger) : std::vector<SceneEventTrigger>{};
}

// Drops from the scene's list the items that are not among the given ones. They can still be found
// by id.
void DecorationManager::FilterInvalidItem(const StoryScene* scene, const std::vector<StoryItem*>& items) {
  const auto found = sceneItemMap_.find(scene);
  if (found == sceneItemMap_.end()) return;
  std::erase_if(found->second, [&](const StoryItem* item) { return std::ranges::find(items, item) == items.end(); });
}

// Guides of the home page

bool DecorationManager::IsShowFirstLoginGuide() const {
  return homePageIsDecoration && scene_ &&
         DStoryLocal::LoadSceneGudieStep(FixtureType::Decoration, scene_->Id()) < StorySceneGudieStep::FirstLoginGuide;
}

void DecorationManager::ShowFirstLoginGuide() {
  if (!homePageIsDecoration || !scene_) return;
  // Saved before the pop-up opens and under the scene's own id, so each scene shows this guide
  // once.
  DStoryLocal::SaveSceneGudieStep(FixtureType::Decoration, StorySceneGudieStep::FirstLoginGuide, scene_->Id());
  UI().ShowPanel<DecorationNewAreaUI>(true);
  // Forgets a level passed earlier, so the first-pass guide waits for another completed level.
  passLevel_ = false;
}

// The step is stored under id 0 instead of a scene's, so this guide is shared by all scenes.
bool DecorationManager::IsShowFirstPassGuide() const {
  return homePageIsDecoration && passLevel_ && scene_ &&
         DStoryLocal::LoadSceneGudieStep(FixtureType::Decoration, 0) < StorySceneGudieStep::FirstPassGuide &&
         DPlayData::Instance().TopLevel() > 1;
}

void DecorationManager::ShowFirstPassGuide() {
  if (!homePageIsDecoration || !scene_) return;
  DStoryLocal::SaveSceneGudieStep(FixtureType::Decoration, StorySceneGudieStep::FirstPassGuide, 0);
}

bool DecorationManager::IsNeedSceneGuide(StorySceneGudieStep step, int sceneId) const {
  return DStoryLocal::LoadSceneGudieStep(FixtureType::Decoration, sceneId) < step;
}

bool DecorationManager::IsFirstLoginDisplay() { return DPlayData::Instance().TopLevel() < 2; }

bool DecorationManager::DevicePlayVideo() const {
  return PerformanceUtil::IsLowDevice() ? Qv().GetTopicLowDevicePlayVideo() : true;
}

// Start-up

void DecorationManager::CheckUpdate() {
  if (PlayerInfo::Instance().FirstVersionCode() >= orrinUpdateVersionCode ||
      !DStoryLocal::LoadCanShowDecorationFirstFixGuide() || DStoryLocal::DecorationCombined()) {
    return;
  }
  DStoryLocal::SetDecorationCombined(true);
  using enum FixtureType;
  for (const DataStory_Scene* row : DataStory_Scene::GetList()) {
    if (DStoryLocal::LoadSceneGudieStep(Story, row->id) == StorySceneGudieStep::AutoShowGuideUI)
      DStoryLocal::SaveSceneGudieStep(Decoration, StorySceneGudieStep::FirstLoginGuide, row->id);
    if (!DStoryLocal::LoadIsNeedShowVideo(Story, row->id)) DStoryLocal::SaveVideoShowFinish(Decoration, row->id);
    const StoryState state = DStoryLocal::LoadSceneState(Story, row->id);
    // Other states are not copied, so such scenes keep their Decoration state.
    if (state == StoryState::Progress || state == StoryState::Complete)
      DStoryLocal::SaveSceneState(Decoration, row->id, state);
  }
  int spent = 0;
  for (const DataStory_Item* row : DataStory_Item::GetList()) {
    if (DStoryLocal::LoadItemState(Story, row->id) != StoryState::Complete) continue;
    DStoryLocal::SaveItemState(Decoration, row->id, StoryState::Complete);
    spent += GetItemCondition(row->id);
  }
  int earned = 0;
  // The top level itself is not counted: at top level 4, levels 1 to 3 give crowns.
  for (int level = 1; level < DPlayData::Instance().TopLevel(); ++level) earned += OutsideHooks::CrownsOfLevel(level);
  BagManager::Instance().ClearItem(SpendId, true);
  // With 10 crowns earned and 12 spent the balance becomes 0, not negative.
  BagManager::Instance().AddItem(SpendId, std::max(0, earned - spent), true, "undefined");
}

// Derives the first puzzle level from the completed items, unless one has been set already. Each
// item adds half its difficulty, rounded up: completed items of difficulty 3 and 4 add 2 each,
// which gives level 5.
void DecorationManager::InitPickLevel() {
  StoryPuzzleManager& story = StoryPuzzleManager::Instance();
  if (story.PickLevel() > 0) return;
  int levels = 0;
  for (const DataStory_Item* row : DataStory_Item::GetList()) {
    if (DStoryLocal::LoadItemState(FixtureType::Decoration, row->id) == StoryState::Complete)
      levels += (row->difficulty + 1) / 2;
  }
  story.SetPickLevel(1 + std::max(0, levels));
}

// Paths

std::string DecorationManager::GetResPath(int sceneId) { return fmt::format("story_s{0}", sceneId); }

std::string DecorationManager::ResScenePrefabPath() const {
  return fmt::format("Assets/ArtStory/s{0}/s{0}", sceneId());
}

std::string DecorationManager::ResVideoPath() const { return fmt::format("Assets/ArtStory/s{0}/video", sceneId()); }

std::string DecorationManager::LocalVideoPath() const {
  return fmt::format("{0}/video_{1}.mp4", Paths::DataDir().string(), sceneId());
}

// The picture before fixing ends in 02 and the one after it in 01, so the numbers run against the
// order of events.
std::string DecorationManager::GetResBeforeImg(int sceneId) {
  return fmt::format("UIImage/story/scene_nopack/story_{0}_02", sceneId);
}

std::string DecorationManager::GetResAfterImg(int sceneId) {
  return fmt::format("UIImage/story/scene_nopack/story_{0}_01", sceneId);
}

std::string DecorationManager::GetItemIcon(int itemId) {
  return fmt::format("UIImage/story/items/story_game_icon_{0}", itemId);
}

std::string DecorationManager::GetHomeBtnImg(int sceneId) {
  return fmt::format("UIImage/story/icon/story_btn_{0}", sceneId);
}

std::string DecorationManager::GetHomeBtnImgSquare(int sceneId) {
  return fmt::format("UIImage/story/icon_square/story_btn_{0}", sceneId);
}

std::string DecorationManager::GetScenePart(int sceneId, std::string_view part, bool after) {
  return fmt::format("Assets/ArtStory/s{0}/{1}_{2}", sceneId, part, after ? "after" : "before");
}
