/*
 * Keeps decorations over the grid's cells, grouped by letter id under one pooled root for each
 * decorated cell. The roots are children of this layer, not of the cells, so UpdateLayout copies
 * the cells' positions and events pass on their animations. AddItem either shows a root at once or
 * leaves it at scale 0 until the cell's own entrance is reported. Init has to run before the
 * events can arrive, and it clears what an earlier level left; Clear also runs when the layer is
 * disabled.
 */
#include "level/grid/GridItemLayer.h"

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/ObjectPool.h"
#include "engine/scene/Templates.h"
#include "level/grid/UILetterGrid.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"

REGISTER_TEMPLATE(Node, GameDynamicRes::GridItemParent);
static const bool kPooled = Word::ObjectPool::Standing(GameDynamicRes::GridItemParent, 32);

namespace {

constexpr Seconds kShowTime = 0.6s;

/// Empty for a value that is no kind.
std::string_view PoolPath(GridItemType type) {
  // Indexed by the value of GridItemType, so the order must match the enum: DailyV2ColletItem is 4
  // and finds the fifth path. A new kind needs its path at the same place.
  static constexpr std::string_view kPaths[] = {
      GameDynamicRes::ButterFlyGridPrefab, GameDynamicRes::WeekCollectGridPrefab, GameDynamicRes::AirShipItemPath,
      GameDynamicRes::RewardAdItemPath,    GameDynamicRes::DailyPuzzleColletItem, GameDynamicRes::StoryCollectItems};
  // A negative value turns into a huge unsigned one, so the single upper check rejects it too.
  const auto index = static_cast<size_t>(type);
  return index < std::size(kPaths) ? kPaths[index] : "";
}

UILetterGridBase* CellView(int letterId) {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetUILetterGrid(letterId) : nullptr;
}

void ShowRoot(Node& root) {
  // Activation comes first, because the tween is tied to the root's enabled state. It grows from
  // whatever scale the root has.
  root.SetActive(true);
  Tween::Sequence(root.WhileEnabled()).Append(Tween::Scale(root, 1, kShowTime).SetEase(Ease::OutBack));
}

}  // namespace

GridItemBase::GridItemBase(Node& object, int letterId, std::string_view prefabPath)
    : object_(&object), letterGridId_(letterId), prefabPath_(prefabPath) {}

void GridItemBase::OnRemove() {
  // The reference is weak: an object that has been destroyed meanwhile is neither told nor pooled.
  // A living one is told first, while it is still in place.
  if (!object_) return;
  if (auto* view = object_->Get<IGridItemView>()) view->OnRemove();
  Word::ObjectPool::Set(object_.Get(), prefabPath_);
}

void GridItemLayer::Init() {
  // Clearing first also removes the old listeners, so a second Init does not make each event
  // arrive twice.
  Clear();
  EventCenter::AddListener(EventKeys::EventOnPlayGridAni, this, &GridItemLayer::OnPlayGridAni);
  EventCenter::AddListener(EventKeys::EventWillPlayQuitAni, this, &GridItemLayer::OnWillPlayQuitAnimation);
  EventCenter::AddListener(EventKeys::EventOnGridInitAniComplete, this, &GridItemLayer::OnGridInitAnimationComplete);
}

void GridItemLayer::Clear() {
  EventCenter::RemoveListeners(this);
  // The map is emptied before anything is handed back, so code run by OnRemove sees an empty layer
  // and cannot disturb this loop. The items go back before the root they hang under.
  for (auto& [id, entity] : std::exchange(gridItemEntitys_, {})) {
    for (auto& [type, item] : entity.items) item.OnRemove();
    Word::ObjectPool::Set(entity.root.Get(), GameDynamicRes::GridItemParent);
  }
}

void GridItemLayer::UpdateLayout() {
  for (auto& [id, entity] : gridItemEntitys_) {
    if (entity.root && entity.cell) entity.root->SetWorldPosition(entity.cell->WorldPosition());
  }
}

GridItemBase* GridItemLayer::CreatAndAddItem(GridItemType type, int letterId, bool handleAnimation,
                                             bool handlePositionAndScale) {
  // Checked before the pool is touched, so no object is taken out that could not be placed.
  if (PoolPath(type).empty() || !CellView(letterId)) return nullptr;
  // A kind the cell already has is not fetched again: its own object goes through AddItem, which
  // only shows the root again.
  const GridItemBase* present = GetGridItem(letterId, type);
  Node* object = present ? present->ItemTrans() : Word::ObjectPool::Get(PoolPath(type));
  return object ? AddItem(letterId, type, *object, handleAnimation, handlePositionAndScale) : nullptr;
}

GridItemBase* GridItemLayer::AddItem(int letterId, GridItemType type, Node& object, bool handleAnimation,
                                     bool handleLocalPosition) {
  UILetterGridBase* cell = CellView(letterId);
  if (!cell) return nullptr;
  if (PoolPath(type).empty()) {
    Logging::Error("can not construct gridItem,ItemType:{0}", static_cast<int>(type));
    return nullptr;
  }
  GridItemEntity& entity = gridItemEntitys_[letterId];
  entity.cell = cell;
  // The entry may be an old one whose root RemoveItem gave back, so a missing root is replaced
  // here.
  if (!entity.root) entity.root = Word::ObjectPool::Get(GameDynamicRes::GridItemParent);
  entity.root->SetParent(*this).SetWorldPosition(cell->WorldPosition()).SetActive(true);

  // Inserts only when the cell lacks this kind. Otherwise the object passed in is neither moved
  // nor initialised.
  if (entity.items.try_emplace(type, object, letterId, PoolPath(type)).second) {
    object.SetParent(*entity.root).SetScale(cell->Scale());
    if (handleLocalPosition) object.SetPosition({});
    if (auto* view = object.Get<IGridItemView>()) view->Init(letterId);
  }
  if (!handleAnimation || cell->PlayInitAniComplete()) {
    ShowRoot(*entity.root);
  } else {
    // The root stays active at scale 0, since OnGridInitAnimationComplete shows only roots that
    // are active.
    entity.root->SetScale(0);
  }
  return GetGridItem(letterId, type);
}

GridItemBase* GridItemLayer::GetGridItem(int letterId, GridItemType type) {
  const auto entity = gridItemEntitys_.find(letterId);
  if (entity == gridItemEntitys_.end()) return nullptr;
  const auto item = entity->second.items.find(type);
  return item == entity->second.items.end() ? nullptr : &item->second;
}

void GridItemLayer::RemoveItem(int letterId, GridItemType type) {
  if (!GetGridItem(letterId, type)) return;
  GridItemEntity& entity = gridItemEntitys_.at(letterId);
  // The item leaves the map before its OnRemove runs, so a look-up made during that call no longer
  // finds it.
  entity.items.extract(type).mapped().OnRemove();
  // The last decoration takes the root with it, but the entry stays in the map, which is why
  // HasGridItem still answers true afterwards.
  if (entity.items.empty()) Word::ObjectPool::Set(std::exchange(entity.root, {}).Get(), GameDynamicRes::GridItemParent);
}

void GridItemLayer::SetItemActive(int letterId, GridItemType type, bool active) {
  const GridItemBase* item = GetGridItem(letterId, type);
  if (item && item->ItemTrans()) item->ItemTrans()->SetActive(active);
}

GridItemLayer::GridItemEntity* GridItemLayer::EntityOf(const EventObj& event) {
  const int* letterId = event.Param1.If<int>();
  const auto entity = letterId ? gridItemEntitys_.find(*letterId) : gridItemEntitys_.end();
  // An entry without a root counts as none, so callers may use the root of what they get without
  // checking.
  return entity != gridItemEntitys_.end() && entity->second.root ? &entity->second : nullptr;
}

void GridItemLayer::OnPlayGridAni(const EventObj& event) {
  const GridItemEntity* entity = EntityOf(event);
  const auto* state = event.Param2.If<GridAniState>();
  if (entity && entity->cell && state) entity->cell->PlayGridAni(*entity->root, *state);
}

void GridItemLayer::OnWillPlayQuitAnimation() {
  for (auto& [id, entity] : gridItemEntitys_) {
    // Being inactive matters as much as the scale: an entrance event that arrives during the exit
    // then finds the root inactive and does not bring it back.
    if (entity.root) entity.root->SetActive(false).SetScale(0);
  }
}

void GridItemLayer::OnGridInitAnimationComplete(const EventObj& event) {
  const GridItemEntity* entity = EntityOf(event);
  if (entity && entity->root->IsActive()) ShowRoot(*entity->root);
}
