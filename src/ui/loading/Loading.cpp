#include "ui/loading/Loading.h"

#include <cmath>

#include "economy/shop/IapEvent.h"
#include "engine/scene/Restless.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

// It waits on behalf of the panel under it, which stays open: a purchase given up goes back to the offer.
REGISTER_PANEL(Loading, .Layer = PanelLayer::Pop, .PauseCoverPanel = false);
PANEL_BACK_KEY(Loading, Refused, refusal::kEndsByItself);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 close{-14, -14}; } kPlaces;

constexpr Seconds kPurchaseTimeout = 8s;
constexpr int kDotCount = 8;
constexpr float kSpinnerRadius = 50;

void AddSpinner(Node& parent) {
  Node& spinner = parent.Add("spinner").Sized(140, 140);
  for (int i = 0; i < kDotCount; ++i) {
    const float share = (i + 1.0f) / kDotCount, size = Lerp(12.0f, 28.0f, share);
    Node& arm = spinner.Add("arm").SetRotation(-360 * share);
    kit::Plate(arm, "dot", kit::Flat(kWhite, ShapeStyle::kRound), {size, size}).At(0, kSpinnerRadius).SetAlpha(share);
  }
  // A turn a second, a dot's place at a time: each step draws the ring as the one before it did, a dot further on, and
  // the frames between two steps draw nothing new, nor any picture that the next step would throw away.
  spinner.AddComponent<engine::Restless>();
  Tween::Number(&spinner, 0, kDotCount, 1s,
                [&spinner](float along) { spinner.SetRotation(-360 * std::floor(along) / kDotCount); })
      .SetEase(Ease::Linear)
      .SetLoops(-1);
}

}  // namespace

void Loading::Build() {
  Node& veil = kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.6f), 0)).SetHitTarget(true);
  Node& card = kit::Plate(*this, "card", kit::SmokedGlass(44), {320, 0});
  card.AddComponent<Stack>(StackLayout{.spacing = 20, .padding = {0, 0, 48, 48}, .fitHeight = true});
  AddSpinner(card);
  loadingText_ = &kit::Text(card, "loading", kit::Key("loading_wait"), kit::Light(34), 270);
  closeBtn_ =
      &kit::CloseButton(card, [this] { OnClickCloseBtn(); }).SetAnchor(Align::TopRight).SetPosition(kPlaces.close);
  closeBtn_->AddComponent<IgnoreLayout>();
  AddClip(*this, "show", [&](Tween clip) { clip.Append(kit::FadeIn(veil)).Join(kit::PopIn(card)); });
  AddClip(*this, "hide", [&](Tween clip) { clip.Append(kit::FadeOut(veil)).Join(kit::PopOut(card)); });
}

void Loading::OnOpen(const PanelData& data) {
  args_ = data.Or(Args{});
  const bool isAd = args_.loadingType == LoadingType::Ad;
  ToggleLoadingText(isAd);
  ToggleCloseBtn(isAd && args_.adType == AdType::Reward);
  if (isAd) {
    EventCenter::AddListener(AdEevnt::RewardAdRightNowStartShow, WhileOpen(), [this] { ToggleLoadingText(false); });
    return;
  }
  Timer::After(WhileOpen(), kPurchaseTimeout, [this] { Close(); });
  for (const IapEvent end : {IapEvent::PurchaseSuccess, IapEvent::PurchaseFail}) {
    EventCenter::AddListener(end, WhileOpen(), [this] { Close(); });
  }
}

void Loading::OnClickCloseBtn() {
  if (args_.loadingType == LoadingType::Ad) {
    EventCenter::Send(EventKeys::EventOnClcikCloseRewadAdLoadingPanel, args_.adType);
    Analysis::Logger::Log("user_close_reward_loading");
  }
  Close();
}
