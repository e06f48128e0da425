// The forms that stored files and the server rely on.

#include <gmock/gmock.h>

#include "core/Prelude.h"
#include "platform/Http.h"
#include "remoteconfig/services/DataExtensions.h"
#include "remoteconfig/services/StoredForms.h"
#include "remoteconfig/services/WireFormat.h"
#include "remoteconfig/services/WzLocalConfigService.h"
#include "remoteconfig/services/WzQvSettingService.h"
#include "remoteconfig/services/WzQvTable.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

using testing::ElementsAre;
using testing::SizeIs;
using testing::StartsWith;

namespace remoteconfig {
namespace {

EventData SampleEvent() {
  return {.eventId = "id",
          .needToFix = true,
          .eventName = "it's",
          .eventType = EventType::TOPIC,
          .timestamp = DateTime(2027, 1, 4, 10),
          .sessionUuid = "s",
          .topicDataList = {{"t", "c", TopicType::ONE_TIME}},
          .objectsIds = {"o"},
          .paramIndexToValueMap = {{3, "x"}, {10, ""}},
          .paramsVersion = 2};
}

TEST(DataExtensionsTest, ValuesConvertThroughTheirTextOrThrow) {
  using namespace DataExtensions;
  const Json json =
      Json::parse(R"({"null": null, "twelve": "12", "half": 12.5, "yes": " TRUE ", "one": 1, "list": [1, "a", true]})");
  EXPECT_EQ(GetString(json, "null"), "");
  EXPECT_EQ(GetString(json, "absent"), std::nullopt);
  EXPECT_EQ(GetInt(json, "twelve"), 12);
  EXPECT_EQ(GetInt(json["half"]), 12);
  EXPECT_EQ(GetBool(json, "yes"), true);
  EXPECT_ANY_THROW(GetInt(json, "half"));
  EXPECT_ANY_THROW(GetInt(json, "null"));
  EXPECT_ANY_THROW(GetBool(json, "one"));
  EXPECT_THAT(GetStringList(TextOf(json, "list")), ElementsAre("1", "a", "True"));
  EXPECT_EQ(JsonText(NonNull({{"zero", 0}, {"no", false}, {"text", ""}, {"list", Json::array()}})),
            R"({"zero":0,"no":false})");
}

TEST(StoredFormsTest, TheSettingsFileKeepsItsFormsAndABadMemberReadsAsAbsent) {
  const Paths::Path file = Paths::DataDir() / "qv_setting.json";
  Paths::WriteFile(file, R"({"print_ts": "4.1.2027", "path_finding_player": 2})");
  WzQvSettingService written(file);
  written.Init();
  UserProperty user;
  user.qvId = 1;
  user.customUserProperties = {2, {{"level", ContentType::LEVEL, 7}, {"tier", ContentType::STRING, ""}}};
  written.Put(settings::FakeMainAppCloseCache, SampleEvent())
      .Put(settings::LastServiceSideUserProperty, user)
      .Put(settings::FirstLaunchTime, DateTime(2027, 1, 4, 15, 4, 5, 678))
      .Put(settings::LastRequestSucceedTime, DateTime())
      .Put(settings::ServerTimeMillisOffset, -1500ms)
      .Put(settings::NewInitialUser, true)
      .Put(settings::SampleRandom, -1)
      .Put(settings::GdprConsentStatus, GdprConsentStatus::GRANTED)
      .Put(settings::SampleStatus, {.appEvents = {{"win", false}}})
      .Put(settings::EventSampleRatio, {.topicSampleRatios = {{"t", {{"e", 0.25}}}}, .defaultRatio = 0.5})
      .Apply();

  const Json json = Json::parse(Paths::ReadFile(file).value());
  const Json plain = {{"first_game_time", "01/04/2027 15:04:05"},
                      {"world_ts", "-15000000"},
                      {"first_player", 1},
                      {"path_finding_channel", "-1"},
                      {"gcs", "b"}};
  for (const auto& member : plain.items()) EXPECT_EQ(json[member.key()], member.value());
  const auto inner = [](const Json& text) { return JsonText(Json::parse(text.get<std::string>())); };
  EXPECT_EQ(inner(json["finding_stat"]), R"({"example":true,"local":{"local_task":{"win":false}},"dungeon":[]})");
  EXPECT_EQ(inner(json["task_finding_channel"]), R"({"app":{},"topic":{"t":{"e":0.25}},"DefaultRatio":0.5})");
  EXPECT_EQ(inner(json["pre_boss_player_game"]["world_player_info"]),
            R"({"v":2,"Properties":[{"id":"level","desc":7,"c_type":"d"},{"id":"tier","c_type":"a"}]})");

  LogCapture log;
  WzQvSettingService read(file);
  read.Init();
  EXPECT_EQ(ToJobject(read.Get(settings::FakeMainAppCloseCache).value()), ToJobject(SampleEvent()));
  EXPECT_EQ(JobjectFormat(read.Get(settings::LastServiceSideUserProperty).value()), JobjectFormat(user));
  EXPECT_EQ(ToText(read.Get(settings::EventSampleRatio)), json.value("task_finding_channel", ""));
  EXPECT_EQ(read.Get(settings::LastRequestSucceedTime), DateTime());
  EXPECT_EQ(read.Get(settings::ServerTimeMillisOffset), -1500ms);
  EXPECT_EQ(read.Get(settings::SampleUser), true);
  EXPECT_EQ(read.Get(settings::LogActiveTime), std::nullopt);
  EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST(StoredFormsTest, EveryVariableOfACaseSurvivesItsTable) {
  const X text{"text", {"a'b", "c"}, Strategy::RANDOM}, number{"number", {0.1}};
  const X first{"first", {MembersValue{{{"on", true}}}, MembersValue{}}},
      second{"second", {MembersValue{{{"n", 2.5}}}}};
  WzQvTable<DefaultTopicCaseModel> table(std::make_shared<WzQvDatabase>(), "local_npc");
  table.Init();
  table.Replace({{.topicId = "it's"}, {.topicId = "it's", .keyToXMap = {first, text, second, number}}});
  ASSERT_THAT(table.All(), SizeIs(1));
  EXPECT_THAT(table.All()[0].keyToXMap.Items(), ElementsAre(text, number, first, second));
  table.Delete({"it's"});
  EXPECT_EQ(table.Count(), 0);
}

TEST(StoredFormsTest, ReplacingAnEventAddsARowAndUpdatingKeepsIt) {
  WzQvTable<EventModel> table(std::make_shared<WzQvDatabase>(), "task_info");
  table.Init();
  table.Replace({SampleEvent()});
  EventData stored = table.All().at(0), expected = SampleEvent();
  expected.countId = 1;
  EXPECT_EQ(ToJobject(stored), ToJobject(expected));

  stored.eventValue = 2.5;
  table.Update({stored});
  EXPECT_THAT(table.All(), ElementsAre(testing::Field(&EventData::eventValue, 2.5)));
  table.DeleteAll();
  table.Replace({stored});
  EXPECT_EQ(table.All().at(0).countId, 2);
}

TEST(LocalConfigTest, AnErrorEndsOnlyItsSection) {
  LogCapture log;
  const LocalConfig config =
      WzLocalConfigService(R"({"dungeon_pop": 1.5, "game": {"game_info": {"game_index": "12"}, "dungeons": [
      {"dungeon_id": "a", "multi_game": true, "subtask_infos": {"subtask_progress": [{"2": "q"}]}},
      {"dungeon_id": "b", "tasks": 1}, {"dungeon_id": "c"}]}})")
          .GetLocalConfig();
  EXPECT_EQ(config.qvId, 12);
  EXPECT_FALSE(config.appMeta);
  ASSERT_THAT(config.topics, SizeIs(1));
  EXPECT_EQ(config.topics[0].caseLan, "True");
  EXPECT_EQ(config.topics[0].topicParams.value().GetKeyIndex("q"), 2);
  EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("LocalConfig Parsing Error => GetAppMeta:"),
                                        StartsWith("LocalConfig Parsing Error => GetTopics:")));
}

TEST(WireFormatTest, RequestsLeaveOutWhatHoldsNothing) {
  UserProperty user;
  user.deviceId = "d";
  user.qvId = 12;
  EXPECT_EQ(wire::CreateRequestJson({{"a", true, "c"}, {"b", false, ""}}, user), Json::parse(R"({
    "game": {"game_info": {"game_index": 12,
      "dungeons": {"hard_dungeons": ["a"], "hell_dungeons": ["b"], "normal_dungeons": [{"id": "a", "info": "c"}, {"id": "b"}]},
      "worlds": {"world1": {"info": {"boss": {"boss_id": "d"}}}, "world2": {"info": {"player": {}}}, "world3": {"info": {"player": {}}}}}},
    "scene": {"scene_info": {}, "sky_box": {"base_info": {}, "sky_info": {}, "materials": []}}})"));

  TimeZone::Set("UTC");
  const EventData appEvent{
      .countId = 4,
      .eventName = "win",
      .eventValue = 0,
      .timestamp = DateTime::FromUnixMs(5),
      .topicDataList = {{"t", "c", TopicType::RTOT_POPUP}, {"u", ""}, {"v", "e", TopicType::OBJECTS}}};
  EXPECT_EQ(wire::CreatEventParamJson(UploadReason::SESSION_END, {SampleEvent(), appEvent}, user), Json::parse(R"({
    "game": {"game_info": {"game_index": 12, "name": "end_game", "refresh_count": 2}, "world": {"boss": {"boss_id": "d"}}},
    "tasks": [
      {"base_info": {"task_id": "id", "task_name": "it's", "task_timestamp": 1799056800000, "task_type": "dungeon"},
       "other_info": {"trigger_sid": "s", "fix_task": true},
       "task_info": {"dungeon_info": {"dungeon_id": "t", "dungeon_type": "dungeon_once", "npc_id": "c"},
                     "subtask_infos": {"subtask_ids": ["o"], "subtask_version": 2, "subtask_progress": {"3": "x"}}}},
      {"base_info": {"task_name": "win", "task_timestamp": 5, "task_type": "engine"},
       "other_info": {"finished_task_count": 4, "task_value": 0.0},
       "task_info": {"npcs": ["c", "e"], "dungeon_types": ["dungeon_pop", null]}}]})"));
}

TEST(WireFormatTest, TheServersTimeComesBackUnchangedInAnyZoneAndABadPartFailsTheReply) {
  TimeZone::Set("Asia/Kolkata");
  const RemoteConfig config =
      wire::ReadRemoteConfig(Json::parse(R"({"world": {"world_info": {"world_ts": 1799056800000}}})"));
  EXPECT_EQ(config.serverTimestamp, DateTime(2027, 1, 4, 15, 30));
  const Json upload = wire::CreatEventParamJson(UploadReason::REAL_TIME, {{.timestamp = *config.serverTimestamp}}, {});
  EXPECT_EQ(upload["tasks"][0]["base_info"]["task_timestamp"], 1799056800000);

  for (const char* data :
       {R"({"world": {"world_info": {"world_ts": "noon"}}})",
        R"({"world": {"world_info": {"world_ts": 9223372036854775807}}})", R"({"world": {"dungeons": {}}})",
        R"({"world": {"dungeons": [1]}})", R"({"data": {"path_finding": {"example": 3}}})"}) {
    EXPECT_ANY_THROW(wire::ReadRemoteConfig(Json::parse(data))) << data;
  }
}

TEST(WireFormatTest, TheServerTakesTheBodyVerbatimAndRefusesAWrongSignature) {
  EXPECT_EQ(
      wire::RequestBody("what do ya want for nothing?", "Jefe"),  // RFC 4231, test case 2
      "config=what do ya want for nothing?&dungeon=5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"
      "&channel=8&game=puzzle&world=global&player=casual player");

  TestServer server;
  UserProperty user;
  user.deviceId = "a+b &dungeon=%41";
  const std::string document = DataExtensions::IndentedText(wire::CreateRequestJson({}, user));
  const auto post = [&](const std::string& key) {
    return Http::SendBlocking(
        {.method = "POST", .url = server.Url() + "/v1/init/download", .body = wire::RequestBody(document, key)});
  };
  EXPECT_EQ(post("another key").status, 403);
  EXPECT_EQ(post(AppSettings::GetString("remoteconfig.signing_key")).status, 200);
  EXPECT_THAT(server.Records("remoteconfig"), ElementsAre(Json::parse(document)));
}

}  // namespace
}  // namespace remoteconfig
