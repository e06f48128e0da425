#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "home/HomePageType.h"
#include "platform/Signal.h"

class HomePage;

/// Base of the pages of the home screen. A page is a template, registered under `GameDynamicRes::GetHomePagePath`.
/// It stays active while another page is current, so what belongs to its turn goes into the page hooks.
///
/// A page with the clips "S2H_L" and "S2H_R" plays them as it goes to that side, and backwards as it comes.
class AHomePage : public Node {
 public:
  explicit AHomePage(HomePageType pageType) : pageType_(pageType) { Stretch(); }

  HomePageType PageType() const { return pageType_; }

  /// `left2Right` says that the page that comes lies left of the one that goes.
  void TryShow(bool left2Right, bool withoutTween);
  void TryHide(bool left2Right, bool withoutTween);
  void SetTouchEnable(bool enable) { SetBlocksInput(enable); }
  void SetVisible(bool visible) { SetAlpha(visible ? 1 : 0); }
  bool IsVisible() const { return IsActive() && Alpha() > 0; }
  /// Keeps the device's safe area clear. Runs whenever the home screen is laid out.
  virtual void AdjustPage();

  Signal<HomePageType> OnPageStartShow, OnPageShown, OnHomePageStartHide, OnPageHidden;

 protected:
  /// Available from `Build` on.
  HomePage& Home();

  virtual void OnPageWillShow() { SetTouchEnable(true); }
  /// An override must raise `OnPageStartShow` and `OnPageShown`; pages cannot be changed between the two.
  virtual void OnPageDoShowTween(bool left2Right, bool withoutTween);
  virtual void OnPageWillHide() { SetTouchEnable(false); }
  virtual void OnPageDoHideTween(bool left2Right, bool withoutTween);

 private:
  HomePageType pageType_;
};
