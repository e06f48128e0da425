#pragma once

#include <gmock/gmock.h>

#include "ads/GameAdManager.h"
#include "app/Boot.h"
#include "app/GameEntry.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "engine/scene/Scene.h"
#include "platform/Json.h"
#include "standins/StandInLog.h"
#include "standins/ads/MediationStandIn.h"
#include "support/AnalyticsCapture.h"
#include "support/Frames.h"
#include "support/LocalClock.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"

/// The whole game, started on a stepped clock and left at its launch screen, with the mediation stand-in behind it.
class AdsFixture : public testing::Test {
 protected:
  void SetUp() override { SetLocalTime(DateTime(2027, 1, 4, 10, 0, 0)); }
  void TearDown() override { Boot::Shutdown(); }

  static void Launch(int level, std::string_view remoteValues = "{}") {
    Boot::Start();
    for (int frame = 0; frame < 600 && !Word::GameEntry::Instance().IsRunning(); ++frame) RunFrames();
    UseRemoteValues(remoteValues);
    SetTopLevel(level);
    Pass(5s);
  }

  /// In coarse frames, for long waits.
  static void Pass(Seconds time) {
    for (Seconds passed{}; passed < time; passed += 250ms) {
      Clock::Advance(250ms);
      Engine::Step(250ms);
    }
  }

  /// Does what a level screen does as it opens, and lets the ads load.
  static void Preload() {
    EventCenter::Send(EventKeys::EventTryPreloadRewardad);
    EventCenter::Send(EventKeys::EventTryPreloadIntersAd);
    Pass(1s);
  }

  static GameAdManager& Ads() { return GameAdManager::Instance(); }
  static MediationStandIn& Mediation() { return MediationStandIn::Get(); }

  static bool OnScreen(std::string_view view) {
    const Node* node = Scene::Root().Find(view);
    return node && node->IsActiveInHierarchy();
  }

  static void Tap(std::string_view view, std::string_view control) {
    ASSERT_TRUE(OnScreen(view));
    const Node* node = Scene::Root().Find(view)->Find(control);
    ASSERT_TRUE(node && node->IsActiveInHierarchy()) << control;
    TapAt(node->WorldRect().Center());
  }

  /// Whether an interstitial played. One that did is watched and closed, and the next has loaded.
  static bool PlayInterstitial(const std::string& chance = IntersAdSource::LevelNextBtn) {
    std::vector<bool> answers;
    Ads().ShowInterstitial(chance, [&](bool shown) { answers.push_back(shown); });
    const bool shown = OnScreen("FullScreenAd");
    EXPECT_THAT(answers, testing::ElementsAre(shown));
    if (shown) {
      Pass(3s);
      Tap("FullScreenAd", "close");
      Pass(2s);
    }
    return shown;
  }

  /// The units of a format that the game has asked the service to load, in order.
  static std::vector<std::string> Loads(std::string_view format) {
    std::vector<std::string> units;
    for (const Json& entry : StandInLog::Read("mediation", "Load")) {
      if (entry["format"] == format) units.push_back(entry["unit"]);
    }
    return units;
  }

  AnalyticsCapture events_;
};
