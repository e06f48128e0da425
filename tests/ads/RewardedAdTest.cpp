/*
 * Follows a rewarded ad from the request to the reward. Ask records the callbacks as text in
 * calls_, with a tag to tell requests apart, and TakeCalls hands the list over and empties it, so
 * an expectation covers the calls since the last one, in order. The tests vary how the ad fails,
 * who closes what and when the next request comes, and check that a reward is paid once and to the
 * right request.
 */
#include "AdsFixture.h"
#include "level/screen/ButtonWatchAD.h"
#include "support/EventCapture.h"
#include "ui/loading/Loading.h"
#include "ui/panel/UIManager.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class RewardedAdTest : public AdsFixture {
 protected:
  void Ask(const std::string& tag = "") {
    const auto note = [this, tag](const char* call) { return [this, tag, call] { calls_.push_back(tag + call); }; };
    Ads().ShowRewardedAd(&screen_, RewardSource::shop,
                         {.onFinished = note("paid"),
                          .onBreak = note("broken"),
                          .onShow = [note](bool shown) { note(shown ? "shown" : "not shown")(); },
                          .onLoadingClose = note("gave up")});
  }

  static void WatchToTheEnd() {
    Pass(7s);
    Tap("FullScreenAd", "close");
    RunFrames(1.5s);
  }

  std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }
  static bool IsWaiting() { return UI().IsPanelShow<Loading>(); }

  Owner screen_;
  std::vector<std::string> calls_;
};

TEST_F(RewardedAdTest, PaysOnceWhenFinishedAndNeverWhenBrokenOff) {
  Launch(20);
  Preload();
  for (const AdFault fault : {AdFault::None, AdFault::LateReward, AdFault::InvalidReward}) {
    Mediation().SetFault("rewarded", fault);
    Ask();
    WatchToTheEnd();
    EXPECT_THAT(TakeCalls(), ElementsAre("shown", "paid")) << NameOf(fault);

    Ask();
    Pass(4.5s);
    Tap("FullScreenAd", "skip");
    // Leaves time for a late reward to arrive; a skipped ad must not be paid even then.
    Pass(10s);
    EXPECT_THAT(TakeCalls(), ElementsAre("shown", "broken")) << NameOf(fault);
  }
  EXPECT_THAT(events_.Of("reward_complete"), SizeIs(3));
  EXPECT_THAT(events_.Of("reward_close"), SizeIs(3));
}

TEST_F(RewardedAdTest, WaitsForALoadAndIgnoresRequestsMeanwhile) {
  Launch(5);
  Ask();
  // Gets no callback at all, not even a refusal, while the first is waiting.
  Ask("second ");
  EXPECT_TRUE(IsWaiting());
  WatchToTheEnd();
  EXPECT_THAT(TakeCalls(), ElementsAre("shown", "paid"));
  EXPECT_FALSE(IsWaiting());
}

TEST_F(RewardedAdTest, AnswersWhenNoAdComesAndTheNextRequestGetsTheReward) {
  Launch(5);
  Mediation().SetFault("rewarded", AdFault::Hang);
  Ask("old ");
  RunFrames(18s);
  EXPECT_THAT(TakeCalls(), ElementsAre("old not shown"));
  EXPECT_FALSE(IsWaiting());

  Ask("old ");
  RunFrames(1s);
  // Closing the panel ends the request with onLoadingClose alone. Whatever the load does in the
  // next 2 seconds must not reach the old callbacks.
  EventCenter::Send(EventKeys::EventOnClcikCloseRewadAdLoadingPanel, AdType::Reward);
  Mediation().SetFault("rewarded", AdFault::DisplayFailed);
  Pass(2s);
  EXPECT_THAT(TakeCalls(), ElementsAre("old gave up"));

  Ask("old ");
  Pass(1s);
  // onShow(true) comes before the display fails, so the failure arrives as onBreak.
  EXPECT_THAT(TakeCalls(), ElementsAre("old shown", "old broken"));
  EXPECT_THAT(events_.Of("reward_failed_to_show"), ElementsAre(HasSubstr("AdDisplayFailed")));

  Mediation().SetFault("rewarded", AdFault::None);
  Ask();
  WatchToTheEnd();
  EXPECT_THAT(TakeCalls(), ElementsAre("shown", "paid"));
}

TEST_F(RewardedAdTest, AnInterstitialLeavesTheWaitsPanelUp) {
  Launch(20);
  // Set before Preload, so that the interstitial can load while the rewarded ad is still waited
  // for.
  Mediation().SetFault("rewarded", AdFault::Hang);
  Preload();
  Ask();
  ASSERT_TRUE(PlayInterstitial());
  EXPECT_TRUE(IsWaiting());
}

TEST_F(RewardedAdTest, ARequestRightAfterTheCloseDoesNotLoseTheReward) {
  Launch(5);
  Ask("first ");
  Pass(7s);
  Tap("FullScreenAd", "close");
  while (OnScreen("FullScreenAd")) RunFrames();
  // Asked as soon as the ad has left the screen. The first reward must still reach its own
  // callbacks, ahead of those of the new request.
  Ask();
  RunFrames(2s);
  Tap("FullScreenAd", "skip");
  Pass(2s);
  EXPECT_THAT(TakeCalls(), ElementsAre("first shown", "first paid", "shown", "broken"));
  EXPECT_FALSE(IsWaiting());
}

TEST_F(RewardedAdTest, AScreenThatIsGoneHearsNothingAndTheCapRefuses) {
  Launch(5, R"({"AdCondition": {"reward_max_show": 1}})");
  Ask();
  // Replaces the owner passed to ShowRewardedAd, so the callbacks tied to it stay silent. The show
  // still uses up reward_max_show 1, which is why the next request is refused at once.
  screen_.Renew();
  WatchToTheEnd();
  EXPECT_THAT(TakeCalls(), IsEmpty());

  Ask();
  EXPECT_THAT(TakeCalls(), ElementsAre("not shown"));
  EXPECT_THAT(events_.Of("reward_will_show"), SizeIs(1));
}

TEST_F(RewardedAdTest, TheGiftButtonWithNoCounterToFlyToStillAnnouncesItsCoins) {
  Launch(5);
  Scene::Root().Add<ButtonWatchAD>("gift");
  RunFrames();
  const EventCapture events{EventKeys::EventAssetsCoinNumChange};
  EventCenter::Send(EventKeys::EventOnRewardFlyCoins, 30);
  RunFrames(1s);
  EXPECT_THAT(events.Of<int>(EventKeys::EventAssetsCoinNumChange), ElementsAre(30));
}

}  // namespace
