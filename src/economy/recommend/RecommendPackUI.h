#pragma once

#include "economy/shop/IapPackPops.h"

/// Offers the pack that `RecommendPackManager` has chosen. Any purchase closes it.
class RecommendPackUI : public IapPackPop {
 protected:
  void OnOpen(const PanelData&) override;
  void OnCloseClick() override { Close(); }
};
