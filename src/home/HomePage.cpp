/*
 * Builds the home screen and keeps its pager, tabs and pages in step. `showPageTypes_` is the
 * order that the rest follows: a page's index in it is both its place in the pager and its
 * holder's sibling index. Drags, tab taps and reopening the panel all end in ChangePageShow, which
 * hides the old page, shows the new one, moves the pager and marks the tab. A page's own signals
 * close and reopen `showTweenFinished_`, the gate that refuses a change while a page is coming in.
 * Disabling the panel remembers the current page and clears it, so that the next enabling starts
 * from none.
 */
#include "home/HomePage.h"

#include "activities/core/ActivityFeature.h"
#include "core/EventKeys.h"
#include "engine/Engine.h"
#include "home/decoration/DecorationManager.h"
#include "home/effects/FlyHomeEffects.h"
#include "home/main/HomePageMain.h"
#include "home/main/HomePopQueue.h"
#include "home/pager/HomePageBtn.h"
#include "home/pager/PageDragController.h"
#include "home/top/HomeCounters.h"
#include "home/top/UserHeader.h"
#include "profile/profile/ProfileWidgets.h"
#include "profile/settings/Quit.h"
#include "puzzle/play/GamePlayHelp.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/background/BackGroundManager.h"
#include "services/analytics/Logger.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"
#include "ui/widgets/Controls.h"

REGISTER_PANEL(HomePage, PanelLayer::Home);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 accountRow{14, -4};
  Vec2 settings{-52, -4};
  Vec2 dock{0, 4};
} kPlaces;

// Null while the main page is not loaded, so callers have to check. The cast relies on being
// handed a HomePage, the panel type registered below.
HomePageMain* MainOf(UIPanel& home) {
  return static_cast<HomePage&>(home).GetHomePageItem<HomePageMain>(HomePageType::Main);
}

// Initialising this constant is what performs the registration; its value is not read here. The
// callbacks take the panel as a plain UIPanel and cast it back.
const bool kRouted = HomeRoute::Register(
    {.panel = typeid(HomePage),
     .enterGame = [](UIPanel& home, Seconds delay) { static_cast<HomePage&>(home).EnterGame(delay); },
     .mainPage = [](UIPanel& home) -> Node* { return MainOf(home); },
     .findEntry = [](UIPanel& home, std::string_view name) -> Node* {
       const HomePageMain* main = MainOf(home);
       return main ? main->FindEntry(name) : nullptr;
     },
     .mainPageInView =
         [](const UIPanel& home) { return static_cast<const HomePage&>(home).CurrentShowPage() == HomePageType::Main; },
     .popPending = &HomePopQueue::IsPopPending});

}  // namespace

namespace {

/// Enough for two pages on each side of the main one.
constexpr int kBackgroundCount = 5;
constexpr float kTopButtonsScale = 0.97f, kDockGap = 9;
constexpr int kForbidButtonOrder = 9999;

/// Clips of different tracks run side by side.
enum Track { kViewTrack, kIntroTrack, kMaskTrack, kLeaveTrack };

}  // namespace

// The order matters. Tabs and pages need the pager and `tabRow_`, so these are built first; the
// pager is told its starting page once the holders exist; and the effects come after the pages,
// because the features are handed the main page.
void HomePage::Build() {
  BuildPager();
  shadow_ = &Add<Shape>("shadow", kit::Flat({kit::kNight.WithAlpha(0.3f), kit::kNight.WithAlpha(0)}, 0));
  shadow_->SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top).SetSizeDelta({0, 220}).SetStill(true);
  safeArea_ = &Add("safe_area").Stretch();
  BuildTopArea();
  BuildBottomBar();
  BuildClips();

  for (const HomePageType type : showPageTypes_) {
    LoadSubBtn(type);
    LoadSubPage(type);
  }
  dragController_->InitPageView(GetOrder(HomePageType::Main));

  effects_ = &Add<HomeEffectManager>("effects");
  AddFlyHomeEffects(*effects_);
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->HomeEffects) feature->HomeEffects(*effects_, GetHomePageItem<HomePageMain>(HomePageType::Main));
  effects_->Add<HomeEffectBreakBtn>("break");
  ForbidButton().SetSorting("Home", kForbidButtonOrder);
}

void HomePage::BuildPager() {
  dragController_ = &Add<PageDragController>("pager");
  dragController_->Stretch();
  for (int i = 0; i < kBackgroundCount; ++i) {
    dragController_->BackgroundStrip().Add<Shape>("background", kit::Flat({kit::Blue.bottom, kit::kInk}, 0));
  }
  // While the pager moves, neighbouring pages come into view, so all of them are visible; once it
  // rests, only the current one stays so.
  dragController_->OnPageStartDrag.Add(this, [this] { ShowPages(/*onlyCurrent=*/false); });
  dragController_->OnPageValueChange.Add(this, [this](float position) { OnPageValueChange(position); });
  dragController_->OnPageEndDrag.Add(this, [this] { ShowPages(/*onlyCurrent=*/true); });
  dragController_->OnPageTweenEnd.Add(this, [this] { ShowPages(/*onlyCurrent=*/true); });
  // The index comes from the pager and is looked up in `showPageTypes_`, so the pager's pages and
  // that list must keep the same order. A change that comes this way does not count as a tab tap.
  dragController_->OnPageChange.Add(this, [this](int index) { ChangePageShow(showPageTypes_.at(index), false); });
}

void HomePage::BuildTopArea() {
  topContent_ = &safeArea_->Add("top").SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top);
  topContent_->SetSizeDelta({0, kTopHeight}).SetStill(true);
  Node& buttons = topContent_->Add("buttons").Stretch().SetScale(kTopButtonsScale);

  Node& row = kit::Row(buttons, 10).SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.accountRow);
  ButtonFaceBook(row).Face().Add<UserHead>("head", 80.0f);
  auto& crowns = row.Add<UserHeader>("crowns");
  crowns.onBtn.Add(this, [] { Analysis::Logger::Log("crown_btn", {{"btn_source", "home"}}); });
  crowns.SetRestoreAction([] { DecorationManager::Instance().EnterStory(true); });
  row.Add<HomeCoinShopBtn>("coins");
  row.Add<HomeDiamondBtn>("diamonds");
  ButtonSetting(buttons).SetAnchor(Align::Right).SetPosition(kPlaces.settings);
}

void HomePage::BuildBottomBar() {
  barContent_ = &safeArea_->Add("bar").SetAnchors(Align::BottomLeft, Align::BottomRight).SetPivot(Align::Bottom);
  barContent_->SetSizeDelta({0, kBarHeight}).SetHitTarget(true).SetStill(true);
  // A dock as wide as its tabs, so that it is balanced with any number of them.
  ShapeStyle frame = kit::Raised(kit::Blue, 44, 7);
  frame.gloss = 0;
  tabRow_ = &kit::Plate(*barContent_, "tabs", frame, {}).SetPosition(kPlaces.dock);
  // The row takes its size from its tabs, so LayoutTabs has to choose tab widths that fit the bar.
  // The last inset adds the frame's lip, which keeps the tabs clear of it.
  tabRow_->AddComponent<Stack>(StackLayout{.axis = Axis::Horizontal,
                                           .spacing = kDockGap,
                                           .padding = {kDockGap, kDockGap, kDockGap, kDockGap + frame.lip},
                                           .fitWidth = true,
                                           .fitHeight = true});
}

void HomePage::BuildClips() {
  // The clips below capture this lambda by copy, so their builders stay valid after BuildClips has
  // returned.
  const auto slideBarsIn = [this](Tween clip, Seconds delay) {
    clip.Insert(delay, kit::SlideIn(*topContent_, {0, kTopHeight}))
        .Insert(delay, kit::SlideIn(*barContent_, {0, -kBarHeight}));
  };
  AddClip(*this, "anim_show",
          [this](Tween clip) { clip.AppendCallback([this] { OnAnimChangeBg(); }).Append(kit::FadeIn(*this)); });
  AddClip(*this, "anim_hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
  // The same slide as in "main_back_page", but timed against the main page's intro: it begins 0.4
  // s before `kIntroTime` is up, instead of after 0.1 s.
  AddClip(
      *this, "play_show", [=](Tween clip) { slideBarsIn(clip, HomePageMain::kIntroTime - 0.4s); }, kIntroTrack);
  AddClip(
      *this, "main_back_page", [=](Tween clip) { slideBarsIn(clip, 0.1s); }, kIntroTrack);
  AddClip(
      *this, "play_mask", [this](Tween clip) { clip.Append(Tween::Tint(*shadow_, kWhite, 0.6s).From(kClear)); },
      kMaskTrack);
  AddClip(
      *this, "play_game",
      [this](Tween clip) {
        // Both bars leave together, the lower one travelling twice its height in 0.25 s. The
        // interval then holds the clip open for another 1.2 s, so its end comes well after the
        // bars have gone.
        clip.Append(kit::SlideOut(*topContent_, {0, kTopHeight}))
            .Join(Tween::Shift(*barContent_, {0, -2 * kBarHeight}, 0.25s).SetEase(Ease::InQuad))
            .AppendInterval(1.2s);
      },
      kLeaveTrack);
}

// Does nothing when the type already has a tab, which lets RemoveAndReplaceHomePage call it after
// relabelling the old one.
void HomePage::LoadSubBtn(HomePageType type) {
  if (FindTab(type)) return;
  auto& tab = tabRow_->Add<HomePageBtn>("tab");
  tab.SetPageType(type);
  tab.BtnCallBack.Add(this, [this](HomePageType tapped) { ChangePageShow(tapped, true); });
  homeButtons_.push_back(&tab);
}

void HomePage::LoadSubPage(HomePageType type) {
  if (GetHomePageItem(type)) return;
  // The holder keeps the place of a page that cannot be loaded, so that the others stay at their order.
  Node& holder = dragController_->Content().Add("content").SetSiblingIndex(GetOrder(type));
  auto* page = WzResTool::InstantiateSync<AHomePage>(GameDynamicRes::GetHomePagePath(type), holder);
  if (!page) return;
  // From here until OnPageShown, ChangePageShow refuses every change. A page that raises the first
  // signal must therefore raise the second as well, or the tabs stop working until the panel is
  // enabled again.
  page->OnPageStartShow.Add(this, [this](HomePageType) { showTweenFinished_ = false; });
  page->OnPageShown.Add(this, [this](HomePageType shown) { OnPageShown(shown); });
  page->AdjustPage();
  homePages_.push_back(page);
}

// Does nothing when `newPage` already has a place. With the order Shop, Main, Decoration,
// replacing Decoration by Collection rewrites index 2, relabels its tab, destroys the holder at 2
// and loads the new page there. Replacing Events, which has no place, appends Collection at index
// 3 with a tab of its own.
void HomePage::RemoveAndReplaceHomePage(HomePageType oldPage, HomePageType newPage, bool needLoad) {
  if (GetOrder(newPage) >= 0) return;
  const int order = GetOrder(oldPage);
  if (order >= 0) {
    showPageTypes_[order] = newPage;
  } else {
    showPageTypes_.push_back(newPage);
  }
  // Enough before Build has run, since Build loads whatever the list then holds.
  if (!needLoad) return;

  if (HomePageBtn* tab = FindTab(oldPage)) tab->SetPageType(newPage);
  LoadSubBtn(newPage);
  // The pointer leaves the list before its holder is destroyed, so that no later loop over
  // `homePages_` reaches a dead page.
  std::erase(homePages_, GetHomePageItem(oldPage));
  if (Node& pages = dragController_->Content(); order >= 0 && order < pages.ChildCount()) pages.Child(order).Destroy();
  LoadSubPage(newPage);
  dragController_->InitPageView(GetOrder(HomePageType::Main));
  LayoutTabs();
  // The old page is out of `homePages_` by now, so this only brings the new one in.
  if (currentShowPage_ == oldPage) ChangePageShow(newPage, false);
  dragController_->SnapToPage();
  ShowPages(/*onlyCurrent=*/true);
}

void HomePage::OnEnable() {
  PlayViewAnimatorShow();
  // The panel may have been closed while a page was coming in. Without this the gate would still
  // be shut and the change below refused.
  showTweenFinished_ = true;
  const bool first = hideShowPage_ == HomePageType::None;
  // Only the decoration page is returned to. A panel closed on Shop opens on Main again.
  ChangePageShow(hideShowPage_ == HomePageType::Decoration ? HomePageType::Decoration : HomePageType::Main, false);
  dragController_->SnapToPage();
  ShowPages(/*onlyCurrent=*/true);
  if (first) PlayClip(*this, "play_mask");
}

void HomePage::OnDisable() {
  if (AHomePage* page = GetHomePageItem(currentShowPage_)) page->TryHide(true, /*withoutTween=*/true);
  // Clearing the current page lets the next OnEnable show the same page again; ChangePageShow
  // would otherwise take it for already current and return.
  hideShowPage_ = std::exchange(currentShowPage_, HomePageType::None);
  effects_->FinishEffect();
  // Closing stops the panel's clips where they are.
  for (const char* clip : {"play_mask", "main_back_page"}) Get<Animator>()->Current(clip).Complete();
}

// The base call goes first: the bar hangs in the safe area, and LayoutTabs reads the bar's width.
void HomePage::AdjustSafeArea() {
  UIPanel::AdjustSafeArea();
  for (AHomePage* page : homePages_) page->AdjustPage();
  LayoutTabs();
}

// Shares the bar among the tabs, never beyond their full size. For a bar 750 wide and three tabs,
// (750 - 27) / 3 - 9 = 232. Three such tabs, two gaps and the dock's two side insets come to 732,
// which leaves one gap of 9 free at each end.
void HomePage::LayoutTabs() {
  const float count = static_cast<float>(showPageTypes_.size());
  const float share = (barContent_->Size().x - 3 * kDockGap) / count - kDockGap;
  for (HomePageBtn* tab : homeButtons_) tab->Sized(std::min(share, HomePageBtn::kSize.x), HomePageBtn::kSize.y);
}

bool HomePage::AcceptNativeBackTrigger() {
  if (IsCanClickUI() && BIsShown()) UI().ShowPanel<Quit>();
  return false;
}

int HomePage::GetOrder(HomePageType type) const {
  const auto found = std::ranges::find(showPageTypes_, type);
  return found == showPageTypes_.end() ? -1 : static_cast<int>(found - showPageTypes_.begin());
}

HomePageBtn* HomePage::FindTab(HomePageType type) const {
  const auto tab = std::ranges::find(homeButtons_, type, &HomePageBtn::PageType);
  return tab == homeButtons_.end() ? nullptr : *tab;
}

// Refuses the current page, a change during an entrance, and a type without a tab or a loaded
// page. Nothing has been altered at that point, so a refused call has no effect.
void HomePage::ChangePageShow(HomePageType type, bool btnCall) {
  if (type == currentShowPage_ || !showTweenFinished_ || !FindTab(type) || !GetHomePageItem(type)) return;
  // Set before any page is called, so that signals raised from TryShow already see the new page as
  // current.
  const HomePageType oldType = std::exchange(currentShowPage_, type);
  // Non-null only when the page being left is the main one. Its entrance, the shade's clip and the
  // home effects are then brought to their end, rather than running on behind another page.
  if (auto* main = GetHomePageItem<HomePageMain>(oldType)) {
    main->FinishShowTweenRightNow();
    Get<Animator>()->Current("play_mask").Complete();
    effects_->FinishEffect();
  }

  // True when the new page lies to the left: from Main at 1 to Shop at 0. On the first show the
  // old type is None, whose order is -1, so it is false.
  const bool left2Right = GetOrder(type) < GetOrder(oldType);
  for (AHomePage* page : homePages_) {
    if (page->PageType() == type) {
      page->TryShow(left2Right, /*withoutTween=*/false);
    } else if (page->PageType() == oldType) {
      page->TryHide(left2Right, /*withoutTween=*/false);
    } else {
      // Pages that take no part in the change are hidden at once, with no movement.
      page->TryHide(true, /*withoutTween=*/true);
    }
  }
  dragController_->PageTo(GetOrder(type), btnCall);
  RefreshButtonState();
}

// The change is refused when the main page is already current, and that is fine: the level is
// started either way, provided that the page is loaded.
void HomePage::EnterGame(Seconds delay) {
  ChangePageShow(HomePageType::Main, false);
  if (auto* main = GetHomePageItem<HomePageMain>(HomePageType::Main)) main->EnterGame(delay);
}

void HomePage::RefreshButtonState() {
  for (HomePageBtn* tab : homeButtons_) tab->SetSelectedState(tab->PageType() == currentShowPage_);
}

void HomePage::OnPageShown(HomePageType type) {
  // Opens the gate first, so that whatever the effects set off can already change the page.
  showTweenFinished_ = true;
  // On later visits the main page starts the effects itself, as it becomes active.
  if (auto* main = GetHomePageItem<HomePageMain>(type); main && !main->InitTweenFinished()) PlayHomeEffects();
}

void HomePage::PlayHomeEffects() {
  effects_->PlayEffect([] {
    // The level's results are reset before the event is sent, so its listeners find them cleared.
    GamePlayHelp::ResetRewardsAndLevelGroupState();
    EventCenter::Send(EventKeys::EventTryShowHomeMainPop);
  });
}

// Tells the main page how far the pager is from it, whichever the direction. With a page delta of
// 750 and Main at order 1, position 600 gives 150, and 750 gives 0.
void HomePage::OnPageValueChange(float position) {
  ShowPages(/*onlyCurrent=*/false);
  if (auto* main = GetHomePageItem<HomePageMain>(HomePageType::Main)) {
    main->ControlEffectFade(std::abs(position - dragController_->PageDelta() * GetOrder(HomePageType::Main)));
  }
}

// Changes visibility only and leaves the pages' active state alone.
void HomePage::ShowPages(bool onlyCurrent) {
  for (AHomePage* page : homePages_) page->SetVisible(!onlyCurrent || page->PageType() == currentShowPage_);
}

void HomePage::PlayMainBackTween() {
  SetAlpha(0);
  PlayClip(*this, "main_back_page");
}

void HomePage::OnAnimChangeBg() { BackGroundManager::Instance().ShowBgAnim(); }
