#pragma once

#include "config/HintBtnType.h"
#include "config/tables/Hint.h"
#include "core/EventCenter.h"
#include "engine/Timer.h"
#include "ui/kit/Buttons.h"

using HintBtnEvent = std::function<void(HINT_BTN_TYPE)>;

/// One hint's button: its icon, and how many are owned or else what one costs. It follows the bag by itself, and
/// wriggles when the game thinks that the player is stuck.
class ButtonHint : public kit::Tappable {
 public:
  ButtonHint();

  HINT_BTN_TYPE HintType() const { return hintType_; }
  /// Without an event the tap stays as it was. The event plays the tap's sound.
  void UpdateHintButton(HINT_BTN_TYPE type, HintBtnEvent onTap = {});
  /// Does nothing while the button is inactive.
  void UpdateHintShow();
  /// Hides the count and the price.
  void OnlyShowIcon();
  /// A button that a guide is showing does not look locked.
  void MarkGuiding(bool guiding) { isGuiding_ = guiding; }
  /// The settings' price; 0 for a hint that coins do not buy.
  int HintCost(bool withoutRatio = false) const;

  /// The swell and burst for something that has flown in.
  void ShowCollectEffect();
  void ShowHintSale();
  /// Counts the price down to the sale's.
  void ShowHintCostRatioAnim();
  /// Counts up through hints that are already in the bag. Taps are ignored meanwhile.
  void DoPurchaseSuccessTween(const Hint& bought);
  void StopAllTipTween();

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void BuildPrice();
  void AddClips();

  void OnTap();
  void OnItemNumChange(const EventObj& event);
  void TryTipUseButton(const EventObj& event);
  void TryCancelTipUseButton(const EventObj& event);

  bool IsSoldForCoins() const;
  void ShowPrice();
  void StepPriceDown(float shown, float step, int stepsLeft);
  void CountUp(int value, int end);

  HINT_BTN_TYPE hintType_ = HINT_BTN_TYPE::NONE;
  HintBtnEvent onTap_;

  /// Carries the icon and its glow.
  Node* iconRoot_ = nullptr;
  Image *hintImage_ = nullptr, *hintGrowImage_ = nullptr;
  Node *coinObject_ = nullptr, *coinAddObject_ = nullptr, *priceTag_ = nullptr;
  Label* costText_ = nullptr;
  kit::Badge *countObject_ = nullptr, *saleObject_ = nullptr;

  /// The first look has been settled, so a sale's badge may stay.
  bool inited_ = false;
  bool isGuiding_ = false, hintNumTweening_ = false;
  Timer afterShakeTimer_, priceTimer_;
};
