#pragma once

#include <fmt/format.h>

#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/Paths.h"

// Header-only, because the development server reads the same files and links none of the game.
namespace remoteconfig {

/// The prop object of one value. An object or an array stands for a JSON value, which travels as its text.
inline platform::Json PropOfValue(const std::string& key, const platform::Json& value) {
  using platform::Json;
  const char* type = value.is_boolean() ? "boolean" : value.is_number() ? "double" : "string";
  const Json sent = value.is_structured() ? Json(platform::JsonText(value)) : value;
  return {{"prop_id", "sure"}, {"prop_type", type}, {"prop_name", key}, {"prop_values", Json::array({sent})}};
}

/// Reads a file of the form {"TOPIC_ID": {"key": value}} as the topic objects of a download. Each case is named after
/// its values. Throws std::runtime_error with one line for the user.
inline std::vector<platform::Json> ReadCasesFile(const std::filesystem::path& file) {
  using namespace platform;
  constexpr size_t kIdDigits = 8;
  const auto text = Paths::ReadFile(file);
  if (!text) throw std::runtime_error(fmt::format("cannot read the cases file {}", file.string()));
  const auto cases = ParseJson(*text);
  if (!cases || !cases->is_object()) throw std::runtime_error(fmt::format("{} is not a JSON object", file.string()));

  std::vector<Json> topics;
  for (const auto& [topicId, values] : cases->items()) {
    if (!values.is_object()) throw std::runtime_error(fmt::format("{}: {} is not an object", file.string(), topicId));
    Json props = Json::array();
    for (const auto& [key, value] : values.items()) {
      if (value.is_null()) throw std::runtime_error(fmt::format("{}: {} has no value", file.string(), key));
      props.push_back(PropOfValue(key, value));
    }
    Json& topic = topics.emplace_back(Json{{"dungeon_id", topicId}, {"npc_type", "npc_multi"}});
    const std::string caseId = "npc-" + Crypto::Hex(Crypto::Md5(topicId + JsonText(values))).substr(0, kIdDigits);
    topic["npcs"]["npc_info"] = {{"npc_id", caseId}, {"npc_prop", props}};
  }
  return topics;
}

}  // namespace remoteconfig
