/*
 * Shows the manager's waiting gift box on the level screen and opens its pop-up on a tap. The
 * widget keeps only the view; countdown, price and completion are read from the manager at each
 * use. CheckVisible is the hub: it loads, refreshes or releases the view to match that state, and
 * OnEnable calls it before starting the two timers that refresh the captions and swap them. The
 * pop-up is handed the same view, so releasing it waits until the pop-ups that may still use it
 * are hidden.
 */
#include "activities/butterfly/UIButterFlyBox.h"

#include "activities/butterfly/ButterFlyBoxPop.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "config/GameSettingManager.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "economy/rewards/GiftBox.h"
#include "engine/scene/Templates.h"
#include "level/complete/GiftOpenPop.h"
#include "level/screen/MainPlayGround.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 boxContainer{0, 14};
  Vec2 flyTarget{0, 20};
  Vec2 tag{0, -50};
  Vec2 diamond{-22, 0};
  Vec2 diamondText{16, 0};
} kPlaces;

// These names are the keys for both adding and removing the timers, so OnEnable and OnDisable must
// use the same ones.
constexpr std::string_view kTimeTimer = "UIButterFlyBoxIntervalTimer", kStateTimer = "UIButterFlyBoxStateIntervalTimer";
constexpr Seconds kUpdateInterval = 1s, kReleaseRetry = 0.5s;

/// The wrapping of each gift of the butterflies, from the common to the legendary.
std::string GiftPicture(int giftId) {
  switch (giftId) {
    case 2:
      return "Kit/gift_blue";
    case 3:
      return "Kit/gift_purple";
    default:
      return "Kit/gift_green";
  }
}

/// A butterfly's gift box, with the arrivals of the level widget ("chuxian") and of the pop-ups ("chuxian1").
class ButterFlyGiftBox : public GiftBox {
 public:
  explicit ButterFlyGiftBox(int giftId) : GiftBox(kFullSize, GiftPicture(giftId)) {}

 private:
  void Build() override {
    GiftBox::Build();
    AddClip(*this, "chuxian", [this](Tween clip) {
      clip.Append(Tween::Scale(*this, GetScale(), 0.45s).From(0.0f).SetEase(Ease::OutBack));
    });
    AddClip(*this, "chuxian1", [this](Tween clip) {
      clip.Append(Tween::Scale(*this, GetScale(), 0.5s).From(GetScale() * 0.6f).SetEase(Ease::OutElastic));
    });
  }
  // The arrivals end at the scale the box has when they are built, so a box left at 0 would grow
  // from nothing to nothing; 1 stands in for it.
  float GetScale() const { return Scale().x == 0 ? 1 : Scale().x; }
};

// The result exists only so that a namespace constant can run the registration during static
// initialization. Each factory copies its gift id, since it outlives the loop.
bool RegisterBoxes() {
  for (const auto& [giftId, address] : GameDynamicRes::ButterFlyBoxPath) {
    Templates::Register(address, [giftId] { return std::make_unique<ButterFlyGiftBox>(giftId); });
  }
  return true;
}
const bool kBoxesRegistered = RegisterBoxes();

// Null both without a registered manager and without a waiting box. The manager owns the result
// and may replace it, so fetch it again rather than storing it.
ButterFlyBoxInfo* CurrentBox() {
  ButterFlyManager* manager = ButterFlyManager::Get();
  return manager ? manager->ButterFlyBoxInfo() : nullptr;
}

}  // namespace

void UIButterFlyBox::Build() {
  Sized(kWidth, kWidth + 20);
  auto& button = Add<kit::Tappable>("butterfly_box", Vec2{kWidth, kWidth + 20}, [this] { OnBoxClicked(); });
  button_ = &button;
  mBody = &button.Face();
  mBoxCon = &mBody->Add("box").Sized(kBoxSize, kBoxSize);
  mBoxCon->SetPosition(kPlaces.boxContainer);
  mFlyTarget = &mBody->Add("fly_target");
  mFlyTarget->SetPosition(kPlaces.flyTarget);

  auto& tag = kit::Plate(*mBody, "tag", kit::Flat(kit::kNight.WithAlpha(0.55f), ShapeStyle::kRound), {kWidth, 36});
  tag.SetPosition(kPlaces.tag);
  mTimeCon = &tag.Add("time");
  mTimeText = &kit::Text(*mTimeCon, "time_text", "", kit::Light(24), kWidth - 12);
  mDiamondCon = &tag.Add("price");
  kit::Icon(*mDiamondCon, "diamond", "Kit/diamond", 28).SetPosition(kPlaces.diamond);
  mDiamondText = &kit::Text(*mDiamondCon, "price_text", "", kit::Light(24), 60);
  mDiamondText->SetPosition(kPlaces.diamondText);
  mClaimCon = &tag.Add("claim");
  kit::Icon(*mClaimCon, "check", "Kit/check", 28).SetColor(kit::Green.top);
  // The three groups share one spot on the tag, so UpdateState has to leave just one of them
  // showing.
  for (Node* group : {mTimeCon, mDiamondCon, mClaimCon}) {
    AddClip(*group, "show", [group](Tween clip) {
      clip.AppendCallback([group] { group->SetActive(true); }).Append(Tween::Fade(*group, 1, 0.25s));
    });
    // Deactivation comes after the fade; done first, the group would vanish at once instead of
    // fading.
    AddClip(*group, "hide", [group](Tween clip) {
      clip.Append(Tween::Fade(*group, 0, 0.25s)).AppendCallback([group] { group->SetActive(false); });
    });
  }
}

float UIButterFlyBox::ExchangeInterval() {
  return GameSettingManager::Instance().GetValueByPath<float>("butterfly.show_interval_time");
}

void UIButterFlyBox::OnEnable() {
  Node::OnEnable();
  CheckVisible(false);
  auto& timers = TimerManager::Instance();
  timers.AddIntervalDetectorListener(WhileEnabled(), std::string(kTimeTimer), kUpdateInterval,
                                     [this] { UpdateTime(); });
  // The setting is read once per enabling and held to at least half a second, leaving time for the
  // quarter-second fades: 0.2 becomes 0.5, while 3 stays 3.
  const Seconds exchange{std::max(0.5f, ExchangeInterval())};
  timers.AddIntervalDetectorListener(WhileEnabled(), std::string(kStateTimer), exchange, [this] { UpdateState(); });
}

void UIButterFlyBox::OnDisable() {
  Node::OnDisable();
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kTimeTimer));
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kStateTimer));
}

void UIButterFlyBox::CheckVisible(bool freshlyMade) {
  ButterFlyBoxInfo* info = CurrentBox();
  // Only the button is switched off, not this node, so the timers keep running while no box waits.
  button_->SetActive(info != nullptr);
  if (!info) {
    TryReleaseBox();
    return;
  }
  if (mBox && mBoxGiftId != info->GiftId()) TryReleaseBox();
  if (mBox) {
    UpdateBoxState(freshlyMade);
    if (freshlyMade) TryGuideSelf();
    mBox->At(0, mBox->Position().y);
  } else {
    // Loading takes no argument, so the flag carries the freshness over; it is cleared after use,
    // so that a later load does not replay the arrival.
    fromGenerate_ = freshlyMade;
    LoadButterFlyBox();
  }
  UpdateTime();
  UpdateState();
}

void UIButterFlyBox::LoadButterFlyBox() {
  ButterFlyBoxInfo* info = CurrentBox();
  if (isLoading_ || mBox || !info) return;
  const auto address = GameDynamicRes::ButterFlyBoxPath.find(info->GiftId());
  if (address == GameDynamicRes::ButterFlyBoxPath.end()) {
    isLoading_ = true;  // a gift without a box leaves the widget empty
    return;
  }
  mBox = dynamic_cast<GiftBox*>(Templates::Instantiate(address->second, *mBoxCon));
  if (!mBox) return;
  mBoxGiftId = info->GiftId();
  // Must precede UpdateBoxState, because the arrival clip takes the current scale as its end.
  mBox->SetScale(kBoxSize / GiftBox::kFullSize);
  if (fromGenerate_) TryGuideSelf();
  UpdateBoxState(fromGenerate_);
  fromGenerate_ = false;
}

void UIButterFlyBox::TryReleaseBox() {
  if (!mBox) return;
  // Clearing first keeps repeated calls from piling up retries on the same panel.
  const auto retry = [this](UIPanel& panel) {
    auto& closing = panel.GetOrAdd<PopupCloseCallBack>();
    closing.Clear();
    closing.AddHideCallBack(
        WhileEnabled(), [this] { TryReleaseBox(); }, kReleaseRetry);
  };
  if (auto* gifts = UI().GetPanel<GiftOpenPop>()) {
    retry(*gifts);
  } else if (auto* pop = UI().GetPanel<ButterFlyBoxPop>()) {
    retry(*pop);
  } else if (!CurrentBox()) {
    mBox->Destroy();
    mBox = nullptr;
    mBoxGiftId = 0;
  }
  TryCloseButterFlyBoxGuide();
}

// A new box plays its arrival, then the method calls itself with false to settle into ready or
// still. Completion is read only then, so a countdown that ends during the clip is still seen, and
// a view released meanwhile stops at the null check.
void UIButterFlyBox::UpdateBoxState(bool freshlyMade) {
  ButterFlyBoxInfo* info = CurrentBox();
  if (!mBox || !info) return;
  if (freshlyMade) {
    GiftBox* box = mBox;
    PlayClip(*box, "chuxian", [this] { UpdateBoxState(false); });
    return;
  }
  mBox->Play(info->IsCompleted() ? GiftBox::kReady : GiftBox::kStill);
}

void UIButterFlyBox::UpdateTime() {
  ButterFlyBoxInfo* info = CurrentBox();
  if (!info) return;
  // A countdown past its end shows as zero, and fractions are cut off: 59.9 counts as 59.
  const auto parts = Tools::SecondsToTimeArr(static_cast<int64_t>(std::max(0.0f, info->LeftTime())));
  kit::SetCaption(*mTimeText, fmt::format("{:02}:{:02}", parts[2], parts[3]));
  kit::SetCaption(*mDiamondText, std::to_string(info->CostDiamond()));
}

// Each call flips the flag, including the one from CheckVisible. With the flag false and the box
// not ready, the time shows and the price hides; the next call swaps them. Once ready, both hide
// whatever the flag says, and the claim mark stays.
void UIButterFlyBox::UpdateState() {
  ButterFlyBoxInfo* info = CurrentBox();
  if (!info) return;
  const bool ready = info->IsCompleted();
  PlayClip(*mClaimCon, ready ? "show" : "hide");
  PlayClip(*mTimeCon, exchangeFlag_ || ready ? "hide" : "show");
  PlayClip(*mDiamondCon, !exchangeFlag_ || ready ? "hide" : "show");
  exchangeFlag_ = !exchangeFlag_;
}

void UIButterFlyBox::OnBoxClicked() {
  TryCloseButterFlyBoxGuide();
  OpenBoxPop();
  // A box can only come from a registered manager, so Get() needs no check here.
  if (ButterFlyBoxInfo* info = CurrentBox())
    ButterFlyManager::Get()->LogEsInfo(info->ButterFlyId(), "butterfly_gift_click");
}

void UIButterFlyBox::OpenBoxPop() {
  auto* pop = UI().ShowPanel<ButterFlyBoxPop>();
  if (!pop) return;
  pop->LoadBox(mBox);
  pop->ReadyClaimToDisableBox(*this);
}

void UIButterFlyBox::CheckFlyBoxVisible(bool visible) {
  if (mBox) mBox->SetActive(visible);
}

void UIButterFlyBox::TryGuideSelf() {
  ButterFlyManager* manager = ButterFlyManager::Get();
  // Nor under a pop-up: the veil would let the tap through to the pop-up, never to the box, and nothing could be done.
  if (!button_->IsActiveInHierarchy() || inited_ || !mBoxCon || HomeRoute::IsShown() ||
      !UI().IsPanelShow<MainPlayGround>() || UI().GetPanelCountBaseOnLayer(PanelLayer::Game) > 0) {
    return;
  }
  // Set once the place is right, even if no guide turns out to be needed, so this widget tries
  // only once. The early return above leaves it unset, so a later call can try again.
  inited_ = true;
  if (!manager || !manager->NeedGuideButterFlyBox()) return;
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!guide) return;
  isGuiding_ = true;
  // The box's own button takes the tap through the veil; the hand beside the arrow says that it is for tapping.
  guide->Guide(button_, {.owner = WhileEnabled(),
                         .onShowCallBack =
                             [](Node&) {
                               // Saved when the guide appears, not when the box is tapped, so
                               // leaving midway does not bring it back.
                               if (ButterFlyManager* shown = ButterFlyManager::Get())
                                 shown->SetNeedGuideButterFlyBox(false);
                             },
                         .onLeave = [this] { isGuiding_ = false; }});
  guide->TipWithArrow()
      .SetGotButtonVisibleAndCallBack(false)
      .SetArrowTarget(*mBoxCon, GuidePanelTipWithArrow::ArrowDirection::Left)
      .SetArrowOffset(30, 15);
}

void UIButterFlyBox::TryCloseButterFlyBoxGuide() {
  if (!isGuiding_) return;
  // Cleared before hiding, so a call arriving while the panel closes finds nothing left to do.
  isGuiding_ = false;
  if (auto* guide = UI().GetPanel<GuidePanelTool>()) UI().HidePanel(guide);
}

void UIButterFlyBox::PlayToClaimSound() { SoundManager::PlaySound("game_btf_claim"); }
