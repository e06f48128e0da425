#pragma once

#include <string_view>

#include "config/topics/QvConfigManager.h"

/// Names the screens that a contrast test swaps.
struct ContrastTestManager {
  static std::string_view GetHomePanelName() { return "HomePage"; }
  static std::string_view GetShopName() { return QvConfigManager::Instance().GetHomePageStyle() ? "ShopV1" : "Shop"; }
};
