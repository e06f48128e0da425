/*
 * Copies the shipped remote configuration into the topics as local values, and lets a test lay
 * values of its own over them.
 */
#include "support/RemoteValues.h"

#include "config/topics/QvConfigManager.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"

namespace {

TopicX::Value ValueOf(const Json& json) {
  if (json.is_string()) return json.get<std::string>();
  if (json.is_boolean()) return json.get<bool>();
  // Whatever is neither text nor a boolean is read as a double, so 2 becomes 2.0.
  return json.get<double>();
}

}  // namespace

void UseShippedRemoteValues() {
  if (!Prefs::HasKey("app_first_version")) Prefs::SetString("app_first_version", "2.0.0");
  const Json shipped = Json::parse(Paths::ReadFile(Paths::AssetDir() / "Qv/QvLocalConfig-Orrin.bytes").value());
  for (const Json& entry : shipped["game"]["dungeons"]) {
    QvTopicData& topic = *QvConfigManager::Instance().FindTopic(entry["dungeon_id"].get<std::string>());
    for (const Json& property : entry["npcs"]["npc_info"]["npc_prop"]) {
      TopicX& target = *topic.Find(property["prop_name"].get<std::string>());
      const TopicX::Value value = ValueOf(property["prop_values"][0]);
      // A value equal to the default is not set, so the topic goes on using its default there.
      if (value != target.ValueDefault()) target.SetLocalValue(value);
    }
    // Comes after the loop, so that the refresh sees all the topic's properties.
    topic.RefreshJsonConfigByRemote();
  }
}

void UseRemoteValues(std::string_view json) { QvConfigManager::Instance().UseLocalValues(json); }
