/*
 * Shows the daily prize wheel and plays out draws that PrizeWheelManager has already decided. A
 * press on a spin button makes the manager draw at once, while a purchase event finds its paid
 * draw waiting there. Either way the wheel then turns to the drawn cell and ShowPrize picks the
 * follow-up: lightning, the climb to the paid wheel, or an item reward. The state leaves Idle
 * before a turn and returns through Idle() when the show ends, which keeps the free spin buttons
 * from starting a second draw. Manager fields such as prizeGrid, rewards and hitGrids are shared
 * with these animations, so ids and reward lists are copied before a wait. A second panel lists
 * the paid wheel's chances.
 */
#include "activities/wheel/PrizeWheelUI.h"

#include <cmath>

#include "activities/core/ActivityClock.h"
#include "activities/wheel/PrizeWheelManager.h"
#include "activities/wheel/WheelVisual.h"
#include "config/ConfigTranslate.h"
#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/BoxFlyPop.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/MShopItem.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/TipsManager.h"

REGISTER_PANEL(PrizeWheelUI, PanelLayer::PopFunc, PanelEffect::DarkBlack);
REGISTER_PANEL(PrizeWheelProbUI, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 probBtn{24, -24};
  Vec2 middle{0, -20};
  Vec2 loading{-40, 0};
  Vec2 icon{60, 0};
  Vec2 amount{190, 0};
  Vec2 chance{-80, 0};
} kPlaces;

constexpr Seconds lightningDelay = 0.3s, lightningInterval = 0.35s, lightningMoveTime = 0.25s, lightningStayTime = 0.3s,
                  lightningBallStayTime = 0.6s, toSpecialDelayTime = 0.6s, specialRewardPopDelayTime = 0.6s,
                  boxFlyDelayTime = 0.5s, soundUpWheelDelay = 0.1s, soundLightningDelay = 0s, soundUpgradeDelay = 0.4s,
                  soundCoinCollectDelay = 0.3s;
constexpr int kSpawnCount = 8;
constexpr Color kPriceBusy = Color::Hex(0xffffff), kPriceIdle = Color::Hex(0xfffa7a);

PrizeWheelManager& Manager() { return PrizeWheelManager::Instance(); }

// Builds what one cell shows from its current prize. RaiseGrid compares a fresh look with the one
// on screen, so count and icon must come from the live prize here.
WheelCellLook LookOf(const WheelGrid& grid) {
  const int itemId = PrizeItemExtension::GetItemId(grid.Prize);
  // These three ids stand for a prize shown by its icon alone, so the count text is left empty.
  const bool bare =
      itemId == PrizeItem::SpecialItemId || itemId == PrizeItem::LightningItemId || itemId == PrizeItem::GiftBoxItemId;
  // Cells outside the normal wheel alternate two backgrounds by id: id 0 gives pad 01, id 1 gives
  // pad 02, id 2 gives pad 01 again. On the normal wheel the background follows the prize instead.
  const std::string bg = grid.Type != PrizeWheelType::Normal
                             ? fmt::format("UIImage/wheel/grid_bg/luck_02_pad_0{}", grid.Id % 2 + 1)
                             : PrizeItemExtension::GetNormalBg(grid.Prize);
  return {grid.Angle, bg, PrizeItemExtension::GetIcon(grid.Prize), bare ? "" : std::to_string(grid.Prize.count)};
}

std::vector<WheelCellLook> LooksOf(const std::vector<WheelGrid>& grids) {
  std::vector<WheelCellLook> looks;
  for (const auto& grid : grids) looks.push_back(LookOf(grid));
  return looks;
}

/// The remainder keeps the sign of the dividend.
float Mod360(float angle) { return std::fmod(angle, 360.0f); }

// Both glows get clips of the same names, so a change of wheel can play Show on one and Hide on
// the other. Hide has no starting value and fades from whatever alpha the glow has at that moment.
void AddGlowClips(Node& glow) {
  AddClip(glow, "BgGlow2_Show", [&glow](Tween clip) { clip.Append(Tween::Fade(glow, 1, 0.4s).From(0)); });
  AddClip(glow, "BgGlow2_Hide", [&glow](Tween clip) { clip.Append(Tween::Fade(glow, 0, 0.4s)); });
}

}  // namespace

// Creates the nodes, buttons and named clips, without any of the day's data. Cells, price,
// counters and the face to show are filled in by OnOpen, since they can differ between openings.
void PrizeWheelUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("wheel_title"),
                           {.width = 700, .tone = kit::Purple, .onClose = [this] { OnCloseBtn(); }});
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("PrizeWheelUI");
  // On the frame's corner, facing the close button, so that it stays with the wheel on every screen shape.
  probBtn_ = &kit::IconButton(
      *body.Parent(), "odds", "Kit/info", [] { UI().ShowPanel<PrizeWheelProbUI>(); }, 84);
  probBtn_->SetAnchor(Align::TopLeft).SetPosition(kPlaces.probBtn).AddComponent<IgnoreLayout>();

  auto& stage = body.Add("stage").Sized(WheelVisual::kSize + 80, WheelVisual::kSize + 110);
  normalGlow_ = &kit::Rays(stage, WheelVisual::kSize + 220);
  normalGlow_->SetName("normal_glow").SetColor(Color::Hex(0xb57cff));
  specialGlow_ = &kit::Rays(stage, WheelVisual::kSize + 220);
  specialGlow_->SetName("special_glow").SetColor(Color::Hex(0xffd34d));
  AddGlowClips(*normalGlow_);
  AddGlowClips(*specialGlow_);
  xzParticle_ = &stage.Add<Image>("xz_glow", "Kit/ring");
  xzParticle_->Sized(WheelVisual::kSize + 100, WheelVisual::kSize + 100).SetAdditive(true);
  AddClip(*xzParticle_, "Rotation_Glow", [this](Tween clip) {
    clip.Append(Tween::Rotate(*xzParticle_, 360, 1.2s).From(0)).Join(Tween::Fade(*xzParticle_, 0, 1.2s).From(1));
  });
  // Both wheels and the finish cover share this parent, so scaling it in Wheel_Up and Wheel_Down
  // moves them as one while the wheels cross-fade.
  middle_ = &stage.Add("middle").SetPosition(kPlaces.middle);
  normalWheelVisual_ = &middle_->Add<WheelVisual>("normal_wheel", false);
  specialWheelVisual_ = &middle_->Add<WheelVisual>("special_wheel", true);
  // The clip leaves the normal wheel at alpha 0 but still active. ShowFace, called when the clip
  // ends, deactivates it and puts its alpha back to 1.
  AddClip(*middle_, "Wheel_Up", [this](Tween clip) {
    clip.Append(Tween::Scale(*middle_, 1.08f, 0.35s).SetEase(Ease::OutQuad))
        .Join(Tween::Fade(*normalWheelVisual_, 0, 0.5s))
        .Join(Tween::Fade(*specialWheelVisual_, 1, 0.5s).From(0))
        .Append(Tween::Scale(*middle_, 1, 0.3s).SetEase(Ease::OutBack));
  });
  AddClip(*middle_, "Wheel_Down", [this](Tween clip) {
    clip.Append(Tween::Scale(*middle_, 0.94f, 0.3s).SetEase(Ease::OutQuad))
        .Join(Tween::Fade(*specialWheelVisual_, 0, 0.45s))
        .Join(Tween::Fade(*normalWheelVisual_, 1, 0.45s).From(0))
        .Append(Tween::Scale(*middle_, 1, 0.3s).SetEase(Ease::OutBack));
  });
  finishWheelVisual_ = &AddFinishCover(*middle_, timeText_);
  pointer_ = &middle_->Add<Image>("pointer", "Wheel/pointer");
  pointer_->Sized(96, 120).At(0, WheelVisual::kSize / 2 + 20);
  upParticle_ = &stage.Add("up_particles");
  effectPanel_ = &stage.Add("effects");

  normalBtns_ = &AddSpinButtons(body, [this](WheelDrawType type) { Darw(type); });
  specialBtns_ = &kit::Row(body).SetName("special_buttons");
  buyBtn_ = &kit::Button(
      *specialBtns_, "buy", kit::Gold, kit::Key("wheel_cost", ""), [this] { OnBuyBtn(); }, kit::kWideButtonSize);
  kit::MarkPurchase(*buyBtn_);
  loading_ = &kit::Icon(*buyBtn_, "loading", "Kit/ring", 60);
  loading_->SetAnchor(Align::Right).SetPosition(kPlaces.loading);
  // The spin has no end of its own, so both purchase listeners hide the ring when a result
  // arrives.
  AddClip(*loading_, "spin",
          [this](Tween clip) { clip.Append(Tween::Rotate(*loading_, -360, 1s).From(0)).SetLoops(-1); });
  finishBtns_ = &kit::Row(body).SetName("finish_buttons");
  kit::Button(*finishBtns_, "finish_close", kit::Blue, kit::Key("wheel_ok"), [this] { OnCloseBtn(); });
  openGiftEffect_ = &Add<OpenGiftEffect>("open_gift");
}

// Registers the listeners under WhileOpen(), clears what an earlier show may have left visible,
// fills the counters and cells, and then picks the face from the manager's current wheel and draw
// count.
void PrizeWheelUI::OnOpen(const PanelData&) {
  auto& manager = Manager();
  EventCenter::AddListener(PrizeWheelEvent::Reset, WhileOpen(), [this] { OnReset(); });
  EventCenter::AddListener(IapEvent::PurchaseSuccess, WhileOpen(),
                           [this](const EventObj& event) { OnPurchaseSuccess(event.Param1.Or(std::string())); });
  // A failed purchase leaves the paid wheel on offer. Its idle lights restart only if that face is
  // showing, since the event can arrive on another one.
  EventCenter::AddListener(IapEvent::PurchaseFail, WhileOpen(), [this] {
    loading_->SetActive(false);
    if (face_ == Face::Special) specialWheelVisual_->PlayIdleLights();
  });
  manager.OnTick.Add(WhileOpen(), [this] { RefreshFinishTime(); });
  for (Node* glow : {normalGlow_, specialGlow_, upParticle_, xzParticle_}) glow->SetActive(false);
  loading_->SetActive(false);
  PlayAnimatorShow();

  DPrizeWheel::Instance().SetTodayFirstOpen(false);
  shopBtnGroup_->CoinBtn()->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Coin));
  // The button group may have no diamond counter, whereas the coin counter is used without a check
  // and has to exist.
  if (auto* diamonds = shopBtnGroup_->DiamondBtn())
    diamonds->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Diamond));
  BuildFaces();

  // The day counts as finished only on the normal wheel. With no draws left but the paid wheel
  // current, the other branch still shows the paid wheel, because its spin comes from a purchase
  // and not from canDrawCount.
  if (manager.canDrawCount < 1 && manager.wheel->Type() == PrizeWheelType::Normal) {
    ShowFinishWheel(true, {});
    SetState(State::Idle);
  } else {
    const bool special = manager.wheel->Type() == PrizeWheelType::Special;
    Node& glow = special ? *specialGlow_ : *normalGlow_;
    glow.SetActive(true);
    PlayClip(glow, "BgGlow2_Show");
    ShowFace(special ? Face::Special : Face::Normal);
    // Busy holds until the appear animation ends, and Darw refuses to spin in that time.
    SetState(State::Busy);
    (special ? specialWheelVisual_ : normalWheelVisual_)->PlayAppearAnim([this] { Idle(); });
  }
  RefreshNumText();
}

// Loads both wheels from the manager's data. The normal wheel must already exist, while the paid
// one is skipped until specialWheelReady is set; ToSpecial creates its cells later in that case.
void PrizeWheelUI::BuildFaces() {
  auto& manager = Manager();
  normalWheelVisual_->CreateGrids(LooksOf(manager.normalWheel->grids));
  // The saved angle is that of the last drawn cell, and the wheel turns the opposite way to bring
  // it to the pointer. A saved 90 becomes a rotation of -90, the same sign SpinToPrize uses.
  normalWheelVisual_->Center().SetRotation(-DPrizeWheel::Instance().NormalWheelData().Angle);
  if (manager.specialWheelReady) {
    specialWheelVisual_->CreateGrids(LooksOf(manager.specialWheel->grids));
    specialWheelVisual_->Center().SetRotation(-DPrizeWheel::Instance().SpecialWheelData().Angle);
  }
  RefreshButtons();
  RefreshPrice();
}

int PrizeWheelUI::SpinsLeft() const { return Manager().canDrawCount; }

bool PrizeWheelUI::FreeSpin() const { return Manager().todayFirstOpen; }

void PrizeWheelUI::OnIdle() { Manager().CheckReset(true); }

// On the paid face this stays false even with no draws left, so the offer is not replaced by the
// finish cover.
bool PrizeWheelUI::NeedToFinish() const { return Manager().canDrawCount < 1 && face_ == Face::Normal; }

// Restarts the resting look of the face on show. The price colour is restored here because
// OnPurchaseSuccess changes it for the length of the spin; the finish face needs nothing.
void PrizeWheelUI::IdleFace() {
  if (face_ == Face::Normal) {
    normalWheelVisual_->PlayIdleLights();
    RefreshButtons();
  } else if (face_ == Face::Special) {
    specialWheelVisual_->PlayIdleLights();
    buyBtn_->GetLabel().SetColor(kPriceIdle);
  }
}

// Switches at once, without animation, and sets face_, which NeedToFinish, IdleFace and
// OnPurchaseSuccess read. Callers that cross-fade must call it after their clip, or one of the two
// wheels would vanish at the start.
void PrizeWheelUI::ShowFace(Face face) {
  face_ = face;
  // The normal wheel stays active on the finish face, underneath its cover. Alpha goes back to 1
  // on both wheels because a cross-fade ends with one of them at 0.
  normalWheelVisual_->SetActive(face != Face::Special).SetAlpha(1);
  specialWheelVisual_->SetActive(face == Face::Special).SetAlpha(1);
  finishWheelVisual_->SetActive(face == Face::Finish);
  normalBtns_->SetActive(face == Face::Normal);
  specialBtns_->SetActive(face == Face::Special);
  finishBtns_->SetActive(face == Face::Finish);
  probBtn_->SetActive(face == Face::Special);
  numTextObj_->SetActive(face == Face::Normal);
  if (face == Face::Finish) {
    normalGlow_->SetActive(false);
    specialGlow_->SetActive(false);
    RefreshFinishTime();
  }
}

// Without a shop item the caption is built with an empty price.
void PrizeWheelUI::RefreshPrice() {
  const MShopItem* item = Manager().ShopItem();
  buyBtn_->SetCaption(kit::Key("wheel_cost", item ? item->LocalizedPriceString() : std::string()));
}

// ---- Spins

void PrizeWheelUI::Darw(WheelDrawType type) {
  auto& manager = Manager();
  // Covers both an exhausted day and a press during a running show; neither reaches the manager,
  // so no draw is spent.
  if (manager.canDrawCount < 1 || state_ != State::Idle) return;
  if (!IsVisible()) return PrizeItemTool::Log("no wheel screen to spin on");
  SetState(State::Draw);
  // A null cell means the wheel has none, so there is nothing to turn to and the panel goes back
  // to rest.
  if (!manager.Draw(type)) return Idle();
  SpinToPrize(true);
}

// Only starts the purchase. The outcome comes back through the IapEvent listeners set in OnOpen,
// and the paid wheel turns from there.
void PrizeWheelUI::OnBuyBtn() {
  Analysis::Logger::Log("wheel_iap_btn", {{"btn_type", "iap"}});
  loading_->SetActive(true);
  PlayClip(*loading_, "spin");
  IAPManager::Instance().Purchase(Manager().ProductId());
}

// Reads the paid draw but does not make it, so the manager must have set prizeGrid before this
// handler runs. The ring is hidden for a purchase of any product, ahead of the checks.
void PrizeWheelUI::OnPurchaseSuccess(const std::string& productId) {
  loading_->SetActive(false);
  // The shop has granted the spin; a purchase of anything else turns nothing.
  if (productId != Manager().ProductId() || face_ != Face::Special || !Manager().prizeGrid) return;
  // Both wheels share prizeGrid, so it can still hold a cell of the normal wheel. Its id and angle
  // would be meaningless on the paid one.
  if (Manager().prizeGrid->Type != PrizeWheelType::Special) return;
  SetState(State::Draw);
  buyBtn_->GetLabel().SetColor(kPriceBusy);
  SpinToPrize(false);
}

// Turns the chosen wheel to the cell the manager has drawn, then hands over to ShowPrize.
void PrizeWheelUI::SpinToPrize(bool isNormal) {
  const WheelGrid& grid = *Manager().prizeGrid;
  WheelVisual& face = isNormal ? *normalWheelVisual_ : *specialWheelVisual_;
  // Whole laps are added for show and do not change where the wheel stops. With a cell at 45 and
  // five laps the target is 1845, and 45 is what gets saved.
  const float angle = grid.Angle + 360.0f * static_cast<float>(face.rotateLap);
  // The resting angle is stored before the turn starts, so a panel closed halfway reopens with the
  // drawn cell at the pointer.
  if (isNormal) {
    DPrizeWheel::Instance().SetNormalWheelData({Mod360(angle)});
  } else {
    DPrizeWheel::Instance().SetSpecialWheelData({Mod360(angle)});
  }
  // Drops the laps of the previous spin. After a turn to -1845 the wheel is set to -45, which
  // looks the same; a next target of -1890 is then more than five laps away. Without this step it
  // would move only 45 degrees.
  face.Center().SetRotation(Mod360(face.Center().Rotation()));
  // The id is copied because the manager may forget prizeGrid while the wheel is still turning.
  const int drawn = grid.Id;
  face.SpinTo(-angle, [this, &face, drawn, isNormal] {
    face.ForeachGridDic([drawn](int i, NormalGridVisual& cell) { cell.PlaySelectAnim(i == drawn); });
    ShowPrize(isNormal);
  });
}

// Sends the finished turn to its show. The paid wheel goes to the reward panel whatever prizeType
// says, then back to the normal wheel; on the normal wheel, any type other than Lightning or
// Special is treated as an item.
void PrizeWheelUI::ShowPrize(bool isNormal) {
  auto& manager = Manager();
  // A new day reloads the wheel, and forgets its draw, while the face still turns.
  if (!manager.prizeGrid) {
    PrizeItemTool::Log("the wheel was reset while it turned");
    return Idle();
  }
  SetState(State::ShowPrize);
  PrizeItemTool::Log(fmt::format("the prize type {}", static_cast<int>(manager.prizeType)));
  if (!isNormal) {
    auto* cell = specialWheelVisual_->GetGrid(manager.prizeGrid->Id);
    if (cell) {
      cell->PlayItemScaleAnim();
      cell->PlayNormalLightGlowAnim(true);
      cell->PlayDrawLightSweepAnim();
    }
    // Copied because the panel opens after a delay, and the manager's list may have changed by
    // then.
    const std::vector<Hint> won = manager.rewards;
    Timer::After(WhileOpen(), specialRewardPopDelayTime, [this, won] {
      auto* panel = UI().ShowPanel<RewardReceivePanel>(won);
      // If the reward panel cannot be shown there is no close action to wait for, so the return to
      // the normal wheel starts right away.
      if (!panel) return ToNormal();
      panel->SetCloseAction(WhileOpen(), [this] { ToNormal(); });
    });
    return;
  }
  switch (manager.prizeType) {
    case PrizeType::Lightning:
      return PlayLightning();
    case PrizeType::Special:
      return ToSpecial();
    default:
      return ShowItemPrize();
  }
}

// Sends one bolt after another from the pointer to the struck cells and raises each as its bolt
// lands. The last landing shows the message and brings the panel to rest.
void PrizeWheelUI::PlayLightning() {
  SetState(State::Lightning);
  auto& manager = Manager();
  if (auto* cell = normalWheelVisual_->GetGrid(manager.prizeGrid->Id)) {
    cell->PlayNormalLightGlowAnim(true);
    cell->PlayItemScaleAnim();
  }
  if (manager.hitGrids.empty()) {
    ShowRaises("wheel_prizes_raised");
    return Idle();
  }
  // The timers keep cell ids, not the manager's pointers, and look the cell up again when they
  // fire, since the cells may be rebuilt in between.
  std::vector<int> hits;
  for (const auto* grid : manager.hitGrids) hits.push_back(grid->Id);
  for (int k = 0; k < static_cast<int>(hits.size()); ++k) {
    const int id = hits[k];
    const bool last = k + 1 == static_cast<int>(hits.size());
    Timer::After(WhileOpen(), lightningDelay + lightningInterval * k, [this, id, last] {
      auto* cell = normalWheelVisual_->GetGrid(id);
      if (!cell) return;
      SoundManager::PlaySound("luck_lightning", false, soundLightningDelay);
      auto& bolt = effectPanel_->Add<Image>("bolt", "Wheel/bolt");
      bolt.Sized(90, 140).SetWorldPosition(pointer_->WorldPosition());
      Tween::MoveWorld(bolt, cell->GetIconPosition(), lightningMoveTime).OnComplete([this, &bolt, id, last] {
        if (auto* hit = normalWheelVisual_->GetGrid(id)) {
          hit->PlayGetCoinAnim();
          hit->PlayDrawLightSweepAnim();
          hit->PlayUnSelectHideAnim();
          // Raises the cell silently and sets raised_. The sound and tip wait for ShowRaises after
          // the last bolt, so several hits give one message.
          RaiseGrid(id);
          kit::Sparkle(*effectPanel_, hit->GetIconPosition(), 12, 160);
        }
        if (last) {
          ShowRaises("wheel_lightning_raised");
          Idle();
        }
        Timer::After(&bolt, lightningStayTime, [&bolt] { bolt.Destroy(); });
      });
    });
  }
  // Clears the effects layer, sparkles included, after the last bolt is done. With two hits the
  // bolts leave at 0.3s and 0.65s and land at 0.55s and 0.9s, and this runs at 0.3 + 0.7 + 0.6 =
  // 1.6s. Longer move or stay times must still fit before it.
  Timer::After(WhileOpen(), lightningDelay + lightningInterval * static_cast<int>(hits.size()) + lightningBallStayTime,
               [this] { effectPanel_->DestroyChildren(); });
}

// Moves from the normal wheel to the paid one after a Special prize.
void PrizeWheelUI::ToSpecial() {
  auto& manager = Manager();
  manager.EsOpenUI("open_reward");
  // The manager switches before any animation, so if the panel closes during the climb, the next
  // OnOpen finds the paid wheel current.
  manager.SwitchWheel(PrizeWheelType::Special, true);
  SetState(State::ToSpecial);
  if (auto* cell = normalWheelVisual_->GetGrid(manager.prizeGrid->Id)) {
    cell->PlayItemScaleAnim();
    cell->PlaySpecialLightGlowAnim(true);
  }
  Timer::After(WhileOpen(), toSpecialDelayTime, [this] {
    // Fills the paid wheel if it was not ready when BuildFaces ran; cells already there are kept.
    if (Manager().specialWheelReady && !specialWheelVisual_->HasGrids()) {
      specialWheelVisual_->CreateGrids(LooksOf(Manager().specialWheel->grids));
    }
    normalWheelVisual_->SetActive(true);
    // Both wheels have to be active for the cross-fade. Alpha 0 keeps the paid one from covering
    // the normal wheel before Wheel_Up fades it in.
    specialWheelVisual_->SetActive(true).SetAlpha(0);
    specialWheelVisual_->PlayAppearAnimAuto();
    upParticle_->SetActive(true);
    kit::Confetti(*upParticle_);
    Timer::After(WhileOpen(), 5s, [this] { upParticle_->SetActive(false); });
    SoundManager::PlaySound("luck_light", false, soundUpWheelDelay);
    SoundManager::PlaySound("luck_upgrade", false, soundUpgradeDelay);
    xzParticle_->SetActive(true);
    PlayClip(*xzParticle_, "Rotation_Glow", [this] { xzParticle_->SetActive(false); });
    normalGlow_->SetActive(true);
    specialGlow_->SetActive(true);
    PlayClip(*normalGlow_, "BgGlow2_Hide");
    PlayClip(*specialGlow_, "BgGlow2_Show");
    normalWheelVisual_->PlayToSpecialAnim();
    PlayClip(*middle_, "Wheel_Up", [this] {
      // ShowFace comes before Idle because the idle hooks read face_. The same order holds in
      // ToNormal.
      ShowFace(Face::Special);
      Idle();
    });
  });
}

// Returns to the normal wheel after a paid reward, or when the offer is closed.
void PrizeWheelUI::ToNormal() {
  // A closed panel must neither switch the manager's wheel nor start clips.
  if (!IsOpen()) return;
  Manager().SwitchWheel(PrizeWheelType::Normal, true);
  SetState(State::ToNormal);
  normalWheelVisual_->SetActive(true).SetAlpha(0);
  // The cells are built anew, so they show the prizes as the manager holds them now.
  normalWheelVisual_->CreateGrids(LooksOf(Manager().normalWheel->grids));
  normalWheelVisual_->PlayAppearAnimAuto();
  specialWheelVisual_->SetActive(true);
  normalGlow_->SetActive(true);
  specialGlow_->SetActive(true);
  PlayClip(*normalGlow_, "BgGlow2_Show");
  PlayClip(*specialGlow_, "BgGlow2_Hide");
  PlayClip(*middle_, "Wheel_Down", [this] {
    ShowFace(Face::Normal);
    Idle();
  });
}

// Plays the reward by its kind. Each path ends in the same finish step, which shows the raised
// cells and goes to rest, so a new kind of reward must call it too or the panel stays in
// ShowPrize.
void PrizeWheelUI::ShowItemPrize() {
  auto& manager = Manager();
  const auto finish = [this] {
    SetState(State::RefreshPrize);
    ShowRaises("wheel_prizes_raised");
    Idle();
  };
  // With nothing granted there is no reward to animate, but the cells may still have grown.
  if (manager.rewards.empty()) return finish();
  auto* cell = normalWheelVisual_->GetGrid(manager.prizeGrid->Id);
  switch (manager.GetRewardType()) {
    case RewardItemType::Gift: {
      if (cell) {
        cell->PlayNormalLightGlowAnim(true);
        cell->PlayGetBoxAnim();
      }
      const auto rewards = manager.rewards;
      Timer::After(WhileOpen(), boxFlyDelayTime,
                   [this, rewards, finish] { openGiftEffect_->Play(WhileOpen(), rewards, finish); });
      return;
    }
    case RewardItemType::Coin: {
      // prizeItem is the copy taken before the cell grew. The cell itself may already hold a
      // larger count than was paid.
      const int won = manager.prizeItem.count;
      if (cell) {
        cell->PlayGetCoinAnim();
        cell->PlayNormalLightGlowAnim(true);
        cell->PlayDrawLightSweepAnim();
      }
      SoundManager::PlaySound("coins_collcet", false, soundCoinCollectDelay);
      // The bag already contains the win, so the counter is set back by that amount for the flying
      // coins to fill. With 1200 in the bag after winning 200, it shows 1000 first.
      shopBtnGroup_->CoinBtn()->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Coin) - won);
      const Vec2 from = cell ? cell->GetIconPosition() : middle_->WorldPosition();
      CoinFlyManager::Instance().FlyIcon(
          WhileOpen(), kSpawnCount, from, won, shopBtnGroup_->CoinBtn(), 0.8s, {}, [finish] {
            // Announces the bag's real total once the coins have landed, so the counter does not
            // rest on the animated sum.
            EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
            finish();
          });
      return;
    }
    case RewardItemType::Other:
      if (cell) cell->PlayGetCoinAnim();
      shopBtnGroup_->RefreshBtnText();
      return finish();
  }
}

// Updates one cell of the normal wheel if its count or icon differs from what is on screen, and
// answers whether it did. The id serves both as the cell's key and as the index into grids, so the
// two must stay in step.
bool PrizeWheelUI::RaiseGrid(int id) {
  auto* cell = normalWheelVisual_->GetGrid(id);
  const auto& grids = Manager().normalWheel->grids;
  if (!cell || id >= static_cast<int>(grids.size())) return false;
  const WheelCellLook look = LookOf(grids[id]);
  const WheelCellLook& shown = cell->Look();
  if (look.count == shown.count && look.icon == shown.icon) return false;
  cell->PlayRaiseAnimation(look);
  raised_ = true;
  return true;
}

// Checks all cells of the normal wheel, then plays one sound and one tip however many rose. It
// tests raised_ and not RaiseGrid's answer, because lightning may have raised cells before this
// call.
void PrizeWheelUI::ShowRaises(std::string_view message) {
  for (int id = 0; id < normalWheelVisual_->GridCount(); ++id) RaiseGrid(id);
  if (!raised_) return;
  raised_ = false;
  SoundManager::PlaySound("luck_upgrade", false, soundUpgradeDelay);
  TipsManager::Instance().ShowTip(Tr(message));
}

void PrizeWheelUI::Reopen() {
  // The timer belongs to the manager and captures nothing of the panel, so it does not depend on
  // this panel staying open.
  Timer::After(&PrizeWheelManager::Instance(), 1s, [] {
    Manager().EsOpenUI("open_auto");
    UI().ShowPanel<PrizeWheelUI>();
  });
}

// Closing the paid face means declining the offer: the panel stays and goes back to the normal
// wheel. True reports that the close was used up that way; false leaves it to the caller.
bool PrizeWheelUI::CloseFace() {
  if (face_ != Face::Special) return false;
  Analysis::Logger::Log("wheel_iap_btn", {{"btn_type", "close"}});
  ToNormal();
  return true;
}

// ---- The chances

void PrizeWheelProbUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("wheel_odds_title"), {.width = 560, .onClose = [this] { Close(); }});
  center_ = &kit::Column(body, 8).SetName("rows");
}

// Rebuilds the rows on each opening from the paid wheel's current cells, and leaves the list empty
// while that wheel is not ready.
void PrizeWheelProbUI::OnOpen(const PanelData&) {
  center_->DestroyChildren();
  auto& manager = Manager();
  if (!manager.specialWheelReady) return;
  float sum = 0;
  for (const auto& grid : manager.specialWheel->grids) sum += static_cast<float>(grid.Prize.stage.DrawWeight);
  int row = 0;
  for (const auto& grid : manager.specialWheel->grids) {
    auto& line = kit::ListRow(*center_, fmt::format("row_{}", row + 1), 84);
    // Every second row is a shade darker, its prize and chance as clear as the others'.
    if (row % 2 == 1) line.Style().fill = Fill(kit::kSand.Shaded(-0.05f));
    kit::Icon(line, "icon", PrizeItemExtension::GetIcon(grid.Prize), 70)
        .SetAnchor(Align::Left)
        .SetPosition(kPlaces.icon);
    kit::Text(line, "amount", fmt::format("{0}", grid.Prize.count), kit::Ink(34), 160)
        .SetAnchor(Align::Left)
        .SetPosition(kPlaces.amount);
    // Each chance is the cell's share of the total weight, cut down to a whole percent. Three
    // equal weights show 33% each, 99% in all, and a weight of 1 in 200 shows 0%. A zero total
    // gives 0 instead of a division by zero.
    const int chance = sum > 0 ? static_cast<int>(static_cast<float>(grid.Prize.stage.DrawWeight) / sum * 100.0f) : 0;
    kit::Text(line, "chance", fmt::format("{0}%", chance), kit::Ink(34), 160)
        .SetAnchor(Align::Right)
        .SetPosition(kPlaces.chance);
    ++row;
  }
}
