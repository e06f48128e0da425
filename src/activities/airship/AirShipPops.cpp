/*
 * Shows the airship's three pop-ups: the offer of an ad, the information panel with its three
 * styles, and the claim of a finished airship or of item time. They take their figures from the
 * manager and report back through events, AirShipPopClose with the ad's result and AirShipActivate
 * for a claim. Their closing paths hide the panel first and then ask PopOperationManager for the
 * next waiting pop-up. Since a panel can be opened again, OnOpen resets what an earlier showing
 * left behind.
 */
#include "activities/airship/AirShipPops.h"

#include <cmath>

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipBtn.h"
#include "ads/AdSources.h"
#include "ads/GameAdManager.h"
#include "config/ItemId.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "resources/sound/SoundManager.h"
#include "ui/anim/DoTweenHelper.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(AirShipADRewardPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);
// The back key is refused here and for AirShipRewardPop, whose own closing paths send the events
// that others wait for.
PANEL_BACK_KEY(AirShipADRewardPop, Refused, refusal::kPaid);
REGISTER_PANEL(AirShipPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);
PANEL_BACK_KEY(AirShipRewardPop, Refused, refusal::kPaid);
REGISTER_PANEL(AirShipRewardPop, PanelLayer::PopFunc, PanelEffect::None);

namespace {

constexpr std::string_view kPopTimer = "UIAirShipPopLeftTimer";
// kFlyTime drives both the flight and the shrinking, so that they end together. kDelayShowTime has
// to outlast the 0.35 s swell in the "play4" clip, or the airship would leave in the middle of it.
constexpr Seconds kTimeUpdate = 1s, kDelayShowTime = 0.4s, kFlyTime = 0.8s, kFadeTime = 0.25s, kEnterGameDelay = 1s;
constexpr float kShipSize = 260, kFlownScale = 0.3f;
constexpr int kFlyAngle = 30;

AcAirShipManager& Manager() { return AcAirShipManager::Instance(); }

}  // namespace

// ---- The ad pop-up

void AirShipADRewardPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("airship_ad_title"), {.closeButton = false});
  // Both panes are built once, and OnOpen switches between them. With no close button, the two
  // buttons below are the player's ways out.
  normalAirShipPane_ = &kit::Column(body);
  kit::Icon(*normalAirShipPane_, "airship", "Game/AirShip/airship_common", kShipSize);
  kit::Paragraph(*normalAirShipPane_, kit::Key("airship_ad_common"), 32);
  infiniteAirShipPane_ = &kit::Column(body);
  kit::Icon(*infiniteAirShipPane_, "airship", "Game/AirShip/airship_infinity_ad", kShipSize);
  kit::Paragraph(*infiniteAirShipPane_, kit::Key("airship_ad_upgrade"), 32);
  auto& buttons = kit::Row(body);
  kit::Button(buttons, "later", kit::Coral, kit::Key("airship_ad_no"), [this] { OnCloseClick(); });
  kit::Button(buttons, "airship_watch", kit::Green, kit::Key("airship_ad_watch"), [this] {
    ShowRewardAd();
  }).SetIcon("Kit/video");
}

void AirShipADRewardPop::OnOpen(const PanelData&) {
  isReward_ = false;
  closed_ = false;
  // Read once per showing, so the pane, the counter, the ad source and the log names agree even if
  // the timed state changes while the panel is open.
  isInfinite_ = Manager().IsInfiniteAirShipAd();
  Manager().LogToEs("airship_ui_show", {{"ui_airship", isInfinite_ ? "upgrade" : "common"}});
  infiniteAirShipPane_->SetActive(isInfinite_);
  normalAirShipPane_->SetActive(!isInfinite_);
  if (isInfinite_) {
    // Counted on opening, before a button can be pressed, so the "count" in the click logs
    // includes this showing.
    Manager().SetAirshipUpgradePopShowTimes(Manager().AirshipUpgradePopShowTimes() + 1);
  } else {
    Manager().SetAirshipCommonPopShowTimes(Manager().AirshipCommonPopShowTimes() + 1);
  }
  PlayAnimatorShow();
}

int AirShipADRewardPop::TodayShowTimes() const {
  return isInfinite_ ? Manager().AirshipUpgradePopShowTimes() : Manager().AirshipCommonPopShowTimes();
}

void AirShipADRewardPop::ShowRewardAd() {
  // A finished ad sets the flag before closing, because CloseSelf sends it. A broken one closes
  // with false, the same result as "later". The log below records the choice of the ad, not its
  // outcome.
  GameAdManager::Instance().ShowRewardedAd(WhileOpen(),
                                           isInfinite_ ? RewardSource::AirShipInfinite : RewardSource::AirShipNormal,
                                           {.onFinished =
                                                [this] {
                                                  isReward_ = true;
                                                  CloseSelf();
                                                },
                                            .onBreak = [this] { CloseSelf(); }});
  Manager().LogToEs(isInfinite_ ? "airship_upgrade_ui" : "airship_common_ui",
                    {{"choose_btn", "ad"}, {"count", TodayShowTimes()}}, 0);
}

void AirShipADRewardPop::OnCloseClick() {
  Manager().LogToEs(isInfinite_ ? "airship_upgrade_ui" : "airship_common_ui",
                    {{"choose_btn", "close"}, {"count", TodayShowTimes()}}, 0);
  CloseSelf();
}

void AirShipADRewardPop::CloseSelf() {
  // A press on "later" and an ad callback can both arrive here; the guard lets one result out per
  // showing.
  if (closed_) return;
  closed_ = true;
  SoundManager::PlaySound("button_close");
  EventCenter::Send(AirShipEvent::AirShipPopClose, isReward_);
  UI().HidePanel(this);
  PopOperationManager::Instance().TryShow();
}

// ---- The information pop-up

void AirShipPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("airship_title"), {.onClose = [this] { Close(); }});
  kit::Icon(body, "airship", "Game/AirShip/airship_infinity", kShipSize);
  infoPane_ = &kit::Column(body);
  textInfo_ = &kit::Paragraph(*infoPane_, kit::Key("airship_info_text"), 32);
  progressPane_ = &kit::Column(body);
  kit::Paragraph(*progressPane_, kit::Key("airship_level_text"), 32);
  auto& bar = progressPane_->Add<kit::Bar>("progress", Vec2{440, 44}, kit::Blue);
  // Kept under a more general type; ChangePane casts it back to kit::Bar, so it must go on
  // pointing to one.
  levelProgress_ = &bar;
  progressText_ = &bar.GetLabel();
  auto& clock = kit::Row(*progressPane_, 10);
  clockText_ = &kit::Text(clock, "clock_text", "", kit::Ink(32), 160);
  timePane_ = &kit::Column(body);
  kit::Paragraph(*timePane_, kit::Key("airship_time_text"), 32);
  timeLeftText_ = &kit::Text(*timePane_, "time_left", "", kit::Headline(52, kit::Blue), 300);
  playBtn_ = &kit::Button(body, "play", kit::Green, kit::Key("home_btn_play"), [this] { OnPlayClick(); });
}

void AirShipPop::OnOpen(const PanelData& data) {
  PlayAnimatorShow();
  // Without a style in the data, the panes stay as they last were.
  if (const auto* style = data.If<AirShipPopStyle>()) ChangePane(*style);
}

void AirShipPop::ChangePane(AirShipPopStyle style) {
  curStyle_ = style;
  progressPane_->SetActive(style == AirShipPopStyle::AirShipLevelPop);
  timePane_->SetActive(style == AirShipPopStyle::AirShipTimePop);
  infoPane_->SetActive(style == AirShipPopStyle::AirShipInfoPop);
  switch (style) {
    case AirShipPopStyle::AirShipTimePop:
      playBtn_->SetCaption(kit::Key("home_btn_play"));
      // Filled in at once, since the timer's updates come at intervals of a second and the text of
      // an earlier showing would remain until then.
      UpdateTime();
      TimerManager::Instance().AddIntervalDetectorListener(WhileOpen(), std::string(kPopTimer), kTimeUpdate,
                                                           [this] { UpdateTime(); });
      Manager().LogToEs("airship_ui_show", {{"ui_airship", "countdown"}});
      break;
    case AirShipPopStyle::AirShipLevelPop: {
      playBtn_->SetCaption(kit::Key("home_btn_play"));
      const int done = Manager().InfiAirshipPrepareLevels(),
                total = std::max(1, Manager().InfiAirshipTotalPrepareLevels());
      static_cast<kit::Bar*>(levelProgress_)->SetValue(static_cast<float>(done) / static_cast<float>(total));
      kit::SetCaption(*progressText_, fmt::format("{}/{}", done, total));
      // Rounded to whole minutes: 1800 seconds give 30 and 100 seconds give 2.
      const double minutes = std::nearbyint(static_cast<double>(Manager().GetActivateDurationTime()) / 60.0);
      const LocaleWays::TimePart length{LocaleWays::TimeUnit::Minute, static_cast<int>(minutes)};
      kit::SetCaption(*clockText_, Tools::DurationText({&length, 1}));
      break;
    }
    case AirShipPopStyle::AirShipInfoPop:
      playBtn_->SetCaption(kit::Key("dev_50106"));
      break;
    default:
      break;
  }
}

void AirShipPop::UpdateTime() {
  kit::SetCaption(*timeLeftText_, Tools::SecondsToTimePointStr(Manager().GetCountDownTime()));
}

void AirShipPop::OnPlayClick() {
  SoundManager::PlaySound("button_click");
  // Copied before Close, which may bring up the next pop-up, so the decision rests on the style
  // that was pressed. The information style just closes; the other two also enter the game.
  const AirShipPopStyle style = curStyle_;
  Close();
  if (style != AirShipPopStyle::AirShipLevelPop && style != AirShipPopStyle::AirShipTimePop) return;
  HomeRoute::EnterGame(kEnterGameDelay);
}

void AirShipPop::Close() {
  if (curStyle_ == AirShipPopStyle::AirShipInfoPop) {
    // The home page or its button may not be there; then the panel closes without the button's
    // return.
    if (Node* main = HomeRoute::MainPage()) {
      if (auto* button = main->Find<AirShipBtn>("airship")) button->AirInfoBack();
    }
  }
  if (curStyle_ == AirShipPopStyle::AirShipTimePop) {
    TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kPopTimer));
  }
  UI().HidePanel(this);
  PopOperationManager::Instance().TryShow();
}

void AirShipPop::OnClose(const PanelData&) {
  // Covers a hide that does not pass through Close, which would leave the timer behind.
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kPopTimer));
}

// As the cross: the entry comes back from the notice, and the pop-ups waiting behind it come next.
void AirShipPop::OnInvokeNativeBackTrigger() { Close(); }

// ---- The reward pop-up

void AirShipRewardPop::Build() {
  Stretch();
  kit::Veil(*this);
  hidePane_ = &kit::Column(*this);
  kit::Ribbon(*hidePane_, kit::Key("airship_reward_title"), kit::Gold);
  stage_ = &hidePane_->Add("stage").Sized(420, 360);
  kit::Rays(*stage_, 460);
  // The stage is the airship's home: FlyToBtn takes the icon out of it and OnOpen puts it back.
  airShipPop_ = &kit::Icon(*stage_, "airship", "Game/AirShip/airship_infinity", 340);
  timeText_ = &kit::Text(*hidePane_, "time", "", kit::Headline(56), 420);
  kit::Button(*hidePane_, "claim", kit::Gold, kit::Key("airship_reward_claim"), [this] { OnClaimClick(); });
  AddClips();
}

void AirShipRewardPop::AddClips() {
  // Hiding skips any animation: there is only the entrance.
  AddClip(*this, "show", [this](Tween clip) { clip.Append(kit::PopIn(*hidePane_)); });
  // The claim answers the press: the airship swells, done before it leaves.
  AddClip(*this, "play4", [this](Tween clip) { clip.Append(Tween::Punch(*airShipPop_, 0.18f, 0.35s)); });
  // The airship shrinks on its way to the button while the rest of the pop-up fades behind it.
  AddClip(
      *this, "AirShipScaleTween",
      [this](Tween clip) {
        // The joined tweens start together with the shrinking, so the pane is gone after 0.25 s of
        // the 0.8 s flight.
        clip.Append(Tween::Scale(*airShipPop_, kFlownScale, kFlyTime).SetEase(Ease::InQuad))
            .Join(Tween::Fade(*hidePane_, 0, kFadeTime))
            .Join(Tween::Scale(*hidePane_, 0.9f, kFadeTime));
      },
      1);
}

void AirShipRewardPop::FlyToBtn(Node& target, Action callback) {
  // It leaves the pane that fades, keeping its place on the screen.
  airShipPop_->SetParent(*this, true);
  // The pane is switched off when the clip ends, which would hide the airship too if it were still
  // inside. The callback hangs on the flight instead, whose goal is read once: a target that moves
  // later is not followed.
  DoTweenHelper::PlayTween(*this, "AirShipScaleTween", [this] { hidePane_->SetActive(false); });
  UITools::FlyEffect(
      WhileOpen(), *airShipPop_, nullptr,
      {.from = airShipPop_->WorldPosition(), .to = target.WorldPosition(), .flyTime = kFlyTime, .angle = kFlyAngle},
      [callback = std::move(callback)](Node&) { callback(); });
}

void AirShipRewardPop::OnOpen(const PanelData& data) {
  // Undoes the last claim, which left the pane inactive, transparent and at scale 0.9, and the
  // airship outside the stage at 0.3.
  hidePane_->SetActive(true).SetAlpha(1).SetScale(1);
  airShipPop_->SetParent(*stage_).SetActive(true).SetPosition({0, 0});
  airShipPop_->SetScale(1);
  PlayAnimatorShow();
  claimed_ = false;
  // True means that the panel was opened to use items; missing data counts as the normal claim.
  pop4UseItem_ = data.Or(false);
  const int64_t seconds =
      pop4UseItem_ ? int64_t{BagManager::Instance().GetItemNum(ItemId::AirShipTime)} * Manager().AirShipItemTime()
                   : Manager().GetActivateDurationTime() + Manager().ItemAddLeftTime();
  kit::SetCaption(*timeText_, Tools::UniversalSecondsToTimeStr(seconds));
}

void AirShipRewardPop::OnClaimClick() {
  // The panel stays up through the delay and the flight, so a second press must not spend items or
  // start the ending again.
  if (claimed_) return;
  claimed_ = true;
  if (pop4UseItem_) {
    // Counted anew at the press, so what is spent is what the bag holds now, not what it held on
    // opening.
    const int items = BagManager::Instance().GetItemNum(ItemId::AirShipTime);
    if (items > 0) BagManager::Instance().CostItem(ItemId::AirShipTime, items, true, true);
  }
  DoTweenHelper::PlayTween(*this, "play4");
  // Away from the home page there is no button to fly to, so the claim ends at once without
  // waiting for the swell.
  if (!HomeRoute::IsShown()) return RewardEnd();
  SoundManager::PlaySound("button_click");
  // The timer belongs to the UI root and can outlive this panel, hence the weak reference and its
  // check. If the button is missing, RewardEnd still has to run, or the activation would not be
  // sent.
  Timer::After(&UI().UIRoot(), kDelayShowTime, [self = Weak<AirShipRewardPop>(this)] {
    if (!self) return;
    Node* button = HomeRoute::FindEntry("airship");
    if (!button) return self->RewardEnd();
    self->FlyToBtn(*button, [self] {
      if (self) self->RewardEnd();
    });
  });
}

void AirShipRewardPop::RewardEnd() {
  if (!pop4UseItem_) {
    // The activation goes first: if the state were already Activate when the event arrived,
    // AirShipInfinity would neither mark the claim as received nor save a start time. The item
    // variant sends nothing here, as its items were spent at the press.
    EventCenter::Send(AirShipEvent::AirShipActivate);
    Manager().TryApplyItemAddInfinityAirShipLeftTime();
  }
  SoundManager::PlaySound("button_close");
  UI().HidePanel(this);
  PopOperationManager::Instance().TryShow();
}
