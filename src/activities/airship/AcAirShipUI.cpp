/*
 * Shows the airship's coins on the letter grid and flies them to the coin counter.
 * InitLocalGridItems puts an item on each saved cell, AddFlyItem marks a solved one, and
 * CollectItem starts the flight of a marked one when its letter is about to show. flyItemList_
 * links these steps: an id enters it when the coin is paid and leaves it when the flight lands.
 * Revealed letters come in through OnEnterAniComplete, which updates the cell and then sends the
 * event that can start a coin's flight.
 */
#include "activities/airship/AcAirShipUI.h"

#include "core/ObjectPool.h"

#include <algorithm>

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipGirdItemData.h"
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Particles.h"
#include "level/grid/GridItemLayer.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/MainPlayGround.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/UITools.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(AirShipItem, GameDynamicRes::AirShipItemPath);
static const bool kPooled = Word::ObjectPool::Standing(GameDynamicRes::AirShipItemPath, 32);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 coin{26, -26}; } kPlaces;

constexpr float kCoinSize = 62;

// Null if the cell has no airship entry, if the entry has no node, or if the node is of another
// type.
AirShipItem* ItemOn(GridItemLayer& layer, int letterId) {
  const GridItemBase* item = layer.GetGridItem(letterId, GridItemType::AirShip);
  return item && item->ItemTrans() ? dynamic_cast<AirShipItem*>(item->ItemTrans()) : nullptr;
}

}  // namespace

void AirShipItem::Build() {
  Sized(UILetterGridBase::kSize, UILetterGridBase::kSize);
  body_ = &Add("body");
  coin_ = &kit::Icon(*body_, "coin", "Kit/coin", kCoinSize);
  coin_->SetPosition(kPlaces.coin);
  // Flight and landing are separate children of the body, next to the coin, so each effect can be
  // switched without touching the others.
  flight_ = &body_->Add("flight");
  trail_ = &flight_->Add<Particles>("trail", ParticleStyle{.picture = "Kit/sparkle",
                                                           .colors = {kWhite, kit::Gold.top},
                                                           .rate = 30,
                                                           .life = {0.3f, 0.6f},
                                                           .speed = {10, 40},
                                                           .size = {14, 28},
                                                           .endScale = 0.1f});
  trail_->Sized(30, 30);
  kit::Icon(*flight_, "glow", "Kit/glow", 90).SetColor(kit::Gold.top.WithAlpha(0.7f));
  landing_ = &body_->Add<Particles>("landing", ParticleStyle{.picture = "Kit/sparkle",
                                                             .colors = {kWhite, kit::Gold.top},
                                                             .life = {0.4f, 0.8f},
                                                             .speed = {120, 320},
                                                             .size = {18, 36},
                                                             .endScale = 0.1f,
                                                             .burst = 14});
  landing_->Sized(40, 40);
}

// Only ever hides. An item that carries a revealed letter is left alone, as the rule about coins
// on a cell does not apply to it.
void AirShipItemData::SetItemShow() const {
  Node* item = GoItem.Get();
  if (item && !IsCompleteLetter && !AcAirShipManager::Instance().CanShowAirShipGridItem(LetterId)) {
    item->SetActive(false);
  }
}

AcAirShipUI::AcAirShipUI() {
  EventCenter::AddListener(AirShipEvent::AirShipEnterItemFlyComplete, this, &AcAirShipUI::OnEnterAniComplete);
}

// Looked up at each use and not kept, since the view changes with the level; null while there is
// no view.
GridItemLayer* AcAirShipUI::Layer() {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetGridItemLayer() : nullptr;
}

// Switches every part on, whatever an earlier use of the item left off; callers then turn off the
// effects that they do not want.
void AcAirShipUI::InitPrefab(AirShipItem& item) {
  item.SetActive(true);
  for (Node* part : {&item.Body(), &item.Coin(), &item.Flight(), &item.Landing()}) part->SetActive(true);
}

void AcAirShipUI::InitLocalGridItems(const std::vector<int>& ids) {
  GridItemLayer* layer = Layer();
  IGameData* level = GameManager::Instance().CurGameData();
  if (ids.empty() || !layer || !level) return;
  for (const int id : ids) {
    if (!level->GetLetterData(id)) {
      Logging::Error("can not find current data! LetterID:{}", id);
      continue;
    }
    GridItemBase* entry = layer->CreatAndAddItem(GridItemType::AirShip, id, true, true);
    auto* item = entry && entry->ItemTrans() ? dynamic_cast<AirShipItem*>(entry->ItemTrans()) : nullptr;
    if (!item) continue;
    InitPrefab(*item);
    item->Body().SetScale(1);
    // A coin that may not be seen still gets its item, only inactive. AddFlyItem needs an item to
    // mark, and CollectItem switches it on for the flight.
    item->SetActive(AcAirShipManager::Instance().CanShowAirShipGridItem(id));
    item->Flight().SetActive(false);
    item->Landing().SetActive(false);
  }
}

void AcAirShipUI::AddFlyItem(int letterId) {
  GridItemLayer* layer = Layer();
  // A cell without an item is not marked, nor is one marked already. The coin itself has been paid
  // by then, so only the animation is skipped.
  if (layer && ItemOn(*layer, letterId) && !IsFlying(letterId)) flyItemList_.push_back(letterId);
}

bool AcAirShipUI::IsFlying(int letterId) const { return std::ranges::count(flyItemList_, letterId) > 0; }

void AcAirShipUI::CollectItem(int letterId) {
  if (!IsFlying(letterId)) return;
  GridItemLayer* layer = Layer();
  AirShipItem* item = layer ? ItemOn(*layer, letterId) : nullptr;
  if (!item) return Logging::Error("can not found airship item:{}", letterId);
  auto* screen = UI().GetPanel<MainPlayGround>();
  // A squared length near zero means that the target has not been looked up yet. Once found, the
  // counter's position is kept for later flights.
  if (Dot(endPos_, endPos_) < 1e-10f && screen) {
    endPos_ = screen->MenuNode().GetShopBtnGroup().CoinBtn()->IconTrans().WorldPosition();
  }
  item->SetActive(true);
  // The id stays in flyItemList_ until the landing, so IsFlying holds throughout. The callback
  // fetches the layer again, because the grid may have changed during the flight, and reads the
  // bag's total at that moment for the counter.
  UITools::FlyEffect(
      this, *item, nullptr, {.from = item->WorldPosition(), .to = endPos_, .angle = 30}, [this, letterId](Node&) {
        SoundManager::PlaySound("game_item_collect_02");
        std::erase(flyItemList_, letterId);
        if (GridItemLayer* current = Layer()) current->RemoveItem(letterId, GridItemType::AirShip);
        EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
      });
}

void AcAirShipUI::OnEnterAniComplete(const EventObj& event) {
  const auto* landed = event.Param1.If<AirShipItemData>();
  const auto& placement = AcAirShipManager::Instance().AirShipGirdItemData();
  // Only revealed letters are handled here; a landed coin stays on its cell until that cell is
  // solved.
  if (!landed || !placement || !landed->IsCompleteLetter) return;
  if (auto* item = dynamic_cast<AirShipItem*>(landed->GoItem.Get())) {
    item->Flight().SetActive(false);
    UITools::PlayEffect(item->Landing(), -1s);
    if (auto* burst = dynamic_cast<Particles*>(&item->Landing())) burst->Play();
  }
  IGameView* view = GameManager::Instance().CurGameView();
  IGameData* level = GameManager::Instance().CurGameData();
  if (!view || !level) return;
  // The letter's state was set when the placement was made; this brings the cell on screen into
  // line once the item has landed.
  if (UILetterGridBase* cell = view->GetUILetterGrid(landed->LetterId)) cell->OnStateChange(LetterState::IS_AIR_SHIP);
  if (LetterDataBase* cell = level->GetLetterData(landed->LetterId)) {
    for (const WordDataBase* word : cell->WordItems()) {
      // At a crossing of two words where one is complete, only that word's cells turn to shown.
      // This follows the airship state set above, so a landed cell in a finished word ends as
      // shown.
      if (!word->IsComplete()) continue;
      for (UILetterGridBase* shown : view->GetUILetterGrids(word->LetterDatas())) {
        if (shown) shown->OnStateChange(LetterState::IS_SHOWN);
      }
    }
  }
  // Sent last, after the cell is up to date: the manager passes it to CollectItem, which flies a
  // coin marked on this letter.
  EventCenter::Send(EventKeys::EventLetterWillShow, landed->LetterId);
}
