/*
 * Plays the airship's crossing of the level and drops an item on the cells of the current
 * placement. OnOpen plans the flights and starts the clip, whose two events lead to
 * OnItemFlyAniStart, which sets off PlayItemFlyAni after a short delay, and to
 * OnItemFlyAniComplete. The items fly in two legs, together to a middle point and then staggered
 * to their cells. The clip and the items can end in either order, so airShipDone_ and itemsDone_
 * record the two ends, and the later one closes the panel.
 */
#include "activities/airship/AirShipAniPop.h"

#include <algorithm>

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipGirdItemData.h"
#include "activities/airship/UIAirShip.h"
#include "core/EventCenter.h"
#include "core/ObjectPool.h"
#include "level/grid/GridItemLayer.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/MainPlayGround.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(AirShipAniPop, PanelLayer::Pop, PanelEffect::None);
PANEL_BACK_KEY(AirShipAniPop, PassedOn, "it only plays over the level, which answers for it");

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 generateTransform{-10, -60}; } kPlaces;

constexpr float kShipSize = 260, kShipY = 250;
constexpr Seconds kEnterTime = 0.9s, kHoverTime = 1.3s, kLeaveTime = 0.9s, kCloseWithoutPlacement = 0.5s;

GridItemLayer* Layer() {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetGridItemLayer() : nullptr;
}

}  // namespace

// A delay grows with the row and from right to left, and then waits longer than MinDiffValue are
// cut down to it. With the default times and 5 columns, cells 102 (row 1, column 2) and 304 (row
// 3, column 4) begin with 0.24 and 0.40. The first wait is cut to 0.09, which brings the second
// delay to 0.25. Its remaining wait of 0.16 is cut as well, so the result is 0.09 and 0.18.
std::vector<SelectGridData> AirShipAniPop::PlanFlights(const LetterList& cells, int columns,
                                                       const AirShipAniParam& param) {
  // By row in order of first appearance, each row from its right end.
  std::vector<int> rows;
  for (const LetterDataBase* cell : cells) {
    if (std::ranges::count(rows, cell->LetterId() / GridIdCardinality) == 0)
      rows.push_back(cell->LetterId() / GridIdCardinality);
  }
  std::vector<SelectGridData> flights;
  for (const int row : rows) {
    std::vector<int> ids;
    for (const LetterDataBase* cell : cells) {
      if (cell->LetterId() / GridIdCardinality == row) ids.push_back(cell->LetterId());
    }
    std::ranges::sort(ids, std::greater{});
    for (const int id : ids) {
      const int column = id % GridIdCardinality;
      flights.push_back({id, param.HorTimeInterval * row + param.VerTimeInterval * (columns - column), false});
    }
  }
  // Rows can overlap in time: with 5 columns, cell 100 waits 0.32 but cell 204 only 0.28. The loop
  // below compares neighbours, so it needs the flights in order of time.
  std::ranges::stable_sort(flights, {}, &SelectGridData::DelayTime);
  // The time cut so far is taken off the later flights too, so waits that are already short keep
  // their length.
  float previous = 0, shift = 0;
  for (SelectGridData& flight : flights) {
    flight.DelayTime -= shift;
    const float gap = flight.DelayTime - previous - param.MinDiffValue;
    if (gap > 0.0001f) {
      shift += gap;
      flight.DelayTime -= gap;
    }
    previous = flight.DelayTime;
  }
  return flights;
}

void AirShipAniPop::Build() {
  Stretch();
  flyLayer_ = &Add("items");
  airShip_ = &Add("airship").Sized(kShipSize, kShipSize);
  goAirShipCommon = &kit::Icon(*airShip_, "common", "Game/AirShip/airship_common", kShipSize);
  goAirShipInfinity = &kit::Icon(*airShip_, "infinity", "Game/AirShip/airship_infinity", kShipSize);
  goAirShipInfinitAd = &kit::Icon(*airShip_, "infinity_ad", "Game/AirShip/airship_infinity_ad", kShipSize);
  GenerateTrans = &airShip_->Add("generate");
  GenerateTrans->SetPosition(kPlaces.generateTransform);
  MiddleTrans = &Add("middle");
  MiddleTrans->At(Align::Top, 0, -kShipY - 150);
  // The reach is half the panel's width plus the ship's whole size, which puts the ship beyond the
  // edge at both ends. The hover's two yoyo loops take half of kHoverTime each and bring the ship
  // back to its height before it leaves.
  AddClip(*airShip_, "airship_game", [this](Tween clip) {
    const float reach = Size().x / 2 + kShipSize;
    clip.Append(Tween::Move(*airShip_, {0, airShip_->Position().y}, kEnterTime)
                    .From(Vec2{-reach, airShip_->Position().y})
                    .SetEase(Ease::OutCubic))
        .Join(Tween::Rotate(*airShip_, 0, kEnterTime).From(-6.0f))
        .AppendCallback([] { EventCenter::Send(AirShipEvent::AniAirShipEnterComplete); })
        .Append(Tween::Shift(*airShip_, {0, 14}, kHoverTime / 2).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo))
        .Append(Tween::Move(*airShip_, {reach, airShip_->Position().y}, kLeaveTime).SetEase(Ease::InCubic))
        .AppendCallback([] { EventCenter::Send(AirShipEvent::AniAirShipLeaveComplete); });
  });
}

void AirShipAniPop::OnOpen(const PanelData&) {
  DisableUIClick();
  EventCenter::AddListener(AirShipEvent::AniAirShipEnterComplete, WhileOpen(), [this] { OnItemFlyAniStart(); });
  EventCenter::AddListener(AirShipEvent::AniAirShipLeaveComplete, WhileOpen(), [this] { OnItemFlyAniComplete(); });
  placement_ = AcAirShipManager::Instance().AirShipGirdItemData();
  items_.clear();
  // These may still hold the values of an earlier opening, and a closing_ left set would keep
  // OnAirShipAniComplete from closing this one.
  itemsDone_ = airShipDone_ = closing_ = false;
  // Without a placement the clip is not started, so none of its events would close the panel; the
  // timer does it instead.
  if (!placement_) {
    Timer::After(WhileOpen(), kCloseWithoutPlacement, [this] { OnAirShipAniComplete(); });
    return;
  }
  IGameData* level = GameManager::Instance().CurGameData();
  const int columns = level ? level->GetLevelData().GetQuestionData().Column() : 0;
  LetterList cells = placement_->CompleteLetters();
  // The list is a copy, so adding the coins leaves the placement's revealed letters as they are.
  // PlayItemFlyAni looks them up later to tell the two kinds apart.
  if (placement_->IsReward()) std::ranges::copy(placement_->SelectItemLetters(), std::back_inserter(cells));
  flights_ = PlanFlights(cells, columns, aniParam_);
  for (Node* look : {goAirShipCommon, goAirShipInfinity, goAirShipInfinitAd}) look->SetActive(false);
  if (placement_->CurAirShipType() == AirShipType::Infinity) {
    (placement_->IsReward() ? goAirShipInfinitAd : goAirShipInfinity)->SetActive(true);
  } else {
    goAirShipCommon->SetActive(true);
  }
  airShip_->At(Align::Top, 0, -kShipY);
  PlayClip(*airShip_, "airship_game");
  SoundManager::PlaySound("airship_fly");
  // No cell to drop on: the items are done as soon as they start.
  if (flights_.empty()) itemsDone_ = true;
}

void AirShipAniPop::OnItemFlyAniStart() {
  // Over the grid, the airship sheds what it brings: coins with them, else the spark of the letters it shows.
  if (UIAirShip* effect = UIAirShip::Of(UI().GetPanel<MainPlayGround>()); effect && placement_) {
    effect->PlayEnterAni(placement_->IsReward() ? PropsType::Gold : PropsType::Inspiration,
                         effect->ToLocal(GenerateTrans->WorldPosition()).y);
  }
  Timer::After(WhileOpen(), aniParam_.StartDelayTime, [this] { PlayItemFlyAni(); });
}

void AirShipAniPop::OnItemFlyAniComplete() {
  airShipDone_ = true;
  if (itemsDone_) OnAirShipAniComplete();
}

// The guard lets one opening close only once, and the next pop is asked for after this panel has
// been told to hide.
void AirShipAniPop::OnAirShipAniComplete() {
  if (closing_) return;
  closing_ = true;
  UI().HidePanel(this);
  PopOperationManager::Instance().TryShow();
}

// With no view or no such cell the result is the zero position, not an error.
Vec2 AirShipAniPop::GetLetterGridPos(int letterId) {
  IGameView* view = GameManager::Instance().CurGameView();
  UILetterGridBase* cell = view ? view->GetUILetterGrid(letterId) : nullptr;
  return cell ? cell->WorldPosition() : Vec2{};
}

// A coin item shows its coin throughout. A revealed letter has no coin: in a placement without
// coins its flight effect shows from the start, while in one with coins it stays unseen on the
// first leg and appears with its trail once isInit is false.
void AirShipAniPop::SetItemState(bool isCompleteLetter, AirShipItem& item, bool isInit) const {
  if (!placement_) return;
  item.Coin().SetActive(!isCompleteLetter);
  const bool flight = isCompleteLetter && (!placement_->IsReward() || !isInit);
  item.Flight().SetActive(flight);
  item.Trail().SetActive(isCompleteLetter && !isInit);
  item.Landing().SetActive(false);
}

void AirShipAniPop::PlayItemFlyAni() {
  GridItemLayer* layer = Layer();
  if (!placement_ || !layer) return;
  if (flights_.empty()) {
    itemsDone_ = true;
    if (airShipDone_) OnAirShipAniComplete();
    return;
  }
  const LetterList& revealed = placement_->CompleteLetters();
  for (SelectGridData& flight : flights_) {
    flight.IsCompleteLetter =
        std::ranges::any_of(revealed, [&](const LetterDataBase* cell) { return cell->LetterId() == flight.LetterId; });
    if (flight.IsCompleteLetter) flight.DelayTime += aniParam_.EffectFlyDelayOffset;
  }
  // The extra delay of the revealed letters can change the order: one at 0.09 moves to 0.19,
  // behind a coin at 0.18. The order must be right again because the item at the end of items_ is
  // taken as the last to land.
  std::ranges::stable_sort(flights_, {}, &SelectGridData::DelayTime);

  items_.clear();
  for (const SelectGridData& flight : flights_) {
    auto* item = Word::ObjectPool::Get<AirShipItem>(GameDynamicRes::AirShipItemPath);
    if (!item) continue;
    AcAirShipUI::InitPrefab(*item);
    SetItemState(flight.IsCompleteLetter, *item, true);
    // An item that the layer does not accept goes back to the pool here and gets no entry in
    // items_.
    if (!layer->AddItem(flight.LetterId, GridItemType::AirShip, *item, false, false)) {
      Word::ObjectPool::Set(item, GameDynamicRes::AirShipItemPath);
      continue;
    }
    item->SetWorldPosition(GenerateTrans->WorldPosition()).BringToFront();
    // Dividing by the item's own scale makes the visible size come out as StartScale: an item
    // scaled 0.5 gets a body of 0.6, and 0.5 times 0.6 is 0.3. The lower bound of 0.01 avoids a
    // division by zero.
    item->Body().SetScale(aniParam_.StartScale / std::max(0.01f, item->Scale().x));
    items_.push_back({flight.LetterId, item, flight.IsCompleteLetter, flight.DelayTime});
  }
  if (items_.empty()) {
    itemsDone_ = true;
    if (airShipDone_) OnAirShipAniComplete();
    return;
  }

  SoundManager::PlaySound("airship_coin_prepare");
  // The count is shared by the callbacks, which run after this method has returned. The first leg
  // that brings it to zero launches the second leg for the whole list; only there do the planned
  // delays apply.
  auto remaining = std::make_shared<size_t>(items_.size());
  for (const AirShipItemData& data : items_) {
    auto* item = static_cast<AirShipItem*>(data.GoItem.Get());
    if (!item) continue;
    item->SetActive(true);
    Tween::Sequence(WhileOpen())
        .Append(Tween::Scale(item->Body(), aniParam_.MiddleScale / std::max(0.01f, item->Scale().x),
                             aniParam_.FirstAniFlyTime))
        .Join(Tween::MoveWorld(*item, MiddleTrans->WorldPosition(), aniParam_.FirstAniFlyTime).SetEase(Ease::OutQuad))
        .AppendCallback([this, data, remaining] {
          if (auto* landed = static_cast<AirShipItem*>(data.GoItem.Get()))
            SetItemState(data.IsCompleteLetter, *landed, false);
          if (--*remaining > 0) return;
          SoundManager::PlaySound("airship_coin_get");
          for (size_t i = 0; i < items_.size(); ++i) {
            const AirShipItemData& flying = items_[i];
            Node* node = flying.GoItem.Get();
            if (!node) continue;
            const Vec2 from = node->WorldPosition(), to = GetLetterGridPos(flying.LetterId);
            const bool last = i + 1 == items_.size();
            UITools::FlyItem(
                WhileOpen(), *node, nullptr,
                {.from = from,
                 .to = to,
                 .flyTime = aniParam_.SceondAniFlyTime,
                 .isLeftDown = from.x < to.x,
                 .angle = aniParam_.Angle,
                 .curve = Ease::InOutQuad},
                Seconds{flying.DelayFlyTime},
                [this](Node& started) {
                  if (auto* moving = dynamic_cast<AirShipItem*>(&started)) {
                    // The body returns to its natural scale on the way, so the item lands at the
                    // size that its own scale gives it.
                    Tween::Scale(moving->Body(), 1, aniParam_.SceondAniFlyTime);
                  }
                },
                [this, flying, last](Node&) { OnItemLanded(flying, last); });
          }
        });
  }
}

// Each landing is announced, but only the last one reports the words as complete and marks the
// items as done.
void AirShipAniPop::OnItemLanded(const AirShipItemData& item, bool last) {
  item.SetItemShow();
  EventCenter::Send(AirShipEvent::AirShipEnterItemFlyComplete, item);
  if (!last) return;
  EventCenter::Send(EventKeys::EventShowWordComplete);
  itemsDone_ = true;
  if (airShipDone_) OnAirShipAniComplete();
}
