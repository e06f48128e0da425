#pragma once

#include "ui/kit/Buttons.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

/// The piggy bank on the level-complete screen: it counts in the coins that the level just added, marks a full bank,
/// carries the first and the full bank's guides, and opens the coin-bank panel.
class PiggyBankBtn : public Node {
 public:
  /// Shown only while the coin bank is, wearing the current bank level.
  void UpdatePiggyBankBtn();
  /// Enters, counts the coins in, and then calls `done`; at once while the bank is not shown.
  void OnShowPiggyBank(Action done);
  /// A guide is due and next has not been tapped.
  bool CanShowGuide();
  /// Points at the button and its count, and records the due guides as shown.
  void ShowGuide();
  void SetBtnClickState(bool interactable);
  void SetPanelNextClicked(bool clicked) { isPanelNextClicked_ = clicked; }
  /// Stands at `defaultVec` from its anchor, or at `vec`, raised.
  void SetBtnPos(bool isDefault) { SetPosition(isDefault ? defaultVec : vec); }
  /// Its entrance is the "OnEnter" clip of `OnShowPiggyBank`; there is nothing else to play.
  void PlayEnterAnimation() {}

  static constexpr Vec2 vec{30, 38}, defaultVec{30, 0};

  kit::Tappable& Btn() const { return *btn_; }

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();
  void OnEnterEnd();
  void OnCollectEnd();
  void SetCoins(int coins);
  /// The bank became full at this level.
  static bool JustFilled();

  kit::Tappable* btn_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Label *textCoins_ = nullptr, *textFull_ = nullptr;
  Node *textBg_ = nullptr, *goFull_ = nullptr, *goFx_ = nullptr, *goEffectFull_ = nullptr;
  Action onPiggyBankShowComplete_;
  Tween counting_;
  bool coinsAdded_ = false;
  int startCount_ = 0;
  bool isFirstGuide_ = false, isFullGuide_ = false, isPanelNextClicked_ = false;
};
