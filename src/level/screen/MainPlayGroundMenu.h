#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class ButtonWatchAD;
class ShopBtnGroup;
namespace kit {
class Badge;
}

/// The bar across the top of a level screen. It also looks after the buttons beside the wheel that every mode has.
class MainPlayGroundMenu : public Node {
 public:
  static constexpr float kHeight = 110;
  /// Where its buttons line up, from its middle.
  static constexpr float kLineY = -3;

  MainPlayGroundMenu(Node& extraWordsBtn, Node& watchAdPlace)
      : extraWordsBtn_(extraWordsBtn), watchAdPlace_(watchAdPlace) {}

  /// Once, with the name of the screen's class, which decides how its counters behave.
  void InitUI(const std::string& panelName);
  void ShowAnim();
  void HideAnim();
  /// Shows how many bonus words the level has given.
  void UpdateBonusNum();
  void TryShowWatchBtn();
  ShopBtnGroup& GetShopBtnGroup() const { return *shopBtnGroup_; }

 private:
  void Build() override;
  void OnEnable() override;
  void RefreshExtraWordsBtnActive();

  Node &extraWordsBtn_, &watchAdPlace_;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  ButtonWatchAD* rewardBtn_ = nullptr;
  kit::Badge* bonusLabel_ = nullptr;
};
