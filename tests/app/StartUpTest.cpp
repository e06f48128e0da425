/*
 * Boots the whole game inside the test process and steps it frame by frame, checking what the
 * start does to the saves, the analytics, the loading screen and the log. A test plants its
 * preferences, locale, network state or table rows before the boot, because the start-up
 * procedures read them on their way. The fixture supplies an English locale and language
 * beforehand and shuts the game down afterwards. Results are read from captures of events, errors
 * and analytics, and from the log of opened URLs.
 */
#include <gmock/gmock.h>

#include "app/Boot.h"
#include "app/GameEntry.h"
#include "app/MonoLifeCycle.h"
#include "app/ProcedureBase.h"
#include "economy/bag/BagManager.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "platform/SystemInfo.h"
#include "profile/settings/RateUs.h"
#include "profile/settings/Setting.h"
#include "profile/upgrades/LevelGroupBugFix.h"
#include "resources/sound/AudioMgr.h"
#include "resources/sound/SoundManager.h"
#include "save/DAssets.h"
#include "save/DPlayData.h"
#include "save/ModeRecords.h"
#include "save/SettingsX.h"
#include "standins/StandInLog.h"
#include "support/AnalyticsCapture.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TestServer.h"
#include "ui/kit/Kit.h"
#include "ui/loading/GDPRpopView.h"
#include "ui/loading/LoadingComponet.h"
#include "ui/loading/LoadingUI.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// ProcedureGame, the last of the chain, is entered in the ninth frame after Boot::Start, so
// RunChain needs nine single-frame steps to reach it.
constexpr int kFramesToStart = 9;

class StartUpTest : public testing::Test {
 protected:
  void SetUp() override {
    SystemInfo::SetLocale("en_US");
    Prefs::SetString("default_language", "en");
  }
  void TearDown() override { Boot::Shutdown(); }

  // A failed ASSERT returns from this helper alone, so the calling test goes on with a game that
  // is not running and reports further failures.
  static void RunChain() {
    Boot::Start();
    for (int frame = 0; frame < kFramesToStart; ++frame) RunFrames();
    ASSERT_TRUE(Word::GameEntry::Instance().IsRunning());
  }

  static void Tap(Node& root, std::string_view name) { TapAt(root.Find(name)->WorldRect().Center()); }

  static std::vector<std::string> OpenedUrls() {
    std::vector<std::string> urls;
    for (const Json& call : StandInLog::Read("native", "open_url")) urls.push_back(call.at("url"));
    return urls;
  }

  AnalyticsCapture analytics_;
};

TEST_F(StartUpTest, EntersOneProcedureAFrameInOrder) {
  LogCapture log;
  std::vector<std::string> entered;
  // Taken before Boot::Start, so that whatever is entered in the first frame run is written as
  // frame 1.
  const int64_t firstFrame = Time::FrameCount();
  Analysis::Logger::Observe(&analytics_, [&](const std::string& name, const Analysis::Params& params) {
    if (name != "procedure_enter") return;
    const std::string procedure = ParseJson(params.ToJsonText())->at("name");
    entered.push_back(fmt::format("{} {}", Time::FrameCount() - firstFrame, procedure));
  });
  RunChain();
  RunFrames(2s);

  // Ten procedures fit into nine frames because ProcedureLaunch and ProcedureBasic share the
  // first; from then on one is entered per frame.
  EXPECT_THAT(entered,
              ElementsAre("1 ProcedureLaunch", "1 ProcedureBasic", "2 ProcedureCheckVersion", "3 ProcedureQvhelm",
                          "4 ProcedureMultiLanguage", "5 ProcedureAd", "6 ProcedureLoadConfig", "7 ProcedureInitData",
                          "8 ProcedureReport", "9 ProcedureGame"));
  // One fewer than the entries: ProcedureGame is entered but not left.
  EXPECT_EQ(analytics_.Of("procedure_leave").size(), 9u);
  EXPECT_THAT(analytics_.Of("app_login"), ElementsAre(R"({"coins":0,"compass":0})"));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// The first start runs in a process of its own, which spends the grants; the second, on the same saves, runs here.
TEST_F(StartUpTest, ARestartRunsTheSameChainAndGrantsNothingTwice) {
  const auto folder = Paths::DataDir();
  // Used by both processes. The language is set after the folder is opened, so that it lands in
  // the preferences the chain will read.
  const auto startFromDisk = [&folder] {
    ASSERT_EQ(Prefs::Open(folder), Prefs::OpenResult::Opened);
    Prefs::SetString("default_language", "en");
    RunChain();
    RunFrames(2s);
  };
  // The child shares no memory with this process afterwards, so only the saves on disk carry over,
  // and its exit code is its whole verdict: 0 if both first grants were flagged. The balances are
  // spent down to zero so that a second grant would show. std::_Exit runs neither TearDown nor
  // destructors, hence the Shutdown by hand before it.
  EXPECT_EXIT(
      {
        startFromDisk();
        auto& bag = BagManager::Instance();
        for (const int item : {ItemId::Diamond, ItemId::Crown}) bag.CostItem(item, bag.GetItemNum(item), true, false);
        const bool granted = DAssets::Instance().IsFirstDiamondAdded() && DAssets::Instance().IsFirstCrownAdded();
        Boot::Shutdown();
        std::_Exit(granted ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");

  std::vector<std::string> entered;
  const int64_t firstFrame = Time::FrameCount();
  Analysis::Logger::Observe(&analytics_, [&](const std::string& name, const Analysis::Params& params) {
    if (name == "procedure_enter") {
      entered.push_back(
          fmt::format("{} {}", Time::FrameCount() - firstFrame, ParseJson(params.ToJsonText())->at("name")));
    }
  });
  startFromDisk();
  EXPECT_THAT(entered,
              ElementsAre("1 ProcedureLaunch", "1 ProcedureBasic", "2 ProcedureCheckVersion", "3 ProcedureQvhelm",
                          "4 ProcedureMultiLanguage", "5 ProcedureAd", "6 ProcedureLoadConfig", "7 ProcedureInitData",
                          "8 ProcedureReport", "9 ProcedureGame"));
  // The child left both balances at 0, so any other number would mean that this start had granted
  // again.
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Diamond), 0);
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Crown), 0);
  // The child's own login went to its copy of the capture, so just this process's login is
  // counted.
  EXPECT_EQ(analytics_.Of("app_login").size(), 1u);
  EXPECT_THAT(analytics_.Of("af_today_login"), IsEmpty()) << "the same day";
}

TEST_F(StartUpTest, TheBarFillsIn27FramesAndTheScreenClosesOnTheNext) {
  EventCapture closed{EventKeys::LaunchLoadingUIClose};
  EXPECT_FALSE(LoadingComponet::Instance().IsLoading());
  RunChain();
  // A reference to the label on screen, read before the screen closes.
  const Label& text = LoadingComponet::Instance().GetLoadingUI()->Find<kit::Bar>("progress")->GetLabel();
  EXPECT_EQ(text.GetText(), "LOADING 4%");
  // The 4% belong to the first of the 27 frames. These 25 make 26 and show 98%, the next one fills
  // the bar, and the close event comes in the one after that.
  RunFrames(25 * Engine::kFrame);
  EXPECT_EQ(text.GetText(), "LOADING 98%");
  RunFrames();
  EXPECT_THAT(closed.Events(), IsEmpty());
  RunFrames();
  EXPECT_EQ(closed.Events().size(), 1u);
  // The event precedes the end of loading as IsLoading reports it, so the flag is looked at a
  // little later.
  RunFrames(0.2s);
  EXPECT_FALSE(LoadingComponet::Instance().IsLoading());
}

TEST_F(StartUpTest, WaitsForNoServer) {
  TestServer server;
  // The services are made to hang before the boot, so that a procedure or loading screen waiting
  // for a reply would still be waiting after the second given below.
  for (const std::string& service : server.ServiceNames()) server.Fail(service, "hang");
  RunChain();
  RunFrames(1s);
  EXPECT_FALSE(LoadingComponet::Instance().IsLoading());
}

TEST_F(StartUpTest, AsksForNoConsentOffline) {
  // Replaces the fixture's en_US before the boot.
  SystemInfo::SetLocale("de_DE");
  Network::SetReachable(false);
  RunChain();
  RunFrames(1s);
  EXPECT_FALSE(LoadingComponet::Instance().IsLoading());
  // The missing key shows that no consent was stored on the player's behalf either.
  EXPECT_FALSE(Prefs::HasKey(GDPRpopView::AgreeGdprLocalKey));
}

TEST_F(StartUpTest, APlayerWhoHoldsDiamondsGetsTheCrownGrantOnly) {
  Boot::Start();
  // Six frames end with ProcedureLoadConfig entered. The seventh enters ProcedureInitData, where
  // the grants are made, so the diamond must be in the bag between the two.
  RunFrames(6 * Engine::kFrame);
  auto& bag = BagManager::Instance();
  bag.Init();
  bag.AddItem(ItemId::Diamond, 1, false);
  RunFrames();
  EXPECT_EQ(bag.GetItemNum(ItemId::Diamond), 1);
  // The flag records a grant made, not one considered: a single diamond withholds the grant and
  // leaves the flag unset.
  EXPECT_FALSE(DAssets::Instance().IsFirstDiamondAdded());
  EXPECT_TRUE(DAssets::Instance().IsFirstCrownAdded());
}

TEST_F(StartUpTest, AFailingManagerIsNamedAndTheOthersStillStart) {
  LogCapture log;
  // The row names a chapter that has no row of its own, which makes ConfigChapterList::Init fail
  // when ProcedureInitData runs in the seventh frame.
  AddRows("chapter_list", R"([{"id": "999", "chapter": "missing"}])");
  Boot::Start();
  RunFrames(7 * Engine::kFrame);
  EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("ConfigChapterList::Init()")));
  // Initialisation is still marked as done and the diamonds are still granted, so the failure is
  // logged and does not end the chain.
  EXPECT_TRUE(Word::ProcedureBase::GameInited());
  EXPECT_GT(BagManager::Instance().GetItemNum(ItemId::Diamond), 0);
}

// So old that it has neither the bag nor remote config.
TEST_F(StartUpTest, AnOldInstallationKeepsItsCoinsAndItsLevel) {
  LogCapture log;
  // These keys must be written before the boot: the chain reads the 120 coins and level 3 from
  // them, and the checks below expect both unchanged.
  Prefs::SetString("app_first_version", "1.2.0");
  Prefs::SetString("Player__last_version_name", "1.2.0");
  Prefs::SetInt("Player__first_version_code", 1200);
  SettingsX::SetLong("Player__first_open_time", 1'600'000'000);
  Prefs::SetInt("game_assets__coin", 120);
  Prefs::SetInt("play_main__progress_level", 3);
  RunChain();
  RunFrames(2s);

  EXPECT_THAT(analytics_.Of("app_login"), ElementsAre(R"({"coins":120,"compass":0})"));
  EXPECT_EQ(DPlayData::Instance().TopLevel(), 3);
  EXPECT_TRUE(LevelGroupBugFix::Instance().IsInitFixedLevelGroupBug());
  EXPECT_TRUE(DColorGuide::Instance().ColorEnterGuideModule());
  EXPECT_FALSE(LoadingComponet::Instance().IsLoading());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(StartUpTest, PausesAreSpreadAlwaysButReportedOnlyOnceStarted) {
  EventCapture events{ApplicationEvent::OnPause};
  std::vector<bool> heard;
  MonoLifeCycle::OnPause.Add(&events, [&](bool paused) { heard.push_back(paused); });
  Boot::Start();
  // The first round pauses one frame after the start, amid the chain; the second comes a second
  // later, with the game running.
  for (const Seconds wait : {Engine::kFrame, Seconds(1)}) {
    RunFrames(wait);
    Engine::SetPaused(true);
    Engine::SetPaused(false);
  }
  EXPECT_THAT(heard, ElementsAre(true, false, true, false));
  EXPECT_EQ(events.Of<bool>(ApplicationEvent::OnPause), heard);
  // Two pauses were heard but one is reported: the pause in the first round reaches the listeners
  // without leaving an analytics event.
  EXPECT_THAT(analytics_.Of("MoveToBackground"), ElementsAre(R"({"phase":"not_loading"})"));
  EXPECT_THAT(analytics_.Of("MoveToForeground"), ElementsAre(R"({"phase":"loading"})", R"({"phase":"not_loading"})"));
}

TEST_F(StartUpTest, TheSettingsSilenceTheGameAndOpenTheirPages) {
  RunChain();
  RunFrames(2s);
  auto& settings = *UI().ShowPanel<Setting>();
  RunFrames(1s);
  // Each tap flips the switch, so the first turns the sound off and the second turns it on again.
  Tap(settings, "sound");
  EXPECT_FALSE(SoundManager::PlaySound(SOUND_NAME::Stamp));
  Tap(settings, "sound");
  EXPECT_TRUE(SoundManager::PlaySound(SOUND_NAME::Stamp));
  Tap(settings, "music");
  EXPECT_EQ(AudioMgr::Instance().MusicVolume(), 0);
  Tap(settings, "music");
  EXPECT_GT(AudioMgr::Instance().MusicVolume(), 0);

  // The pages ship with the game, and open as files.
  for (const char* link : {"privacy", "terms", "subscriptions", "contact"}) Tap(settings, link);
  // Made absolute and normalised, so that the expected URLs hold even if the asset folder is given
  // as a relative path.
  const std::string pages =
      "file://" + std::filesystem::absolute(Paths::AssetDir() / "pages").lexically_normal().string();
  EXPECT_THAT(OpenedUrls(),
              ElementsAre(pages + "/privacy.html", pages + "/terms.html", pages + "/store/account/subscriptions.html",
                          StartsWith("mailto:feedback@tessaly.example?subject=linux_2.0.0_")));
}

TEST_F(StartUpTest, OnlyTheTopRatingLeadsToTheStore) {
  RunChain();
  for (const char* star : {"star4", "star5"}) {
    RunFrames(2s);
    // On the second pass this is the check of the four-star rating: it was submitted and opened
    // nothing.
    EXPECT_THAT(OpenedUrls(), IsEmpty());
    auto& rating = *UI().ShowPanel<RateUs>();
    RunFrames(1s);
    Tap(rating, star);
    Tap(rating, "rate");
  }
  EXPECT_THAT(OpenedUrls(), ElementsAre("market://details?id=com.tolvanu.words"));
}

}  // namespace
