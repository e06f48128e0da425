#pragma once

#include "engine/scene/Node.h"
#include "services/sdk/BillingSdk.h"

/// The test store's sheet, which slides up over the game and asks whether to buy. It removes itself once answered.
class PaymentSheet : public Node {
 public:
  PaymentSheet(StoreProduct product, std::function<void(bool paid)> onAnswer)
      : product_(std::move(product)), onAnswer_(std::move(onAnswer)) {}

  bool IsAnswered() const { return !onAnswer_; }

 protected:
  void Build() override;

 private:
  void Answer(bool paid);

  StoreProduct product_;
  std::function<void(bool)> onAnswer_;
  Node *veil_ = nullptr, *sheet_ = nullptr;
};
