#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// The compass that unfolds in the middle of the wheel and swings its needle round to a letter.
class LetterContainerCompass : public Node {
 public:
  /// Takes the dark look on a light disc, and the light one on a dark disc.
  void InitBgColor(bool onLightDisc);
  /// `degrees` are anticlockwise from the x axis. `onPointed` runs as the needle comes to rest.
  void Show(float degrees, Action onPointed);
  void Hide();

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimCompassShow();

  Node *root_ = nullptr, *needle_ = nullptr;
  /// The rings and the marks between them.
  std::vector<Node*> circles_;
  float compassAngle_ = 0;
  Action onPointed_;
};
