#pragma once

#include "home/HomePageType.h"
#include "ui/kit/Buttons.h"

/// One tab of the home screen's bottom bar.
class HomePageBtn : public kit::Tappable {
 public:
  /// With many tabs the bar makes them narrower.
  static constexpr Vec2 kSize{220, 108};

  HomePageBtn();

  HomePageType PageType() const { return pageType_; }
  /// Takes that page's name, icons, label and red dot; a type without a look hides the tab.
  void SetPageType(HomePageType type);
  void SetSelectedState(bool selected);

  Signal<HomePageType> BtnCallBack;

 protected:
  void Build() override;

 private:
  void UpdateButtonState();
  void BindNotice();
  void LogES() const;

  HomePageType pageType_ = HomePageType::None;
  /// Empty until it is first set.
  std::optional<bool> selected_;
  Image* icon_ = nullptr;
  Label* label_ = nullptr;
};
