#pragma once

#include <map>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class BasePlayGround;
class GuideGirl;
class GuideHand;
class GuideVeil;
class UILetterGridBase;
namespace engine {
class Button;
}

/// The paper plane's cell picker: darkens the level but for the cells on offer. A tap on one has the cell send
/// `EventOnUseHint4`, which also ends the pick. It starts out hidden.
class Hint4UsePanel : public Node {
 public:
  explicit Hint4UsePanel(BasePlayGround& playGround) : playGround_(playGround) {}

  /// Offers the cells, or ends the pick that is showing. `targetTrans` is the hint's button.
  void OnHintUse(Node& targetTrans, const std::vector<UILetterGridBase*>& letters);
  /// For the first use: chooses a cell, puts the hand on it and allows nothing else.
  void GuideUseLetterGrid();
  /// Shows a button through the veil.
  void MarkHintButton(Node& buttonImage);
  bool IsPicking() const { return IsActive(); }
  void EndPick() { SetActive(false); }

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateLayout() override;
  void Offer(UILetterGridBase& cell);
  Button& TakeButton();
  void OnPick(UILetterGridBase& cell);
  void OnCloseClick();

  BasePlayGround& playGround_;
  GuideVeil* veil_ = nullptr;
  GuideGirl* tipText_ = nullptr;
  GuideHand* guideEffect_ = nullptr;
  Node *buttonContainer_ = nullptr, *btnClose_ = nullptr;
  Button* hintButton4_ = nullptr;
  std::map<int, Button*> buttonMap_;
  std::vector<Button*> pools_;
  std::optional<int> curGuidingLetter_;
};
