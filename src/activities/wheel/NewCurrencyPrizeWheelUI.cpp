/*
 * Shows the new-currency wheel and plays what the manager has already decided. Build lays out the
 * wheel, its finish cover and two sets of buttons, and OnOpen fills them from the manager and
 * chooses between the spinning and the finished view. A spin runs from Idle through Draw and
 * ShowPrize back to Idle, and a new one is accepted only in Idle. The prize is in the bag before
 * the wheel starts to turn, so the animations here only present it.
 */
#include "activities/wheel/NewCurrencyPrizeWheelUI.h"

#include "activities/core/ActivityClock.h"
#include "activities/wheel/NewCurrencyPrizeWheelManager.h"
#include "activities/wheel/WheelVisual.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(NewCurrencyPrizeWheelUI, PanelLayer::PopFunc, PanelEffect::DarkBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 middle{0, -20}; } kPlaces;

constexpr Seconds soundCoinCollectDelay = 0.3s;
constexpr int kSpawnCount = 8;

NewCurrencyPrizeWheelManager& Manager() { return NewCurrencyPrizeWheelManager::Instance(); }

// Reduces the manager's cells to what the wheel draws: angle, background, icon and amount as text.
std::vector<WheelCellLook> Looks() {
  std::vector<WheelCellLook> looks;
  for (const auto& grid : Manager().grids)
    looks.push_back({grid.Angle, grid.Bg, grid.Icon, std::to_string(grid.Item.Num)});
  return looks;
}

}  // namespace

void NewCurrencyPrizeWheelUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("wheel_title"),
                           {.width = 700, .tone = kit::Purple, .onClose = [this] { OnCloseBtn(); }});
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("NewCurrencyPrizeWheelUI");
  auto& stage = body.Add("stage").Sized(WheelVisual::kSize + 80, WheelVisual::kSize + 110);
  glow_ = &kit::Rays(stage, WheelVisual::kSize + 220);
  glow_->SetName("glow").SetColor(Color::Hex(0xb57cff));
  AddClip(*glow_, "BgGlow2_Show", [this](Tween clip) { clip.Append(Tween::Fade(*glow_, 1, 0.4s).From(0)); });
  auto& middle = stage.Add("middle").SetPosition(kPlaces.middle);
  wheelVisual_ = &middle.Add<WheelVisual>("wheel", false);
  finishWheelVisual_ = &AddFinishCover(middle, timeText_);
  middle.Add<Image>("pointer", "Wheel/pointer").Sized(96, 120).At(0, WheelVisual::kSize / 2 + 20);

  normalBtns_ = &AddSpinButtons(body, [this](WheelDrawType type) { DrawWheel(type); });
  finishBtns_ = &kit::Row(body).SetName("finish_buttons");
  kit::Button(*finishBtns_, "finish_close", kit::Blue, kit::Key("wheel_ok"), [this] { OnCloseBtn(); });
}

void NewCurrencyPrizeWheelUI::OnOpen(const PanelData&) {
  // Both subscriptions last while the panel is open: one handles a change of day, the other moves
  // the countdown with the manager's one-second tick.
  EventCenter::AddListener(PrizeWheelEvent::Reset, WhileOpen(), [this] { OnReset(); });
  Manager().OnTick.Add(WhileOpen(), [this] { RefreshFinishTime(); });
  glow_->SetActive(false);
  PlayAnimatorShow();
  Manager().SetTodayFirstOpen(false);
  shopBtnGroup_->CoinBtn()->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Coin));
  // The counter group may have no diamond button, unlike the coin button, which is used untested.
  if (auto* diamonds = shopBtnGroup_->DiamondBtn())
    diamonds->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Diamond));
  wheelVisual_->CreateGrids(Looks());
  // Restores the angle saved by the last spin, so the wheel stands where it stopped.
  wheelVisual_->Center().SetRotation(Manager().Angle());
  RefreshButtons();
  ShowWheelView();
  RefreshNumText();
}

int NewCurrencyPrizeWheelUI::SpinsLeft() const { return Manager().canDrawCount(); }

bool NewCurrencyPrizeWheelUI::FreeSpin() const { return Manager().IsFree(); }

void NewCurrencyPrizeWheelUI::ShowWheelView() {
  // With no draws left the finished view appears at once and the state is Idle. Otherwise the
  // panel stays Busy until the appear animation ends, which keeps DrawWheel from starting during
  // it.
  if (Manager().canDrawCount() < 1) {
    ShowFinishWheel(true, {});
    SetState(State::Idle);
    return;
  }
  glow_->SetActive(true);
  PlayClip(*glow_, "BgGlow2_Show");
  ShowWheel();
  SetState(State::Busy);
  wheelVisual_->PlayAppearAnim([this] { Idle(); });
}

// The counterpart of ShowFinishFace: the same buttons, number text and cover are switched the
// other way. The glow is not touched here, since ShowWheelView lights it before the call.
void NewCurrencyPrizeWheelUI::ShowWheel() {
  normalBtns_->SetActive(true);
  numTextObj_->SetActive(true);
  finishBtns_->SetActive(false);
  finishWheelVisual_->SetActive(false);
}

void NewCurrencyPrizeWheelUI::ShowFinishFace() {
  normalBtns_->SetActive(false);
  finishBtns_->SetActive(true);
  glow_->SetActive(false);
  numTextObj_->SetActive(false);
  finishWheelVisual_->SetActive(true);
}

// True only between the last draw and the moment the cover becomes active, so the finish is not
// asked for twice.
bool NewCurrencyPrizeWheelUI::NeedToFinish() const {
  return Manager().canDrawCount() < 1 && !finishWheelVisual_->IsActive();
}

void NewCurrencyPrizeWheelUI::IdleFace() {
  wheelVisual_->PlayIdleLights();
  RefreshButtons();
}

void NewCurrencyPrizeWheelUI::DrawWheel(WheelDrawType type) {
  // Guards both the day's count, which Draw does not check itself, and a second press during an
  // animation.
  if (Manager().canDrawCount() <= 0 || state_ != State::Idle) return;
  SetState(State::Draw);
  const NewCurrencyGridItem* grid = Manager().Draw(type);
  // A wheel without cells grants nothing, so the panel goes straight back to Idle.
  if (!grid) return Idle();
  const float target =
      -(grid->Angle + 360.0f * static_cast<float>(wheelVisual_->rotateLap) - wheelVisual_->Center().Rotation());
  // Saved before the spin starts, so a panel closed halfway opens again at the target angle.
  Manager().SetAngle(target);
  const int index = grid->Index;
  wheelVisual_->SpinTo(target, [this, index] {
    wheelVisual_->ForeachGridDic([index](int i, NormalGridVisual& cell) { cell.PlaySelectAnim(i == index); });
    // The landing runs later, so it carries the index instead of the pointer and checks it against
    // the cells of that moment.
    if (index < static_cast<int>(Manager().grids.size())) ShowPrize(Manager().grids[index]);
  });
}

void NewCurrencyPrizeWheelUI::ShowPrize(const NewCurrencyGridItem& grid) {
  SetState(State::ShowPrize);
  auto* cell = wheelVisual_->GetGrid(grid.Index);
  // Other prizes have no flight: the panel is Idle at once and the counters are simply refreshed.
  if (grid.Item.Id != ItemId::Coin) {
    Idle();
    if (cell) cell->PlayGetCoinAnim();
    shopBtnGroup_->RefreshBtnText();
    return;
  }
  if (cell) {
    cell->PlayGetCoinAnim();
    cell->PlayNormalLightGlowAnim(true);
    cell->PlayDrawLightSweepAnim();
  }
  SoundManager::PlaySound("coins_collcet", false, soundCoinCollectDelay);
  // The bag already holds the prize, so the counter is set back for the flight: with 170 coins
  // after winning 50 it shows 120. The state leaves ShowPrize only when the flight reports its
  // end.
  shopBtnGroup_->CoinBtn()->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Coin) - grid.Item.Num);
  const Vec2 from = cell ? cell->GetIconPosition() : wheelVisual_->WorldPosition();
  CoinFlyManager::Instance().FlyIcon(
      WhileOpen(), kSpawnCount, from, grid.Item.Num, shopBtnGroup_->CoinBtn(), 0.8s, {}, [this] {
        Idle();
        EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
      });
}

void NewCurrencyPrizeWheelUI::Reopen() {
  // The timer belongs to the manager and its lambda captures nothing, so it does not depend on
  // this panel staying open.
  Timer::After(&NewCurrencyPrizeWheelManager::Instance(), 1s, [] { UI().ShowPanel<NewCurrencyPrizeWheelUI>(); });
}
