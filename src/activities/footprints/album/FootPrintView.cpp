/*
 * Builds the album screen, a top bar over the scrolling album with a drawer of countries at the
 * right, and runs the drawer. OnOpen puts everything back to a closed drawer, a fresh tally and an
 * album that has jumped to its place, then plays the entrance. The drawer goes through
 * show_country and hide_country, and canCloseList_ is true only between the two, when it stands
 * fully out.
 */
#include "activities/footprints/album/FootPrintView.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintCountryListAdapter.h"
#include "activities/footprints/album/FootPrintGridAdapter.h"
#include "config/tables/JourneyTables.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/panel/HomeRoute.h"

REGISTER_PANEL(FootPrintView, PanelLayer::Func);

namespace {

constexpr float kTopBarHeight = 150;
/// Lets the last country scroll clear of the banner.
constexpr float kTailSpace = 200;
constexpr float kDrawerWidth = 188;
// The width plus 60 more, 248 in all, so that the drawer and its soft shadow clear the edge of the
// screen.
constexpr Vec2 kDrawerAway{kDrawerWidth + 60, 0};
/// Where the top bar's parts stand: its buttons in from its ends, the title above the tally; and the drawer's cross.
constexpr struct {
  float buttonInset = 64, drawerClose = -58;
  Vec2 title{0, 22}, tally{0, -38};
} kBar;
constexpr Seconds kCloudHold = 0.5s, kOpenViewSoundDelay = 0.1s;

}  // namespace

void FootPrintView::OpenThroughClouds() {
  CloudTransitionPop::Play({.nextPanel = typeid(FootPrintView), .delayTime = kCloudHold});
}

void FootPrintView::Build() {
  postcard::Backdrop(*this);
  album_ = &Add<FootPrintGridAdapter>("album", kTailSpace);
  // The album starts below the top bar and runs 60 past the bottom edge.
  album_->Stretch({.top = kTopBarHeight, .bottom = -60});

  topBar_ = &Add("top_bar").SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top);
  topBar_->SetSizeDelta({0, kTopBarHeight});
  kit::IconButton(*topBar_, "back", "Kit/back", [] { UI().HandleUIBackAction(); }).At(Align::Left, kBar.buttonInset, 0);
  kit::Text(*topBar_, "title", kit::Key("footprint_title"), kit::Headline(56), 480).SetPosition(kBar.title);
  Node& tally = kit::Row(*topBar_, 8).SetPosition(kBar.tally);
  kit::Icon(tally, "icon", postcard::kAlbumIcon, 44);
  collected_ = &kit::Text(tally, "collected", "", kit::Light(29));
  kit::IconButton(*topBar_, "countries", "UIImage/foot/globe", [this] { OnOpenBtnClicked(); })
      .SetSound("")
      .At(Align::Right, -kBar.buttonInset, 0);
  // Has to come after the album is made, since the country list takes a reference to it.
  BuildCountryList();
  AddClips();
}

void FootPrintView::BuildCountryList() {
  countries_ = &Add("country_list").Stretch();
  // Covers the whole screen behind the drawer, so a tap beside the drawer closes it. The press
  // scale of 1 keeps so large a surface from shrinking under the finger.
  auto& mask = countries_->Add<kit::Tappable>("mask", Vec2{}, [this] { OnCloseBtnClicked(); }).SetSound("");
  mask_ = &mask.SetPressScale(1).Stretch();
  kit::Backing(mask.Face(), kit::Flat(kit::kNight.WithAlpha(0.3f), 0));

  ShapeStyle frame = kit::Raised(kit::Blue, 40);
  frame.gloss = 0;
  frame.shadowBlur = 40;
  // As a hit target the drawer catches taps on its own surface, which would otherwise reach the
  // mask and close it.
  drawer_ = &kit::Plate(*countries_, "drawer", frame, {}).SetHitTarget(true);
  // Both anchors lie on the right edge, so the insets alone give the width: from 196 in to 8 in,
  // which is 188.
  drawer_->SetAnchors(Align::BottomRight, Align::TopRight).SetInsets({-kDrawerWidth - 8, 8, 16, 170});
  kit::RoundButton(*drawer_, "close", kit::Coral, "Kit/close", [this] { OnCloseBtnClicked(); })
      .SetSound("")
      .At(Align::Top, 0, kBar.drawerClose);
  Node& body = kit::Plate(*drawer_, "body", kit::Flat(kit::kCream, 28), {}).Stretch({14, 14, 112, 22});
  countryList_ = &body.Add<FootPrintCountryListAdapter>("flags", *album_);
  countryList_->Stretch();
}

void FootPrintView::AddClips() {
  AddClip(*this, "anim_show", [this](Tween clip) {
    clip.Append(kit::SlideIn(*topBar_, {0, 80})).Join(kit::SlideIn(*album_, {0, -140}));
  });
  AddClip(*this, "anim_hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
  // The drawer's clips belong to countries_, so OnOpen can stop them without touching the panel's
  // own.
  AddClip(*countries_, "show_country",
          [this](Tween clip) { clip.Append(kit::SlideIn(*drawer_, kDrawerAway)).Join(kit::FadeIn(*mask_)); });
  AddClip(*countries_, "hide_country",
          [this](Tween clip) { clip.Append(kit::SlideOut(*drawer_, kDrawerAway)).Join(kit::FadeOut(*mask_)); });
}

void FootPrintView::OnOpen(const PanelData&) {
  // A slide left over from the last visit is stopped before the flag and the list are reset, so
  // that it can't go on moving the drawer.
  countries_->Get<Animator>()->StopAll();
  countries_->SetActive(canCloseList_ = false);
  const int finished = FootPrintDataManager::Instance().FinishedPostCardNum();
  collected_->SetText(fmt::format("{0}/{1}", finished, DataFootp_Postcard::GetList().size()));
  album_->AutoJump();
  PlayViewAnimatorShow();
  SoundManager::PlaySound(SOUND_NAME::FootPrintOpen, false, kOpenViewSoundDelay);
}

void FootPrintView::OnInvokeNativeBackTrigger() { HomeRoute::Show(); }

void FootPrintView::OnOpenBtnClicked() {
  // The list is made active before it jumps and slides. Until the slide ends canCloseList_ stays
  // false, and taps on the mask or the cross do nothing.
  countries_->SetActive(true);
  countryList_->AutoJump();
  PlayClip(*countries_, "show_country", [this] { canCloseList_ = true; });
  SoundManager::PlaySound(SOUND_NAME::OpenCountryList);
}

void FootPrintView::OnCloseBtnClicked() {
  // The first tap takes the flag and leaves it false, so a second tap during the slide out is
  // dropped.
  if (!std::exchange(canCloseList_, false)) return;
  // Deactivated only after the slide, so the drawer is seen to leave and the mask then stops
  // catching taps.
  PlayClip(*countries_, "hide_country", [this] { countries_->SetActive(false); });
  SoundManager::PlaySound(SOUND_NAME::CloseCountryList);
}
