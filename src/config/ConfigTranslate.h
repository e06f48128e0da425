#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

/// The texts that players read, by id (assets/texts). Main thread only.
class ConfigTranslate {
 public:
  /// The text in `language`, or in the current one, with "{0}", "{1}"... filled in; English stands in where a language
  /// has none. A counted word takes the plural form of its number in that language (`platform::Plurals`). An unknown
  /// id is a logged error and comes back as it is.
  static std::string GetConfigTranslateById(std::string_view translateId,
                                            const std::vector<std::string>& arguments = {},
                                            std::string_view language = {});
};

/// The text in the current language: `Tr("level_title", 12)`.
std::string Tr(std::string_view translateId, const auto&... arguments) {
  return ConfigTranslate::GetConfigTranslateById(translateId,
                                                 std::vector<std::string>{platform::Text::ToString(arguments)...});
}
