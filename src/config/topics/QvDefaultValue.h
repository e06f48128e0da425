#pragma once

#include <string_view>

#include "config/GameSettingManager.h"

/// Where the settings document keeps the fall-backs of topics.
struct QvDefaultValuePath {
  static constexpr std::string_view ButterFlyOpenLevel = "butterfly.startlevel";
  static constexpr std::string_view ButterFlyShowIntervalLevel = "butterfly.show_interval_level";
  static constexpr std::string_view ButterFlyShowType = "butterfly.show_sequence";
  static constexpr std::string_view ButterFlyGiftTimeExchange = "butterfly.time_for_1_hardcurrency";
  static constexpr std::string_view CollectionExperience = "collectionExperience";
};

/// What a topic's getter answers when the topic gives nothing usable.
struct QvDefaultValue {
  /// A zero value when the settings have nothing of that type there.
  template <class T>
  static T Get(std::string_view path) {
    return GameSettingManager::Instance().GetValueByPath<T>(path);
  }
};
