#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// The test sign-in's sheet, which slides up over the game and offers the test account. It removes itself once
/// answered; the back key cancels it.
class FacebookSheet : public Node {
 public:
  FacebookSheet(std::string accountName, std::function<void(bool signedIn)> onAnswer)
      : accountName_(std::move(accountName)), onAnswer_(std::move(onAnswer)) {}

  bool IsAnswered() const { return !onAnswer_; }

 protected:
  void Build() override;

 private:
  void Answer(bool signedIn);

  std::string accountName_;
  std::function<void(bool)> onAnswer_;
  Node *veil_ = nullptr, *sheet_ = nullptr;
};
