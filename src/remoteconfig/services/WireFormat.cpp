#include "remoteconfig/services/WireFormat.h"

#include <fmt/format.h>

#include "core/Tools.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "remoteconfig/services/DataExtensions.h"
#include "remoteconfig/services/StoredForms.h"
#include "remoteconfig/services/WzLocalConfigService.h"

namespace remoteconfig::wire {
namespace {

using namespace DataExtensions;

/// The start of the year 10000. A later server time is no date that could be stored.
constexpr int64_t kEndOfTimeMs = 253'402'300'800'000;

// Times count from the local epoch in both directions. The stored server time offset so takes in the zone's offset,
// and an event's time gives it up again: on the wire both are the server's milliseconds since 1970.
int64_t LongFormat(DateTime time) { return (time - Tools::GetLocalStartTime()).count(); }
DateTime DateTimeFormat(int64_t timestamp) { return Tools::GetLocalStartTime() + TimeSpan(timestamp); }

Json Object(std::string_view key, Json value) { return Json::object({{key, std::move(value)}}); }

Json TrueOrNothing(bool flag) { return flag ? Json(true) : Json(); }

Json GetTopicTypeStr(std::optional<TopicType> type) {
  switch (type.value_or(TopicType::UNSUPPORTED_TYPE)) {
    case TopicType::LIFE_TIME:
      return "dungeon_life";
    case TopicType::LOCAL_LIFE_TIME:
      return "dungeon_self";
    case TopicType::ONE_DAY:
      return "dungeon_day";
    case TopicType::ONE_TIME:
      return "dungeon_once";
    case TopicType::RTOT_POPUP:
      return "dungeon_pop";
    default:
      return {};
  }
}

std::string_view GetUploadReason(UploadReason reason) {
  switch (reason) {
    case UploadReason::STORAGE_20:
      return "save_task";
    case UploadReason::ONE_TIME:
      return "process_task";
    case UploadReason::SESSION_END:
      return "end_game";
    case UploadReason::SESSION_BACKGROUND:
      return "pause_game";
    case UploadReason::SDK_INIT:
      return "create_world";
    case UploadReason::INITIAL_COMPLETED:
      return "world_suc";
    case UploadReason::REAL_TIME:
      break;
  }
  return "";
}

Json CreatDungeonsJson(const std::vector<ToDownloadTopic>& topics) {
  Json multiLanguage, others, held;
  for (const ToDownloadTopic& topic : topics) {
    (topic.isSpMultiLan ? multiLanguage : others).push_back(topic.topicId);
    held.push_back(NonNull({{"id", topic.topicId}, {"info", topic.caseId}}));
  }
  return NonNull({{"hard_dungeons", multiLanguage}, {"hell_dungeons", others}, {"normal_dungeons", held}});
}

Json CreatWorldsJson(const UserProperty& user) {
  const auto world = [](std::string_view who, const Json& ids) { return Object("info", Object(who, NonNull(ids))); };
  return NonNull({{"channel", user.qvSegment},
                  {"world1", world("boss", Object("boss_id", user.deviceId))},
                  {"world2", world("player", {{"player_aid", user.accountId}, {"player_uid", user.customerUserId}})},
                  {"world3", world("player", Object("word_a", user.advertisingId))}});
}

Json GetCustomAudice(const UserProperty& user) {
  Json properties = Json::array();
  if (!user.customUserProperties) return properties;
  for (const CustomUserProperty& property : user.customUserProperties->properties) {
    properties.push_back(NonNull({{"id", property.name}, {"desc", ToJson(property)}}));
  }
  return properties;
}

Json CreateAudienceJson(const UserProperty& user) {
  const Json sceneInfo = NonNull({{"bd_id", user.bundleId},
                                  {"plat_fm", user.platform},
                                  {"scene_pos", user.localeCountry},
                                  {"scene_name", user.simCountry}});
  const Json skyInfo = NonNull({{"engine_version", user.appVersion},
                                {"first_engine_version", user.installAppVersion},
                                {"time_belt", user.timezone ? Json(TimeZone::UtcOffset().count()) : Json()},
                                {"texture", user.deviceType},
                                {"trade_mark", user.deviceBrand},
                                {"phone_type", user.deviceModel},
                                {"x", user.screenWidth},
                                {"z", user.screenHeight},
                                {"fog", user.language}});
  return {{"scene_info", sceneInfo},
          {"sky_box",
           {{"base_info", NonNull(Object("sys_version", user.osVersion))},
            {"sky_info", skyInfo},
            {"materials", GetCustomAudice(user)}}}};
}

Json TopicEventInfo(const EventData& event) {
  Json topicInfo;
  if (!event.topicDataList.empty()) {
    const auto& [topicId, caseId, type] = event.topicDataList.front();
    topicInfo = NonNull({{"dungeon_id", topicId}, {"dungeon_type", GetTopicTypeStr(type)}, {"npc_id", caseId}});
  }
  const Json subtasks =
      NonNull({{"subtask_ids", event.objectsIds},
               {"subtask_version", event.paramIndexToValueMap.empty() ? Json() : Json(event.paramsVersion)},
               {"subtask_progress", NonNull(event.paramIndexToValueMap)}});
  return NonNull({{"dungeon_info", topicInfo}, {"subtask_infos", subtasks}});
}

Json AppEventInfo(const EventData& event) {
  Json caseIds, types;
  bool typesMatter = false;
  for (const auto& [topicId, caseId, type] : event.topicDataList) {
    if (caseId.empty()) continue;
    caseIds.push_back(caseId);
    types.push_back(GetTopicTypeStr(type));
    typesMatter |= type == TopicType::ONE_TIME || type == TopicType::RTOT_POPUP;
  }
  return NonNull({{"npcs", caseIds}, {"dungeon_types", typesMatter ? types : Json()}});
}

Json CreatEventTaskInfoJson(const EventData& event) {
  return event.eventType == EventType::TOPIC ? TopicEventInfo(event) : AppEventInfo(event);
}

Json TaskJson(const EventData& event) {
  const Json baseInfo = NonNull({{"task_id", event.eventId},
                                 {"task_name", event.eventName},
                                 {"task_timestamp", LongFormat(event.timestamp)},
                                 {"task_type", event.eventType == EventType::TOPIC ? "dungeon" : "engine"}});
  const Json otherInfo = NonNull({{"trigger_sid", event.sessionUuid},
                                  {"fix_task", TrueOrNothing(event.needToFix)},
                                  {"finished_task_count", event.countId},
                                  {"task_value", event.eventValue}});
  return NonNull({{"base_info", baseInfo}, {"other_info", otherInfo}, {"task_info", CreatEventTaskInfoJson(event)}});
}

std::string GetSignatureString(std::string_view documentText, std::string_view signingKey) {
  return Crypto::Hex(Crypto::HmacSha256(signingKey, documentText));
}

}  // namespace

Json CreateRequestJson(const std::vector<ToDownloadTopic>& topics, const UserProperty& user) {
  const Json gameInfo = NonNull({{"game_id", user.jsonId},
                                 {"game_index", user.qvId},
                                 {"game_version", user.sdkVersion},
                                 {"is_first_game", TrueOrNothing(user.upgradeFromAppVersionWithoutQv.value_or(false))},
                                 {"dungeons", CreatDungeonsJson(topics)},
                                 {"worlds", CreatWorldsJson(user)}});
  return {{"game", NonNull({{"auto_pathfinding", user.getSampleData}, {"game_info", gameInfo}})},
          {"scene", CreateAudienceJson(user)}};
}

Json CreatEventParamJson(UploadReason reason, const std::vector<EventData>& events, const UserProperty& user) {
  const Json gameInfo = NonNull({{"game_index", user.qvId},
                                 {"game_version", user.sdkVersion},
                                 {"name", GetUploadReason(reason)},
                                 {"refresh_count", events.size()}});
  const Json boss = NonNull({{"boss_id", user.deviceId}, {"player_aid", user.accountId}});
  Json tasks;
  for (const EventData& event : events) tasks.push_back(TaskJson(event));
  return NonNull(
      {{"game", NonNull({{"game_info", gameInfo}, {"world", NonNull(Object("boss", boss))}})}, {"tasks", tasks}});
}

std::string RequestBody(std::string_view documentText, std::string_view signingKey) {
  return fmt::format("config={}&dungeon={}&channel=8&game=puzzle&world=global&player=casual player", documentText,
                     GetSignatureString(documentText, signingKey));
}

RemoteConfig ReadRemoteConfig(const Json& data) {
  RemoteConfig config;
  const Json& world = ObjectOf(data, "world");
  if (const auto timestamp = GetLong(ObjectOf(world, "world_info"), "world_ts")) {
    if (*timestamp < 0 || *timestamp >= kEndOfTimeMs) throw std::out_of_range("world_ts is no time");
    config.serverTimestamp = DateTimeFormat(*timestamp);
  }
  for (const Json& topic : GetArray(world, "dungeons")) config.topics.push_back(WzLocalConfigService::GetTopic(topic));
  FromText(TextOf(ObjectOf(data, "data"), "path_finding"), config.sampleStatus);
  return config;
}

}  // namespace remoteconfig::wire
