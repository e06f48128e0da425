#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class UIFlyLetterGrid;
class UILetterGridBase;

/// Flies a word's letters from the spelt display, where this node lies: an answer's into the grid, a bonus word's to
/// the extra-words button. Flights may overlap, and all end with the screen's visit.
class MoveDisplay : public Node {
 public:
  struct ExtraWordCallbacks {
    std::function<void(const std::string& letter)> onArrive;
    Action onFirstArrive, onLastArrive;
  };

  explicit MoveDisplay(Node& extraWords) : extraWords_(extraWords) {}

  /// The letters land in word order, each showing its cell; `onLanded` runs with the last.
  void PlayMoveAnimV1(const std::vector<UILetterGridBase*>& cells, Color color, Action onLanded);
  void PlayExtraWordsMoveAnim(const std::string& word, Color color, const ExtraWordCallbacks& callbacks);

  /// Shows a cell as solved.
  static void OnLetterShow(int letterId);
  /// The same for every cell of the complete words through it.
  static void OnLastLetterShow(int letterId);

 private:
  void OnDisable() override;
  /// A flying letter at its place in the row of `count`.
  UIFlyLetterGrid& GetFlyItem(const std::string& letter, Color color, int index, int count);
  void DoFlyAni(UIFlyLetterGrid& letter, UILetterGridBase& cell, int index, int count, Action onLanded);

  Node& extraWords_;
};
