#pragma once

#include "home/pager/AHomePage.h"
#include "ui/panel/UIPanel.h"

class HomeEffectManager;
class HomePageBtn;
class PageDragController;

/// The screen between levels: a row of pages, with the counters above them and a tab for each below.
///
/// Its clips, for the main page to play: "play_show" (the intro) and "play_game" (leaving for a level).
class HomePage : public UIPanel {
 public:
  /// What the top area and the bottom bar cover of a page.
  static constexpr float kTopHeight = 120, kBarHeight = 156;
  /// How far above the page's bottom a list's content ends, so that the open tab's icon, which rises above the dock,
  /// lies over no row of it.
  static constexpr float kListBottom = kBarHeight + 20;

  HomePageType CurrentShowPage() const { return currentShowPage_; }
  /// Makes a page current; `btnCall` says that its tab was tapped. Refused while a page is still coming in, and for a
  /// page that is not loaded.
  void ChangePageShow(HomePageType type, bool btnCall);
  /// Makes the main page current and has it start the next level after `delay`: the way from a pop-up into a level.
  void EnterGame(Seconds delay);
  /// Null when that page is not loaded.
  template <class T = AHomePage>
  T* GetHomePageItem(HomePageType type) const {
    const auto page = std::ranges::find(homePages_, type, &AHomePage::PageType);
    return page == homePages_.end() ? nullptr : dynamic_cast<T*>(*page);
  }
  /// The page's place from the left; -1 when it has none.
  int GetOrder(HomePageType type) const;
  /// Puts `newPage` in the place of `oldPage`, or at the end. Without `needLoad` only the order changes.
  void RemoveAndReplaceHomePage(HomePageType oldPage, HomePageType newPage, bool needLoad);
  void RefreshButtonState();

  /// Shows what the last level brought, and then lets the pop-ups come.
  void PlayHomeEffects();
  /// The entrance after the player has left a level.
  void PlayMainBackTween();

  Node& TopContent() const { return *topContent_; }
  Node& BarContent() const { return *barContent_; }
  /// The shade behind the top area, which belongs to the main page's picture.
  Node& Shadow() const { return *shadow_; }
  PageDragController& DragController() const { return *dragController_; }

  bool AcceptNativeBackTrigger() override;
  bool ForbidBanner() const override { return true; }
  bool IsBaseUI() const override { return true; }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void DoHideTween(PanelTween) override { PlayViewAnimatorHide(); }
  void OnAnimUIViewShowStart() override { DisableUIClick(); }
  Seconds ViewShowAutoAnimDelayTime() const override { return 0s; }
  Node& GetAdjustTarget() override { return *safeArea_; }
  void AdjustSafeArea() override;

 private:
  void BuildPager();
  void BuildTopArea();
  void BuildBottomBar();
  void BuildClips();
  void LoadSubBtn(HomePageType type);
  void LoadSubPage(HomePageType type);
  void LayoutTabs();
  HomePageBtn* FindTab(HomePageType type) const;
  void OnPageShown(HomePageType type);
  void OnPageValueChange(float position);
  void ShowPages(bool onlyCurrent);
  void OnAnimChangeBg();

  PageDragController* dragController_ = nullptr;
  HomeEffectManager* effects_ = nullptr;
  Node *safeArea_ = nullptr, *topContent_ = nullptr, *barContent_ = nullptr, *tabRow_ = nullptr, *shadow_ = nullptr;
  std::vector<AHomePage*> homePages_;
  std::vector<HomePageBtn*> homeButtons_;
  std::vector<HomePageType> showPageTypes_{HomePageType::Shop, HomePageType::Main, HomePageType::Decoration};
  HomePageType currentShowPage_ = HomePageType::None;
  /// The page that was current when the panel last went.
  HomePageType hideShowPage_ = HomePageType::None;
  bool showTweenFinished_ = true;
};
