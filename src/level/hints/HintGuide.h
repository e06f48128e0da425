#pragma once

#include "config/HintBtnType.h"
#include "core/Prelude.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

class BasePlayGround;
class ButtonHint;

/// Introduces a hint on the level that unlocks it: dims the screen, says what the hint does and points at a copy of its
/// button. It gives the player the first ones free. From being made active until `ShowAnim` it only swallows taps.
class HintGuide : public Node {
 public:
  explicit HintGuide(BasePlayGround& playGround) : playGround_(playGround) {}

  /// Sets the guide up over the screen's own button, unlocks the hint and makes the opening grants.
  void UpdateUI(HINT_BTN_TYPE type, ButtonHint& originButton);
  void ShowAnim();
  /// Works once after each `UpdateUI`. The hint is then used at once or, by the remote switch, one is granted.
  void CloseGuide();

 private:
  void Build() override;
  void OnDisable() override;
  void BuildCard();

  void PointAt(Vec2 world);
  void TrySetHintGuidText();
  void Grant(int count) const;
  /// The new player's first coins, shown on the card and flown into the level's counter as the guide closes.
  void ShowFirstCoins(int coins);
  void FlyFirstCoins();
  void OnHidden();

  BasePlayGround& playGround_;
  ButtonHint *originButtonHint_ = nullptr, *currentButtonHint_ = nullptr;
  Node *arrow_ = nullptr, *spotlight_ = nullptr, *card_ = nullptr, *firstCoins_ = nullptr;
  Image* picture_ = nullptr;
  Label *title_ = nullptr, *hintText_ = nullptr, *firstCoinsCount_ = nullptr;
  HINT_BTN_TYPE hintBtnType_ = HINT_BTN_TYPE::NONE;
  bool canClick_ = false;
  int firstCoinsGranted_ = 0;
};
