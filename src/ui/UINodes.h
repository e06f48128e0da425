#pragma once

#include "core/Singleton.h"
#include "engine/widgets/Shape.h"

/// The common roots of template addresses.
namespace AddressLoadPathDef {
inline constexpr std::string_view PopupPrefabPath = "UIPrefab/Popup/";
inline constexpr std::string_view ViewPrefabPath = "UIPrefab/View/";
inline constexpr std::string_view CGManagerPath = "CommonPrefab/CGManager";
inline constexpr std::string_view UIElementsPath = "UIPrefab/Elements/";
inline constexpr std::string_view UIElementsCoinBankPath = "UIPrefab/Elements/CoinBank/";
inline constexpr std::string_view UIElementsFootPrintGridViewPath = "UIPrefab/Elements/FootPrint/FootPrintGridView";
}  // namespace AddressLoadPathDef

/// The roots of the overlays that are no panels. Each is an empty placeholder until its template has been built, a
/// frame after the first use, and stays one when there is no such template.
class UINodes : public Singleton<UINodes> {
 public:
  UINodes();

  /// A `UIMask`, inactive at first.
  Node& ViewMaskRoot() const { return *viewMaskRoot_; }
  Node& RewardFlyRoot() const { return *rewardFlyRoot_; }
  Node& CoinFlyRoot() const { return *coinFlyRoot_; }
  Node& GuideToolRoot() const { return *guideToolRoot_; }
  Node& LoadingAdRoot() const { return *loadingAdRoot_; }
  Node& GmListenerRoot() const { return *gmListenerRoot_; }

 private:
  void Fill(Node*& root, std::string address, bool active);

  Node *viewMaskRoot_, *rewardFlyRoot_, *coinFlyRoot_, *guideToolRoot_, *loadingAdRoot_, *gmListenerRoot_;
};

/// A veil over the screen with one round hole, through which taps pass.
class UIMask : public CutoutLayer {
 public:
  /// The hole, to be moved and sized.
  Node& Unmask() const { return *unmask_; }
  /// The shape that fills it.
  Shape& UnmaskChild() const { return *unmaskChild_; }

 protected:
  void Build() override;

 private:
  Node* unmask_ = nullptr;
  Shape* unmaskChild_ = nullptr;
};
