#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "engine/Engine.h"
#include "platform/Text.h"
#include "save/DUser.h"
#include "services/analytics/FileWriteManager.h"
#include "services/device/Devices.h"
#include "services/device/IDs.h"
#include "services/device/NativeBridge.h"
#include "services/device/NativeCaller.h"
#include "services/device/NetworkChecker.h"
#include "services/device/PlayerInfo.h"
#include "services/device/VibrateHelper.h"
#include "standins/StandInLog.h"
#include "support/AnalyticsCapture.h"
#include "support/TestServer.h"

using testing::ElementsAre;

TEST(NativeBridge, ReportsTripsToTheBackgroundAndTimesTheOneAfterAnAdClick) {
  Clock::StartStepped(1'000'000);
  const AnalyticsCapture events;
  std::string moves;
  EventCenter::AddListener(ApplicationEvent::EnterBackground, nullptr, [&] { moves += "<"; });
  EventCenter::AddListener(ApplicationEvent::BackToFront, nullptr, [&] { moves += ">"; });
  AndroidNativeBridge::Instance();
  Sdk<INativeApi>().WatchAdReturn("banner");
  for (int trip = 0; trip < 2; ++trip) {
    Engine::SetPaused(true);
    Clock::Advance(2s);
    Engine::SetPaused(false);
  }
  EXPECT_EQ(moves, "<><>");
  EXPECT_THAT(events.Names(), ElementsAre("app_leave", "app_back_to_front", "app_leave", "app_back_to_front"));
  EXPECT_EQ(NativeCaller::GetLastActiveTime(), 1002);
  EXPECT_EQ(NativeCaller::GetAdReturnTimeStr("banner"), "1002000_1000000");
  NativeCaller::ClearAdReturnTimeInfo("banner");
  EXPECT_EQ(NativeCaller::GetAdReturnTimeStr("banner"), "");
}

TEST(NetworkChecker, AnnouncesAChangeOnceAtItsNextLook) {
  int changes = 0;
  EventCenter::AddListener(ApplicationEvent::NetworkChange, nullptr, [&] { ++changes; });
  NetworkChecker::Instance().Init();
  Network::SetReachable(false);
  EXPECT_NE(NetworkChecker::Instance().NetworkStatus(), NetworkReachability::NotReachable);
  for (int frame = 0; frame < 80; ++frame) Engine::Step(100ms);
  EXPECT_EQ(NetworkChecker::Instance().NetworkStatus(), NetworkReachability::NotReachable);
  EXPECT_EQ(changes, 1);
}

TEST(PerformanceUtil, ACrashMarksTheDeviceForAWeek) {
  Clock::StartStepped(1'800'000'000'000);
  PlayerInfo::Instance().SetAppCenterCrashTimestamp(Clock::UnixSeconds() - 604'800);
  EXPECT_TRUE(PerformanceUtil::IsLowDevice());
  Clock::Advance(1s);
  EXPECT_FALSE(PerformanceUtil::IsLowDevice());
}

TEST(IDs, KeepTheCustomIdGivenBeforeInit) {
  auto& device = ids::IDs::Instance();
  EXPECT_EQ(device.GetGAID().error, ids::IDsError::NOT_INIT);
  device.SetCUID("first").Init();
  device.SetCUID("second");
  EXPECT_EQ(device.GetCUID().id, "first");
  EXPECT_EQ(device.GetCUID().type, ids::CUIDType::UUID);
  EXPECT_EQ(device.GetGAID().id, PlayerInfo::Instance().GetGAID());
}

TEST(VibrateHelper, TheRemoteLevelOpensMomentsInSteps) {
  Clock::StartStepped(0);
  size_t seen = 0;
  const auto playAll = [&] {
    for (int module = 0; module <= static_cast<int>(VibrationModule::ClickButton); ++module) {
      VibrateHelper::PlayVibrationModule(static_cast<VibrationModule>(module));
      Clock::Advance(2s);
    }
    std::vector<std::string> played;
    for (const auto entries = StandInLog::Read("haptics"); seen < entries.size(); ++seen) {
      played.push_back(entries[seen].value("name", entries[seen]["call"].get<std::string>()));
    }
    return Text::Join(played, " ");
  };
  DUser::Instance().SetSettingVibration(0);
  EXPECT_EQ(playAll(), "");
  DUser::Instance().SetSettingVibration(1);
  EXPECT_EQ(playAll(), "Selection constant");
  QvConfigManager::Instance().UseLocalValues(R"({"Vibration": {"vibration_level": 3}})");
  EXPECT_EQ(playAll(), "Selection constant SoftImpact clip LightImpact");
}

TEST(FileWriteManager, WritesOnlyWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    AppSettings::Set("diagnostics.log_files", on);
    FileWriteManager::Init(Paths::DataDir());
    FileWriteManager::WriteLog(Analysis::FileWriteType::QvLog, "a line");
    FileWriteManager::Destroy();
    for (const char* file : {"Log/QvLog.txt", "Log/All.txt"}) {
      EXPECT_EQ(Paths::ReadFile(Paths::DataDir() / file).value_or("").ends_with("\na line\n"), on);
    }
  }
}

TEST(StandInLog, StaysBoundedAndKeepsTheLatest) {
  const std::string filler(StandInLog::kFullSize / 4, 'x');
  for (int number = 1; number <= 20; ++number) StandInLog::Record("any", "call", {{"n", number}, {"text", filler}});
  const auto entries = StandInLog::Read("any");
  EXPECT_LE(entries.size(), 8u);
  EXPECT_EQ(entries.back()["n"], 20);
}

TEST(StandInLog, AFullDiskLosesARecordWholeAndTheNextStartsALineOfItsOwn) {
  const auto file = Paths::DataDir() / "standins" / "any.jsonl";
  StandInLog::Record("any", "first");
  const auto written = std::filesystem::file_size(file);
  // The disk fills up part of the way through the second record: a write past this size fails with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit full{.rlim_cur = static_cast<rlim_t>(written + 8), .rlim_max = limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  StandInLog::Record("any", "second", {{"text", std::string(100, 'x')}});
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  EXPECT_EQ(std::filesystem::file_size(file), written);
  StandInLog::Record("any", "third");
  // A writer killed in the middle of a line leaves it cut; what comes after is a line of its own.
  ASSERT_TRUE(Paths::AppendFile(file, R"({"call":"cu)"));
  StandInLog::Record("any", "fourth");
  std::vector<std::string> calls;
  for (const auto& entry : StandInLog::Read("any")) calls.push_back(entry.value("call", ""));
  EXPECT_THAT(calls, testing::ElementsAre("first", "third", "fourth"));
}
