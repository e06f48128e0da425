#pragma once

#include "services/sdk/BillingSdk.h"
#include "standins/StandInSheet.h"

/// The test store's sheet, which asks whether to buy.
class PaymentSheet : public StandInSheet {
 public:
  PaymentSheet(StoreProduct product, std::function<void(bool paid)> onAnswer)
      : StandInSheet(-560, std::move(onAnswer)), product_(std::move(product)) {}

 protected:
  void BuildSheet(Node& sheet) override;

 private:
  StoreProduct product_;
};
