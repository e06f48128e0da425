#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

/// The pill above the wheel that shows the word being traced, and what became of it.
class SpeltDisplay : public Node {
 public:
  void SetBgColor(Color color);
  /// Cuts short whatever the word before was still doing.
  void UpdateWordText(const std::string& word);
  void RemoveAllLetters() { UpdateWordText(""); }
  int WordLen() const;

  /// The word had been found before. This and the next clear the display when they end.
  void PlayKeyWordCompletedAction();
  void PlayKeyWordWrongAction();
  /// A new answer: its letters have left for the grid, and the pill melts away.
  void OnSpeltKeyWordComplete();

 private:
  void Build() override;
  void OnEnable() override { RemoveAllLetters(); }
  void OnAnimSpeltHaveEnd() { RemoveAllLetters(); }
  void OnAnimSpeltWrongEnd() { RemoveAllLetters(); }

  /// The display itself stays still, since the grid is measured from it.
  Node *pill_ = nullptr, *bg_ = nullptr;
  Label* text_ = nullptr;
};
