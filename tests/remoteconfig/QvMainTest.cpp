// The game's own start-up against the development server, each launch in a process of its own.

#include "remoteconfig/services/QvMain.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "config/tables/ActivityTables.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "platform/Prefs.h"
#include "support/AnalyticsCapture.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TestServer.h"

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int kShippedRateLevel = 21;
/// The most that a server may cost the start or the exit. It is the bound at which the exit gives up on unfinished
/// work, so a request that is not cancelled at once shows.

class QvMainTest : public testing::Test {
 protected:
  // The member cases is initialised before this body runs, so its path is ready. The value 30
  // differs from the shipped 21, which lets a test tell served values from shipped ones.
  QvMainTest() { Paths::WriteFile(cases, R"({"dungeon-8d59mbsjz": {"pop_rate_level": 30}})"); }

  // Runs one launch in a forked child. Its singletons are copies that die with it, so the next
  // launch starts from what the parent holds plus whatever the earlier ones left on disk.
  static void Launch(const std::function<void()>& run) {
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      run();
      MessageLoop::Shutdown();
      std::fflush(stdout);
      // A failed expectation is known only to the child's copy of the test framework, so the exit
      // code has to carry it over. _exit also keeps the child from going on with the parent's
      // remaining tests.
      _exit(HasFailure() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // Zero means a normal exit with code 0, so a crash fails here too, as does a failed waitpid,
    // which leaves the -1. The assertion ends only this function, and the calling test goes on.
    ASSERT_EQ(status, 0);
  }

  /// Up to and with the frame after Init. A served rate level of 30 moves an activity from level 1 to 15.
  static void Start(std::string_view firstVersion = "2.0.0") {
    // The first version must be stored before Init, since it decides whether the SDK is started at
    // all.
    Prefs::SetString("app_first_version", std::string(firstVersion));
    AddRows("activity_type_list", R"([{"id": 103, "top_level": 1}])");
    auto& overrides = QvOverrideConfigManager::Instance();
    Config().PreInit(&overrides);
    QvMain::Instance().Init(true);
    MainThread::RunPosted();
    // The rows follow last, once the rate level is settled. Level 30 finds the entry "30" and sets
    // row 103 to 15, while the shipped 21 has no entry here.
    overrides.Init(R"({"config": {"dungeon-8d59mbsjz": {"pop_rate_level": {
                       "30": {"activity_type_list": {"103": {"top_level": 15}}}}}}})",
                   Config());
  }

  static QvConfigManager& Config() { return QvConfigManager::Instance(); }

  static void ExpectShippedValues() {
    EXPECT_GT(Config().GetFirstCoin(), 0);
    EXPECT_EQ(Config().RateLevel(), kShippedRateLevel);
  }

  static void ExpectServedValues() {
    EXPECT_EQ(Config().RateLevel(), 30);
    EXPECT_TRUE(Config().EsParams().contains("qv_rate_alert"));
    EXPECT_EQ(DataActivity_Type_List::Get(103)->top_level, 15);
  }

  const Paths::Path cases = Paths::DataDir() / "cases.json";
};

TEST_F(QvMainTest, ShippedValuesAreInForceOneFrameAfterInit) {
  LogCapture log;
  Start();
  EXPECT_TRUE(QvMain::Instance().InitComplete());
  ExpectShippedValues();
  // Errors that come from work still running would be missed if the log were read before this.
  FinishBackgroundWork();
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(QvMainTest, AnInstallFromBeforeTheSdkNeverStartsIt) {
  Start("1.3.3");
  EXPECT_FALSE(QvSDK::Instance().IsInit());
  QvMain::Instance().LoggerAppEvent("game_start");
  EXPECT_FALSE(std::filesystem::exists(Paths::DataDir() / "qv_setting.json"));
}

TEST_F(QvMainTest, AServedValueReachesGetterAndTableAndOutlivesTheServer) {
  Launch([&] {
    LogCapture log;
    // The server lives only as long as this lambda, so the second launch has to find the values on
    // disk.
    TestServer server(cases);
    Start();
    FinishBackgroundWork();
    ExpectServedValues();

    QvMain::Instance().SetLevelCustomProperty("level", 7);
    FinishBackgroundWork();
    const auto downloads = server.Records("remoteconfig");
    // One download belongs to the start and the second to the changed property, which only the
    // second carries.
    ASSERT_THAT(downloads, SizeIs(2));
    EXPECT_THAT(downloads[0]["game"]["game_info"]["dungeons"]["normal_dungeons"], SizeIs(53));
    EXPECT_EQ(JsonText(downloads[1]["scene"]["sky_box"]["materials"]), R"([{"id":"level","desc":7}])");
    EXPECT_THAT(server.Records("remoteconfig-events"), testing::Not(IsEmpty()));
    EXPECT_THAT(log.Errors(), IsEmpty());
  });
  Launch([] {
    Start();
    ExpectServedValues();
  });
}

TEST_F(QvMainTest, CasesAreInForceFromTheFirstLaunchWithoutAServer) {
  QvMain::Instance().UseCases(cases);
  Start();
  ExpectServedValues();

  // The key is misspelt on purpose: an unknown name must be refused aloud, not ignored.
  Paths::WriteFile(cases, R"({"dungeon-8d59mbsjz": {"pop_rate_levle": 30}})");
  EXPECT_THROW(QvMain::Instance().UseCases(cases), std::runtime_error);
}

TEST_F(QvMainTest, DamagedFilesDoNotStopTheNextStart) {
  // An undamaged launch first, so that both files exist.
  Launch([] { Start(); });
  for (const char* name : {"qv_setting.json", ".data/db/gametst.db"}) {
    SCOPED_TRACE(name);
    const Paths::Path file = Paths::DataDir() / name;
    const std::string bytes = Paths::ReadFile(file).value();
    // The JSON text keeps at most its first 500 bytes and breaks off. The database loses its first
    // 50, and with them the header by which SQLite knows its files.
    Paths::WriteFile(file, bytes.substr(bytes.starts_with("{") ? 0 : 50, 500));
    // SQLite could restore pages from a write-ahead log left beside the database. Removing a file
    // that does not exist is no error.
    std::filesystem::remove(file.string() + "-wal");
    Launch([&] {
      LogCapture log;
      Start();
      ExpectShippedValues();
      EXPECT_THAT(log.Errors(), SizeIs(1));
      EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    });
  }
}

class FailingServer : public QvMainTest, public testing::WithParamInterface<std::string> {};

TEST_P(FailingServer, ChangesNoValueAndDelaysNeitherStartNorExit) {
  LogCapture log;
  AnalyticsCapture analytics;
  // Optional, so that the mode "down" can end the server in the middle of the test.
  std::optional<TestServer> server(std::in_place, cases);
  if (GetParam() == "down") {
    const std::string url = server->Url();
    server.reset();
    // The address is copied before the server goes and set afterwards, so the game has a server to
    // ask but nobody answers.
    AppSettings::SetServer(url);
  } else {
    server->Fail("remoteconfig", GetParam());
  }

  Start();
  if (GetParam() == "hang") {
    // The start went on while the request is still out: it waited for no reply.
    EXPECT_FALSE(BackgroundWork::WaitUntilIdle(std::chrono::milliseconds(0)));
    MessageLoop::RunAllUntilIdle();
  } else {
    FinishBackgroundWork();
    // Garbage is still a reply, so it is logged as refused and not counted as an abnormal request.
    // A dead server and a 500 both end in the connection error and one such event.
    EXPECT_THAT(log.Errors(), Contains(HasSubstr(GetParam() == "garbage" ? "The remote config's reply is refused"
                                                                         : "Qv---RemoteCfgConnectFail:errorCode:-1")));
    EXPECT_THAT(analytics.Of("qv_request_abnormal"), SizeIs(GetParam() == "garbage" ? 0 : 1));
  }
  ExpectShippedValues();

  MyQvSessionController::Instance().EndSession();
  MessageLoop::Shutdown();
  // Closing stopped whatever was still out, the hanging request too.
  EXPECT_TRUE(BackgroundWork::WaitUntilIdle(std::chrono::milliseconds(0)));
}

INSTANTIATE_TEST_SUITE_P(Modes, FailingServer, testing::Values("down", "hang", "500", "garbage"),
                         [](const auto& mode) { return mode.param; });

}  // namespace
