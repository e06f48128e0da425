/*
 * Evaluates mode objects by looking up the mode's name in a table of functions, each of which
 * turns "param" and an optional argument into one of four result types. The functions report bad
 * input by throwing; Evaluate turns that into an empty result, and Serialize hands the value on
 * only if it has the type asked for.
 */
#include "config/topics/QvModeSerializer.h"

#include <variant>

#include "config/topics/TopicJson.h"
#include "platform/Random.h"

namespace {

using ModeResult = std::variant<int, float, std::string, std::vector<int>>;

// A serializer throws when "param" is malformed or its argument is missing.

template <class T>
ModeResult SimpleModeSerializer(const Json& param, std::optional<float>) {
  return ConvertJson<T>(param);
}

// With "param" [2, 5] and t = 3 this gives 2 * 3 + 5 = 11. `at` and `value` are used because they
// throw on a missing factor or argument.
ModeResult LinearEquationSerializer(const Json& param, std::optional<float> t) {
  const auto factors = ConvertJson<std::vector<float>>(param);
  return factors.at(0) * t.value() + factors.at(1);
}

// With "param" [[0.5], [1, 3]] and n = 10 the bounds are 6 and 8, and Range is called with 6 and
// 9. The result is a float, so it must be asked for as one.
ModeResult RandomLinearEquationSerializer(const Json& param, std::optional<float> n) {
  const auto factors = ConvertJson<std::vector<std::vector<float>>>(param);
  const auto bound = [&](std::size_t which) {
    // Rounds before converting, so 6.6 counts as 7 and is not cut to 6.
    return TruncateToInt(Text::RoundHalfAway(factors.at(0).at(0) * n.value() + factors.at(1).at(which)));
  };
  return static_cast<float>(Random::Range(bound(0), bound(1) + 1));
}

struct Mode {
  std::string_view name;
  ModeResult (*serializer)(const Json& param, std::optional<float> argument);
};

constexpr Mode kModes[] = {
    {QvModeSerializer::fixedMode, SimpleModeSerializer<int>},
    {QvModeSerializer::fixedFloatMode, SimpleModeSerializer<float>},
    {QvModeSerializer::fixedStringMode, SimpleModeSerializer<std::string>},
    {QvModeSerializer::sequenceMode, SimpleModeSerializer<std::vector<int>>},
    {QvModeSerializer::linearEquationMode, LinearEquationSerializer},
    {QvModeSerializer::linearEquationRandomMode, RandomLinearEquationSerializer},
};

std::optional<ModeResult> Evaluate(const Json& modeObject, std::optional<float> argument) {
  if (!modeObject.is_object()) return std::nullopt;
  const auto name = JsonMember<std::string>(modeObject, "mode");
  if (!name) {
    Logging::Error("A mode object names no mode: {}", JsonText(modeObject));
    return std::nullopt;
  }
  const Mode* mode = std::ranges::find(kModes, *name, &Mode::name);
  if (mode == std::end(kModes)) {
    Logging::Error("{} 未找到对应的解析类", *name);
    return std::nullopt;
  }
  try {
    // `at` throws when "param" is missing, so that case ends in the same empty result as a
    // malformed one.
    return mode->serializer(modeObject.at("param"), argument);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

template <class T>
std::optional<T> QvModeSerializer::Serialize(const Json& modeObject, std::optional<float> argument) {
  const auto result = Evaluate(modeObject, argument);
  // The type must match exactly: a "fixed" mode holds an int and gives nothing when a float is
  // asked for.
  if (!result || !std::holds_alternative<T>(*result)) return std::nullopt;
  return std::get<T>(*result);
}

// The template's body is in this source file, so each result type needs its instantiation here; a
// new one must also join ModeResult.
template std::optional<int> QvModeSerializer::Serialize(const Json&, std::optional<float>);
template std::optional<float> QvModeSerializer::Serialize(const Json&, std::optional<float>);
template std::optional<std::string> QvModeSerializer::Serialize(const Json&, std::optional<float>);
template std::optional<std::vector<int>> QvModeSerializer::Serialize(const Json&, std::optional<float>);
