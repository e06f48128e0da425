#pragma once

#include <array>

#include "core/Prelude.h"
#include "engine/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class GuideVeil;
class LetterContainerBase;
class SpeltDisplay;
class WordDataBase;

/// The values of `DGuide::Progress`.
enum TutorialSteps {
  Step0PreapareCat = 0,
  Step1ActSpelt = 1,
  Step2PreapareAct = 2,
  Step3ActSpelt = 3,
  TutorialEndFlag = 999
};

/// A tutorial view for a wheel of three letters that goes by the stored progress. The level screens use
/// `TutorialManager` instead.
class Tutorial : public Node {
 public:
  void PrepareData(LetterContainerBase& container, SpeltDisplay& display);
  /// Shows the cells of that word through the veil, and no others. Null shows none.
  void UnmaskLetterGrids(const WordDataBase* word);
  /// Shows the wheel's disc, and with it the letters and the trace.
  void UnmaskSpeltRoundBg(LetterContainerBase& container);

 private:
  void Build() override;
  void LateUpdate() override;
  void OnDisable() override;
  void PlayHandAnimation();
  void StopHandAnimation();

  GuideVeil* veil_ = nullptr;
  Node *guideHand_ = nullptr, *connectGuideLineRoot_ = nullptr;
  std::array<Node*, 2> connectGuideLines_{};
  Weak<LetterContainerBase> container_;
  Weak<SpeltDisplay> speltDisplay_;
  /// Owns the delay and the two loops of the hand.
  Owner handAnimation_;
  bool handAnimShowed_ = false;
};
