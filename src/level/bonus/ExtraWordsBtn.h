#pragma once

#include "ui/kit/Buttons.h"

class EasingProgress;

/// The star beside the wheel that bonus words fly into. A ring around it fills toward the next coins, and it breathes
/// while there are some to collect.
class ExtraWordsBtn : public kit::Tappable {
 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override { LayerDown(); }

  void RefreshProgress(bool force);
  void ShowRepeatTip(const std::string& word);
  void OnLetterFlyLastArrive();
  void ShowGuide();
  void OnBtn();
  /// Keeps the star in sight above the guide and the pop-up.
  void LayerUp();
  void LayerDown();

  Node *content_ = nullptr, *repeatTip_ = nullptr, *getEffect_ = nullptr;
  EasingProgress* progressBar_ = nullptr;
  Label* repeatText_ = nullptr;
};
