/*
 * Shows a row of tappable stars, remembers the chosen rating and acts on it when the rate button
 * is pressed. Every change of the rating goes through SetRating, which keeps the golden faces, the
 * animations and the button's availability in step with it. Opening resets the rating, so the
 * button needs a new choice each time.
 */
#include "profile/settings/RateUs.h"

#include "resources/GameDynamicRes.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "services/device/Devices.h"
#include "services/device/NativeCaller.h"
#include "ui/kit/Kit.h"
#include "ui/popups/ButtonPopClose.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(RateUs, PanelLayer::PopFunc, PanelEffect::TiledBlack);
PANEL_BACK_KEY(RateUs, Refused, refusal::kOwnButtons);

namespace {

constexpr int kStarCount = 5;
constexpr float kStarSize = 100, kDisabledLabelAlpha = 89 / 255.0f;
constexpr Seconds kStarStagger = 0.04s;

}  // namespace

void RateUs::Build() {
  auto& body = kit::Dialog(*this, kit::Key("rate_title"));
  kit::Twinkle(kit::Icon(body, "picture", "Kit/app_icon", 180), {260, 180});
  kit::Paragraph(body, kit::Key("rate_txt"));
  Node& row = kit::Row(body, 10);
  for (int rating = 1; rating <= kStarCount; ++rating) {
    auto& star = row.Add<kit::Tappable>(fmt::format("star{}", rating), Vec2{kStarSize, kStarSize},
                                        [this, rating] { SetRating(rating); });
    kit::Icon(star.Face(), "off", GameDynamicRes::RateUsBtnImageGray, kStarSize);
    // The golden face is added after the gray one and is switched on and off over it. Stars are
    // pushed in rating order, so stars_[i] belongs to rating i + 1.
    stars_.push_back(&kit::Icon(star.Face(), "on", GameDynamicRes::RateUsBtnImage, kStarSize));
  }
  rateButton_ = &kit::Button(body, "rate", kit::Green, kit::Key("rate_btn"), [this] { OnRateClick(); }, {340, 104});
}

void RateUs::OnOpen(const PanelData&) {
  // Marked at opening, so it counts as shown whatever the player then answers.
  DUser::Instance().SetReteusIsShow(1);
  Analysis::Logger::Log("rate_show");
  SetRating(0);
}

void RateUs::SetRating(int stars) {
  const int before = std::exchange(rating_, stars);
  for (int i = 0; i < kStarCount; ++i) {
    stars_[i]->SetActive(i < stars);
    // Only newly lit stars pop in, one after another: going from 2 to 4 animates indices 2 and 3,
    // with delays of 0 and 0.04 s. Lowering the rating animates nothing.
    if (i >= before && i < stars) kit::PopIn(*stars_[i], kStarStagger * (i - before));
  }
  if (stars == kStarCount && before < stars) kit::Sparkle(*this, stars_.back()->WorldPosition());
  rateButton_->SetAvailable(stars > 0).GetLabel().SetAlpha(stars > 0 ? 1 : kDisabledLabelAlpha);
}

void RateUs::OnRateClick() {
  ButtonPopClose::Close(this);
  if (rating_ == kStarCount) {
    NativeCaller::OpenURL("market://details?id=" + AppInfo::Identifier());
    PopOperationManager::Instance().Kill();
  }
  // Logged for every rating, while the store page opens only for the full five.
  Analysis::Logger::Log("bt_rate", {{"rate_stars_rate", rating_}});
}
