#pragma once

#include "level/wheel/LetterContainerBase.h"

/// The wheel of normal levels, where words also earn praise, lucky coins and the offer of a letter for an ad.
class UISpeltContainerNormal : public LetterContainerBase {
 public:
  using LetterContainerBase::LetterContainerBase;

  Color ModeColor() const override;

 private:
  LetterSpeltBase& SpawnLetter() override;
  void OnMouseButtonUp() override;
  void OnLetterSpeltFinished(SpeltCheckResult result) override;
  void SpeltWrongWordEnd() override;
  void OnTriggerLuckyLetter() override;
  void OnMoveAniComplete(const std::string& word) override;
  void OnSpeltExtraWord(const std::string& word) override;
  void OnUseShuffleComplete() override;
};
