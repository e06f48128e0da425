#pragma once

#include "ui/kit/Parts.h"

class GiftBox;

/// The bar on the level-complete panel, which counts the level just won towards its postcard. When that fills it, the
/// gift box at its end flies off to be opened.
class GameWinFootPrintProgress : public Node {
 public:
  static constexpr Vec2 kSize{500, 110};

  /// Shows the value from before the level and counts up by one; at the end of a level group, up to the card, whose
  /// box then flies off. False when the level group has ended but there is no card to collect, so the panel must
  /// offer another way on.
  bool DoProgressTween(bool isLevelGroup);

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override { counting_.Kill(); }
  void OpenBoxFlight();

  Node* panel_ = nullptr;
  kit::Bar* progress_ = nullptr;
  GiftBox* showBox_ = nullptr;
  Tween counting_;
};
