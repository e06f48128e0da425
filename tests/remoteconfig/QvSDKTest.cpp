// The SDK over its real stores and a small shipped configuration, with a network whose replies the test gives.

#include "remoteconfig/sdk/facade/QvSDK.h"

#include <gmock/gmock.h>

#include "core/Prelude.h"
#include "platform/Json.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "platform/Sql.h"
#include "remoteconfig/sdk/update/LocalTestCaseFactory.h"
#include "remoteconfig/services/WzLocalConfigService.h"
#include "remoteconfig/services/WzQvServiceMan.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace remoteconfig {
namespace {

// The smallest configuration that covers the rules under test. "life" alone has properties: a
// number, a text and a buff list. The other three topics differ in their type. Under choose_game
// "tier" admits only "gold", while "level" is a quality without a list of values.
constexpr std::string_view kShipped = R"({
  "trigger_scene": 300,
  "other_app_events": [{"name": "foreign"}],
  "game": {
    "game_info": {"game_index": 12, "choose_game": [
      {"select_level": "tier", "value": [{"level": "gold"}]}, {"select_level": "level", "desc": "quality"}]},
    "local_tasks": [{"task_name": "win"}, {"task_name": "lose"}, {"task_name": "finish_task"}],
    "dungeons": [
      {"dungeon_id": "life", "tasks": [{"task_name": "tap"}], "npcs": {"npc_info": {"npc_id": "monster-1", "npc_prop": [
        {"prop_name": "a", "prop_type": "double", "prop_values": [0]},
        {"prop_name": "b", "prop_type": "string", "prop_values": ["2"]},
        {"prop_name": "m", "prop_type": "buff", "prop_values": [[{"buff_name": "on", "buff_type": "boolean", "buff_value": true}]]}]}}},
      {"dungeon_id": "day", "dungeon_type": "dungeon_day"},
      {"dungeon_id": "once", "dungeon_type": "dungeon_once"},
      {"dungeon_id": "self", "dungeon_type": "dungeon_self"}]}})";

// Keeps each request together with its callback, so that a test chooses when, in what order and
// with which status it is answered. Nothing is answered by itself.
struct Wire {
  struct Download {
    std::vector<ToDownloadTopic> topics;
    UserProperty user;
    NetworkService::DownloadCallback reply;
  };
  struct Upload {
    UploadReason reason;
    std::vector<EventData> events;
    NetworkService::UploadCallback reply;
  };
  std::vector<Download> downloads;
  std::vector<Upload> uploads;
};

// Holds only a reference, so the Wire has to outlive the SDK that owns this service.
class FakeNetwork : public NetworkService {
 public:
  explicit FakeNetwork(Wire* wire) : wire_(*wire) {}
  bool HasServer() const override { return true; }
  void GetRemoteConfig(const std::vector<ToDownloadTopic>& topics, const UserProperty& user,
                       DownloadCallback reply) override {
    wire_.downloads.push_back({topics, user, reply});
  }
  void UploadEvents(UploadReason reason, const std::vector<EventData>& events, const UserProperty&,
                    UploadCallback reply) override {
    wire_.uploads.push_back({reason, events, reply});
  }

 private:
  Wire& wire_;
};

// The default of 1 differs from the shipped 0, so a served "a" can be recognised.
Topic Served(std::string topicId, std::string caseId, double a = 1) {
  return {.topicId = std::move(topicId), .caseId = std::move(caseId), .topicXs = {{"a", {a}}}};
}

Names NamesOf(const std::vector<EventData>& events) {
  Names names;
  for (const EventData& event : events) names.push_back(event.eventName);
  return names;
}

class QvSDKTest : public testing::Test {
 protected:
  QvSDKTest() {
    TimeZone::Set("UTC");
    // At ten in the morning a test can move on by an hour without passing midnight, and by 24
    // hours to reach the next day.
    SetLocalTime(DateTime(2027, 1, 4, 10));
  }
  // Posted work may still refer to the members, which are destroyed only after this body.
  ~QvSDKTest() override { Settle(); }

  static void Settle() { MessageLoop::RunAllUntilIdle(); }

  /// Starts the SDK anew on the same data folder.
  void Launch(int versionCode = 1) {
    // The old SDK finishes its posted work before it is replaced. The sdk, host and wire are then
    // new, while session, failures and the files carry over, as a new process would find the
    // files.
    Settle();
    sdk = std::make_unique<QvSDK>();
    // Requests of the previous SDK are forgotten here, so counts and back() refer to this launch
    // alone.
    wire = {};
    host.emplace();
    host->facts = {.appVersionCode = versionCode,
                   .networkConnected = true,
                   .platform = "Android",
                   .language = "en",
                   .localeCountry = "DE"};
    host->settingsServerFilePath = Paths::DataDir() / "qv_setting.json";
    // The configuration is turned into text here, so a change to shipped takes effect only with
    // the next launch.
    host->localConfigJsonData = JsonText(shipped);
    QvInitOption option{.sessionController = &session};
    host->AddModelsAndServices(option);
    sdk->Initialize(option.Add<NetworkService, FakeNetwork>(&wire), {.onFail = [this] { ++failures; }});
    Settle();
  }

  void StartSession() {
    // Consent has to come first, because a session without it brings no download.
    sdk->UserProperty()->Edit().SetIsGdprConsentGranted(true).Apply();
    session.StartSession();
    Settle();
  }

  void Reply(RemoteConfig config = {}) {
    // Answers only the latest download, and there must be one. Earlier ones have to be answered
    // through their index.
    wire.downloads.back().reply({200}, std::move(config));
    Settle();
  }

  /// Answers the uploads made so far, and returns their events.
  std::vector<EventData> AcceptUploads() {
    Settle();
    std::vector<EventData> events;
    // The list is emptied before the replies, because an accepted upload can bring on further
    // ones. Those land in the fresh list and wait for the next call.
    for (const Wire::Upload& upload : std::exchange(wire.uploads, {})) {
      events.insert(events.end(), upload.events.begin(), upload.events.end());
      upload.reply({200});
    }
    Settle();
    return events;
  }

  /// A user past the first download, with nothing left to upload.
  void BecomeKnownUser(RemoteConfig config = {}) {
    // The first reply ends the time in which events are held back. They are then accepted, and the
    // flush sends what is left.
    Launch();
    StartSession();
    Reply(std::move(config));
    AcceptUploads();
    Flush();
  }

  std::vector<EventData> Flush() {
    // Going to the background is what makes the SDK send its stored events.
    session.EnterBackground();
    return AcceptUploads();
  }

  void Log(const std::string& name, int times = 1) {
    // The index becomes the event's value, so a test can tell which of several equal events came
    // through.
    for (int i = 0; i < times; ++i) sdk->AppEventLogger()->LogEvent(name, i);
    Settle();
  }

  Names AskedTopics() const {
    Names ids;
    // A topic without a case shows as its name and a bare colon, such as "day:".
    for (const auto& topic : wire.downloads.back().topics) ids.push_back(topic.topicId + ":" + topic.caseId);
    return ids;
  }

  // Opens a connection of its own, so the counts show what is stored in the file and not what the
  // SDK holds in memory.
  static SqlDatabase Database() { return SqlDatabase(Paths::DataDir() / ".data/db/gametst.db"); }
  static int Rows(const std::string& table) { return Database().Scalar("SELECT COUNT(*) FROM " + table).Int(); }

  Json shipped = Json::parse(kShipped);
  Wire wire;
  std::optional<WzQvServiceMan> host;
  QvSessionController session;
  // Declared after wire, host and session, and therefore destroyed before them.
  std::unique_ptr<QvSDK> sdk;
  int failures = 0;
};

TEST_F(QvSDKTest, AServedCaseIsLaidOverTheOneInForceAndAnnounced) {
  struct Counter : QvTopicConfigChangeListener {
    void OnConfigFetchFinish() override { ++notices; }
    int notices = 0;
  };
  Launch();
  const auto life = sdk->GetTopic("life"), day = sdk->GetTopic("day");
  const auto counter = std::make_shared<Counter>();
  life->SetConfigChangeListener(counter);
  day->SetConfigChangeListener(counter);
  EXPECT_EQ(life->GetDouble("a", -1), 0);
  EXPECT_EQ(life->GetDouble("b", -1), -1) << "a text is no number";
  EXPECT_FALSE(life->Status().RemoteConfig());

  StartSession();
  Reply({.topics = {Served("life", "x"), Served("stranger", "y")}});
  // The listener is set on both topics, so a single notice shows that "day", which the reply does
  // not name, stayed silent.
  EXPECT_EQ(counter->notices, 1);
  EXPECT_EQ(life->GetDouble("a", -1), 1);
  // The reply names only "a". The text and the buff list below come from the shipped case, so a
  // served case adds to it and does not replace it whole.
  EXPECT_EQ(life->GetString("b", ""), "2");
  EXPECT_TRUE(life->GetMembers("m").GetBoolean("on", false));
  EXPECT_TRUE(life->Status().RemoteConfig());
  // A topic that is not shipped still yields an object, which answers with the caller's default.
  // The null pointer is for an SDK that failed to start.
  EXPECT_EQ(sdk->GetTopic("stranger")->GetDouble("a", -1), -1);
}

TEST_F(QvSDKTest, AnUnreadableShippedConfigurationOrASecondStartFails) {
  LogCapture log;
  // A string where an object is expected.
  shipped = "nonsense";
  Launch();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(sdk->GetTopic("life"), nullptr);

  shipped = Json::parse(kShipped);
  Launch();
  EXPECT_EQ(sdk->GetTopic("life")->GetString("b", ""), "2");
  // The SDK is already running, so this start is turned down through onFail. The counter is not
  // reset by Launch and goes from 1 to 2.
  sdk->Initialize({}, {.onFail = [this] { ++failures; }});
  EXPECT_EQ(failures, 2);
}

TEST_F(QvSDKTest, OnlyANewVersionAppliesTheShippedConfigurationAgain) {
  BecomeKnownUser({.topics = {Served("day", "d")}});
  shipped["game"]["dungeons"][0]["npcs"]["npc_info"]["npc_prop"][0]["prop_values"][0] = 5;
  // Index 1 is "day", the topic that has just received a served case.
  shipped["game"]["dungeons"].erase(1);
  Launch();
  // The version is still 1, so the stored 0 stands although 5 is now shipped.
  EXPECT_EQ(sdk->GetTopic("life")->GetDouble("a", -1), 0);
  Launch(2);
  EXPECT_EQ(sdk->GetTopic("life")->GetDouble("a", -1), 5);
  EXPECT_EQ(sdk->GetTopic("day")->GetDouble("a", -1), -1);
  // The served case of "day" goes along with its topic, so no row stays behind.
  EXPECT_EQ(Rows("npc_big_boss"), 0);
}

TEST_F(QvSDKTest, ADownloadAsksOnlyForWhatIsDueAndTellsOnlyWhatChanged) {
  Launch();
  session.StartSession();
  Settle();
  EXPECT_THAT(wire.downloads, IsEmpty()) << "no consent yet";
  StartSession();
  // Before any reply "life" already names its shipped case, while the others have none to name.
  EXPECT_THAT(AskedTopics(), ElementsAre("day:", "life:monster-1", "once:", "self:"));
  EXPECT_EQ(wire.downloads.back().user.language, "en");
  Reply({.topics = {Served("life", "l"), Served("day", "d"), Served("once", "o")}});

  sdk->RefreshConfig();
  // Each of the three fails differently: "tin" is not in the list for "tier", "level" is a quality
  // but is set as a plain value, and "unheard" is not in the configuration.
  sdk->UserProperty()->Edit().Set("tier", "tin").Set("level", 1.0).Set("unheard", true).Apply();
  Settle();
  EXPECT_THAT(wire.downloads, SizeIs(1)) << "nothing is due, and none of the properties is allowed";

  Clock::Advance(3601s);
  // Now both properties fit the configuration. Of the topics only "once" is asked for again, and
  // the language is left out because the server already has it.
  sdk->UserProperty()->Edit().SetLevel("level", 3).Set("tier", "gold").Apply();
  Settle();
  EXPECT_THAT(AskedTopics(), ElementsAre("once:o"));
  EXPECT_EQ(wire.downloads.back().user.language, std::nullopt);
  EXPECT_EQ(wire.downloads.back().user.customUserProperties.value().version, 2);
  Reply();

  session.EndSession(0);
  Settle();
  // A new session a day later tells the language again. "life" and "once" still name their served
  // cases, while "day" has lost its own.
  Clock::Advance(24h);
  StartSession();
  EXPECT_THAT(AskedTopics(), ElementsAre("day:", "life:l", "once:o", "self:")) << "the one-day case has expired";
  EXPECT_EQ(wire.downloads.back().user.language, "en");
}

TEST_F(QvSDKTest, RefreshesWaitForTheRunningDownloadAndReconnectionsAreRateLimited) {
  Launch();
  StartSession();
  const auto reconnect = [&] {
    host->ReportNetworkConnected();
    Settle();
  };
  // A reconnection and a refresh both arrive while the first download is out. Together they lead
  // to one further download after the reply, not two.
  reconnect();
  sdk->RefreshConfig();
  Settle();
  ASSERT_THAT(wire.downloads, SizeIs(1));
  Reply();
  ASSERT_THAT(wire.downloads, SizeIs(2));
  Reply();

  // The limit is 300 seconds and includes its end: a reconnection after 299 is ignored and the one
  // a second later passes. The ignored attempt therefore does not start the wait afresh.
  Clock::Advance(299s);
  reconnect();
  EXPECT_THAT(wire.downloads, SizeIs(2));
  Clock::Advance(1s);
  reconnect();
  EXPECT_THAT(wire.downloads, SizeIs(3));
}

TEST_F(QvSDKTest, TheReplyToAnEndedSessionsDownloadIsDropped) {
  Launch();
  StartSession();
  session.EndSession(0);
  StartSession();
  ASSERT_THAT(wire.downloads, SizeIs(2));
  // The first session's request is answered only now, while the second session's is still out. The
  // value stays at the shipped 0 until that second one is answered.
  wire.downloads[0].reply({200}, RemoteConfig{.topics = {Served("life", "old", 1)}});
  Settle();
  EXPECT_EQ(sdk->GetTopic("life")->GetDouble("a", -1), 0);
  Reply({.topics = {Served("life", "new", 2)}});
  EXPECT_EQ(sdk->GetTopic("life")->GetDouble("a", -1), 2);
}

TEST_F(QvSDKTest, FortyFiveEventsGoUpAsThreeRequestsAndOnlyAcceptedOnesAreDeleted) {
  BecomeKnownUser();
  Log("win", 45);
  session.EnterBackground();
  Settle();
  // Checks the number of requests and the number of events in each, in order.
  const auto expectBatches = [&](auto... sizes) {
    ASSERT_THAT(wire.uploads, ElementsAre(testing::Field(&Wire::Upload::events, SizeIs(sizes))...));
  };
  expectBatches(20, 20, 5);
  // A 500 deletes nothing, so the next flush sends the same three batches again.
  for (const auto& upload : std::exchange(wire.uploads, {})) upload.reply({500});

  session.EnterBackground();
  Settle();
  expectBatches(20, 20, 5);
  wire.uploads[0].reply({200});
  // Only 200 counts as accepted, so the second batch, with the values 20 to 39, stays stored. That
  // is why 20 rows remain and the next upload begins with the value 20.
  wire.uploads[1].reply({201});
  wire.uploads[2].reply({200});
  Settle();
  // The answered requests must go, or the flush below would answer them a second time and return
  // their events.
  wire.uploads.clear();
  EXPECT_EQ(Rows("task_info"), 20);
  EXPECT_EQ(Flush().at(0).eventValue, 20);
  EXPECT_EQ(Rows("task_info"), 0);
}

TEST_F(QvSDKTest, ALongBacklogGoesUpAFewRequestsAtATimeWhileTheServerAccepts) {
  Launch();
  StartSession();
  Log("win", 450);
  // Read from the table and not taken to be 450, since the SDK records events of its own and
  // decides what it holds.
  const int held = Rows("first_play_task_info");
  Reply();
  ASSERT_THAT(wire.uploads, SizeIs(10));
  // Refusing all ten must stop the backlog: no further requests follow until the next flush.
  for (const auto& upload : std::exchange(wire.uploads, {})) upload.reply({500});
  Settle();
  EXPECT_THAT(wire.uploads, IsEmpty());

  // Each round of accepted uploads brings on the next, until none is left. The sum must match what
  // was held, so nothing is lost or sent twice.
  size_t accepted = Flush().size();
  while (!wire.uploads.empty()) accepted += AcceptUploads().size();
  EXPECT_EQ(accepted, held);
  EXPECT_EQ(Rows("task_info"), 0);
}

TEST_F(QvSDKTest, ANewUsersEventsAreHeldThenSampledAndSetToTheServersTime) {
  Launch();
  StartSession();
  for (const char* name : {"win", "lose", "foreign", "unknown"}) Log(name);
  for (const char* name : {"tap", "unknown"}) sdk->GetTopic("life")->LogEvent(name);
  // Until the first reply nothing goes up, even on entering the background.
  EXPECT_THAT(Flush(), IsEmpty());

  const DateTime serverTime = DateTime::UtcNow() + 1h;
  // With the default set to false only the events named here are kept, so "lose" and "foreign"
  // fall away.
  const SampleStatus status{
      .appEvents = {{"win", true}}, .topics = {{"life", {{"tap", true}}}}, .isSampleEventDefault = false};
  Reply({.serverTimestamp = serverTime, .sampleStatus = status});
  const auto events = AcceptUploads();
  ASSERT_THAT(NamesOf(events), ElementsAre("win", "tap"));
  // The test clock has not moved since the events were logged, so a correction by one hour lands
  // exactly on the server's time.
  EXPECT_EQ(events[0].timestamp, serverTime);
  EXPECT_TRUE(events[0].needToFix);
  EXPECT_EQ(Rows("first_play_task_info"), 0);
}

TEST_F(QvSDKTest, HeldEventsStayWhenTheyCannotBeMovedAndABadRowBlocksNothing) {
  LogCapture log;
  Launch();
  StartSession();
  Log("win", 2);
  const int held = Rows("first_play_task_info");
  // Without its target table the move has to fail, and the held rows must survive that.
  Database().Execute("DROP TABLE task_info");
  Reply();
  EXPECT_EQ(Rows("first_play_task_info"), held);

  // Log numbers from 0, so this spoils the second of the two "win" events. It alone is lost: one
  // fewer than held goes up.
  Database().Execute("UPDATE first_play_task_info SET task_timestamp = 'soon' WHERE task_value = 1");
  // The stored properties of "life" are cut short as well, yet the launch must still give its
  // shipped values.
  Database().Execute("UPDATE local_npc SET vm = '[{' WHERE dungeon_id = 'life'");
  Launch();
  EXPECT_THAT(AcceptUploads(), SizeIs(held - 1));
  EXPECT_EQ(sdk->GetTopic("life")->GetString("b", ""), "2");
}

TEST_F(QvSDKTest, TheCloseEventIsRecordedOnceEvenWhenTheProcessDiesInTheBackground) {
  BecomeKnownUser();
  Clock::Advance(2s);
  Flush();
  // The session is not ended, as when the process is killed in the background. The next launch has
  // to send the close event with the two seconds that had passed.
  Launch();
  auto events = AcceptUploads();
  ASSERT_THAT(NamesOf(events), ElementsAre("finish_task"));
  EXPECT_EQ(events[0].eventValue, 2);

  StartSession();
  Flush();
  // The background has already recorded a close event for this session. Ending it must replace
  // that one: a single event goes up, with 2500 milliseconds given as 2.5 seconds.
  session.EndSession(2500);
  events = AcceptUploads();
  ASSERT_THAT(NamesOf(events), ElementsAre("finish_task"));
  EXPECT_EQ(events[0].eventValue, 2.5);
  // The text form of a UUID: 32 hexadecimal digits and four hyphens.
  EXPECT_THAT(events[0].sessionUuid, SizeIs(36));
  Launch();
  EXPECT_THAT(AcceptUploads(), IsEmpty());

  // Outside a session there is no duration to report.
  session.EnterBackground();
  Launch();
  events = AcceptUploads();
  ASSERT_THAT(NamesOf(events), ElementsAre("finish_task"));
  EXPECT_EQ(events[0].eventValue, std::nullopt);
}

TEST_F(QvSDKTest, EachReadOfAOneTimeTestIsReportedShortlyAfter) {
  BecomeKnownUser({.topics = {Served("once", "o")}});
  // Reads fall at 0 and 150 ms, and at 300 ms there is still no report, so the second read has
  // started the wait anew. The report comes at 350 ms, which is 200 after the last read, with one
  // event for each read of "once" and none for "life".
  for (int i = 0; i < 2; ++i) {
    sdk->GetTopic("once")->GetDouble("a", 0);
    sdk->GetTopic("life")->GetDouble("a", 0);
    Settle();
    Clock::Advance(150ms);
    EXPECT_THAT(AcceptUploads(), IsEmpty());
  }
  Clock::Advance(50ms);
  EXPECT_THAT(NamesOf(AcceptUploads()), ElementsAre("task_exp", "task_exp"));
}

TEST_F(QvSDKTest, DecliningConsentEmptiesTheStoreAndSendsNothing) {
  BecomeKnownUser();
  Log("win", 3);
  sdk->UserProperty()->Edit().SetIsGdprConsentGranted(false).Apply();
  // Logged after the refusal, so it must not be stored. The three before it must be deleted.
  Log("win");
  EXPECT_THAT(Flush(), IsEmpty());
  EXPECT_EQ(Rows("task_info"), 0);
}

// Tests that are assigned on the device from the shipped configuration, without a server's reply.
class LocalTests : public QvSDKTest {
 protected:
  /// One test set with one case, in which "a" has the given value.
  static Json TestSet(int a, int ratio, std::string_view scene = "{}") {
    Json set = {{"rewardbox_id", std::to_string(a)}, {"mine_channel", ratio}, {"scene", Json::parse(scene)}};
    set["npcs"][0]["npcs"]["npc_info"] = {
        {"npc_id", "arm"},
        {"npc_prop", Json::array({{{"prop_name", "a"}, {"prop_type", "double"}, {"prop_values", {a}}}})}};
    return set;
  }

  // Replaces the whole list of test sets for "self". It only edits shipped, so it needs a launch
  // or a new config service to take effect.
  void Ship(const std::vector<Json>& testSets) {
    shipped["game"]["mine_rewardboxs"][0] = {{"dungeon_id", "self"}, {"rewardboxs", testSets}};
    shipped["game"]["mine_rewardbox_seq"]["self"] = Json::array();
  }
};

TEST_F(LocalTests, ACaseIsAssignedOnceAndItsEventsMoveWhenTheServerEndsTheTest) {
  LogCapture log;
  // The first set has a ratio of 0 and admits nobody, the second asks for "fr" while the host
  // reports "DE", so the third is chosen and "a" is 3.
  Ship({TestSet(1, 0), TestSet(2, 100, R"({"pos": {"vs": [{"v": "fr"}]}})"), TestSet(3, 100)});
  Launch();
  EXPECT_EQ(sdk->GetTopic("self")->GetDouble("a", -1), 3);

  // The set that gave the case is no longer shipped, yet the user keeps the case even with a new
  // version.
  Ship({TestSet(4, 100)});
  Launch(2);
  EXPECT_EQ(sdk->GetTopic("self")->GetDouble("a", -1), 3);
  // Work still under way could write the settings file over the damaged text.
  Settle();
  // The assignment must not depend on this file.
  Paths::WriteFile(host->settingsServerFilePath, "{\"cut");
  Launch(2);
  EXPECT_EQ(sdk->GetTopic("self")->GetDouble("a", -1), 3);

  StartSession();
  // The server now serves a case for "self", which ends the local test. Events stored under the
  // local case go up under the server's.
  Reply({.topics = {Served("self", "monster-9")}});
  auto events = AcceptUploads();
  std::erase_if(events, [](const EventData& event) { return event.eventName != "task_exp_up"; });
  ASSERT_THAT(events, SizeIs(1));
  EXPECT_EQ(events[0].topicDataList.at(0).caseId, "monster-9");
}

TEST_F(LocalTests, RatioAndAudienceDecideWhoIsAdmitted) {
  // In January, where the fixture sets the clock, Berlin is 3600 seconds ahead of UTC. The
  // time_belt cases below rest on that.
  TimeZone::Set("Europe/Berlin");
  UserProperty user;
  // A user is admitted when the segment is below the ratio: 30 keeps this one out and 31 lets it
  // in.
  user.qvSegment = 30;
  user.localeCountry = "DE";
  user.appVersion = "1.10";
  user.osVersion = "6.1.0-rc";
  const LocalTestCaseFactory factory(WzQvAliasService().Alias(), user);

  // Countries compare without regard to case, and a comparison that does not fit the value admits
  // nobody. Versions compare by number, so 1.10 is above 1.9 and equal to 1.10.0. Conditions must
  // all hold, unless the transform is "maybe": then one is enough, and an empty list fails. An
  // unknown attribute such as star_sign is passed over.
  const std::tuple<int, std::string_view, bool> cases[] = {
      {30, "{}", false},
      {31, "{}", true},
      {100, R"({"pos": {"vs": [{"trans": "have", "v": ["fr", "de"]}]}})", true},
      {100, R"({"pos": {"vs": [{"trans": "not_have", "v": ["fr", "de"]}]}})", false},
      {100, R"({"pos": {"vs": [{"trans": "greater", "v": "aa"}]}})", false},
      {100, R"({"pos": {"vs": [{"trans": "notlike", "v": 5}]}})", false},
      {100, R"({"pos": {"transform": "maybe"}})", false},
      {100, R"({"pos": {}, "star_sign": {"vs": [{"v": "leo"}]}})", true},
      {100, R"({"engine_version": {"vs": [{"trans": "greater", "v": "1.9"}, {"v": "1.10.0"}]}})", true},
      {100, R"({"engine_version": {"vs": [{"trans": "little", "v": "1.9"}, {"v": "1.10"}]}})", false},
      {100, R"({"engine_version": {"transform": "maybe", "vs": [{"trans": "little", "v": "1.9"}, {"v": "1.10"}]}})",
       true},
      {100, R"({"sys_version": {"vs": [{"trans": "notlike", "v": "6.1.1"}]}})", false},
      {100, R"({"time_belt": {"vs": [{"trans": "greater_like", "v": 3600}]}})", true},
      {100, R"({"time_belt": {"vs": [{"trans": "little", "v": 3600}]}})", false},
  };
  for (const auto& [ratio, scene, admitted] : cases) {
    Ship({TestSet(1, ratio, scene)});
    const LocalConfig config = WzLocalConfigService(JsonText(shipped)).GetLocalConfig();
    const auto& testSets = config.localTestSets.topicIdToTopicTestSetsMap.Items().at(0);
    // A null result means that no set admitted the user. The ratio and scene are printed because
    // the loop hides which case failed.
    EXPECT_EQ(factory.GetTestCaseInRelease(testSets) != nullptr, admitted) << ratio << " " << scene;
  }
}

}  // namespace
}  // namespace remoteconfig
