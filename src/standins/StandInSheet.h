#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// A stand-in's sheet, which slides up from the bottom over a dimmed game and waits for a yes or a no. It removes
/// itself once answered; the back key answers no. A subclass fills the sheet and answers from its buttons.
class StandInSheet : public Node {
 public:
  bool IsAnswered() const { return !onAnswer_; }

 protected:
  StandInSheet(float offScreenY, std::function<void(bool)> onAnswer)
      : offScreenY_(offScreenY), onAnswer_(std::move(onAnswer)) {}

  void Build() final;
  /// Adds the sheet's contents; the sheet stacks them from the top.
  virtual void BuildSheet(Node& sheet) = 0;
  void Answer(bool yes);

 private:
  float offScreenY_;
  std::function<void(bool)> onAnswer_;
  Node *veil_ = nullptr, *sheet_ = nullptr;
};
