#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

template <class Enum>
using EnumName = std::pair<Enum, std::string_view>;

/// An enum that is stored or sent by name has one table, declared beside it:
///
///     enum class Side { Left, Right };
///     constexpr auto NamesOf(Side) { return std::to_array<EnumName<Side>>({{Side::Left, "left"}, {Side::Right,
///     "right"}}); }
template <class Enum>
concept NamedEnum = requires(Enum value) {
  NamesOf(value);
};

/// The value's name; empty for a value that the table lacks.
template <NamedEnum Enum>
constexpr std::string_view NameOf(Enum value) {
  for (const auto& [candidate, name] : NamesOf(value)) {
    if (candidate == value) return name;
  }
  return {};
}

template <NamedEnum Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view text) {
  for (const auto& [value, name] : NamesOf(Enum{})) {
    if (name == text) return value;
  }
  return std::nullopt;
}

}  // namespace platform
