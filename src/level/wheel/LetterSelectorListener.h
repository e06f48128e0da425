#pragma once

#include "level/wheel/LetterSelector.h"

/// Stands between the wheel and its `LetterSelector`: sizes the disc, lets allowed presses through, and passes the
/// selector's decisions on. Points are in the wheel's frame.
class LetterSelectorListener : private LetterSelector::ISelectListener {
 public:
  void Init(int letterCount, Vec2 center, const std::function<void(LetterSelectorArgs&)>& modifier = {});
  const LetterSelector& Selector() const { return selector_; }

  void OnPress(Vec2 point);
  void OnDrag(Vec2 point);
  void OnRelease();

  /// Asked at each press.
  std::function<bool()> IsSelectorEnable;
  Signal<int> OnLetterSelected, OnLetterUnSelected;
  Signal<> OnLetterSelectedEnd;

 private:
  void OnSelectedLetter(int slot) override;
  void OnUnSelectedLetter(int slot) override;
  void OnSelectedEnd() override;

  LetterSelector selector_{*this};
  bool selectorEnable_ = false;
};
