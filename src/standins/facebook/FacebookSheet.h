#pragma once

#include "standins/StandInSheet.h"

/// The test sign-in's sheet, which offers the test account.
class FacebookSheet : public StandInSheet {
 public:
  FacebookSheet(std::string accountName, std::function<void(bool signedIn)> onAnswer)
      : StandInSheet(-620, std::move(onAnswer)), accountName_(std::move(accountName)) {}

 protected:
  void BuildSheet(Node& sheet) override;

 private:
  std::string accountName_;
};
