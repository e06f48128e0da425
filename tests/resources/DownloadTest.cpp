/*
 * Downloads a language pack from a test server and checks its callbacks, its analytics and the
 * cache. The transfer runs in the background, while the visible progress moves with the frames, so
 * a test finishes the background work first and then runs frames. The callbacks write to one
 * string, which shows their order and any repetition.
 */
#include <gmock/gmock.h>

#include "engine/Assets.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "resources/download/DownLoadCrossDataAsset.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "support/TestServer.h"

namespace {

constexpr const char* kGerman = "ConfigEx/crossdata_de/crossdata_de";

class DownloadTest : public testing::Test {
 protected:
  DownloadTest() { LoadRealTables(); }

  bool AskForGerman() {
    return pack.DownLoad(
        "de", [this] { calls += "arrived "; }, [this] { calls += "loaded "; });
  }

  TestServer server;
  AnalyticsCapture analytics;
  DownLoadCrossDataAsset& pack = Scene::Root().Add("languages").AddComponent<DownLoadCrossDataAsset>();
  std::string calls;
};

TEST_F(DownloadTest, APackCompletesOnThe99thFrameAndThenNeedsNoServer) {
  Clock::StartStepped(0);
  ASSERT_TRUE(AskForGerman());
  FinishBackgroundWork();
  // The transfer is already done, but completion is tied to the frames: 98 are not enough, and the
  // 99th brings both callbacks at a progress of 0.99.
  RunFrames(Engine::kFrame * 98);
  EXPECT_EQ(calls, "");
  RunFrames();
  EXPECT_EQ(calls, "arrived loaded ");
  EXPECT_NEAR(pack.GetDownloadProgress(), 0.99f, 1e-4);
  EXPECT_THAT(analytics.Of("language_download_time"), testing::ElementsAre(R"({"selectLang":"de","time":1})"));

  AppSettings::SetServer("");
  // False means that no download was begun. The pack is in the cache, so only "loaded" is called
  // and no second start is reported.
  EXPECT_FALSE(AskForGerman());
  EXPECT_EQ(calls, "arrived loaded loaded ");
  EXPECT_EQ(analytics.Of("language_download_start").size(), 1);
}

TEST_F(DownloadTest, AFailureLeavesNothingBehindAndCanBeRetried) {
  // Short, so that the hanging request ends as a failure soon.
  AppSettings::Set("assets.timeout_ms", 300);
  for (const char* failure : {"500", "garbage", "hang"}) {
    server.Fail("assets", failure);
    ASSERT_TRUE(AskForGerman());
    FinishBackgroundWork();
    EXPECT_FALSE(pack.IsDownloading()) << failure;
    EXPECT_FALSE(Assets::Find(kGerman, ".bytes")) << failure;
  }
  EXPECT_EQ(analytics.Of("language_download_time"), std::vector<std::string>(3, R"({"selectLang":"de","time":-1})"));

  server.Fail("assets", "");
  AppSettings::Set("assets.timeout_ms", 30000);
  // Repeats the last request with its callbacks. One pair of calls in the end shows that the three
  // failures called neither.
  pack.ReDownLoad();
  FinishBackgroundWork();
  RunFrames(2s);
  EXPECT_EQ(calls, "arrived loaded ");
}

TEST_F(DownloadTest, ACutFileInTheCacheIsFetchedAgain) {
  Paths::WriteFile(Assets::CacheDir() / (std::string(kGerman) + ".bytes"), "cut");
  // A cut file does not count as present.
  EXPECT_FALSE(WzResTool::AssetExists(kGerman));
  const DownloadPoller poll = WzResTool::DownLoadAsset(nullptr, {kGerman});
  EXPECT_GT(poll().TotalBytes, 0);
  FinishBackgroundWork();
  // Nothing is left to fetch, so the total falls to 0.
  EXPECT_EQ(poll().TotalBytes, 0);
  EXPECT_TRUE(WzResTool::AssetExists(kGerman));
}

TEST_F(DownloadTest, TheHelperAnswersEachRequestOnce) {
  auto& helper = pack.GetNode().AddComponent<DownloadHelper>();
  const auto outcome = [&](const std::string& path) {
    calls.clear();
    helper.DownLoad(
        path, [&] { calls += "yes"; }, [&] { calls += "no"; });
    FinishBackgroundWork();
    // Time for a second answer to arrive, which would show as a doubled word.
    RunFrames(2s);
    return calls;
  };
  EXPECT_EQ(outcome(""), "no");
  EXPECT_EQ(outcome("../../etc/passwd"), "no");
  EXPECT_EQ(outcome("ConfigEx/crossdata_xx/crossdata_xx"), "no");
  EXPECT_EQ(outcome("Config/config"), "yes");
  EXPECT_EQ(outcome(kGerman), "yes");
  Network::SetReachable(false);
  // Without a network the answer is "no", even for the pack fetched just before.
  EXPECT_EQ(outcome(kGerman), "no");
}

}  // namespace
