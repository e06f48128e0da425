#pragma once

#include "ui/panel/TiledBgUI.h"

namespace kit {
class TextButton;
}

/// Asks for a rating, once, and leads to the store's page for the top one only.
class RateUs : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void SetRating(int stars);
  void OnRateClick();

  /// The golden face of each star.
  std::vector<Node*> stars_;
  kit::TextButton* rateButton_ = nullptr;
  int rating_ = 0;
};
