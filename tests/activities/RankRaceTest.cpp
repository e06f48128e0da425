/*
 * Plays the daily and weekend rank races from join to payout without any screen, and checks the
 * robots, the golden letters and the saved data they rest on. A fake clock and the game's timers
 * are moved by hand, and game events stand in for the player's words and levels. The managers
 * collect those events into rank values, robots gain theirs from time or from the player's levels,
 * and the tests read back places, rewards and analytics. Races follow one order: RequestJoinRank,
 * play, claim, FinishRank. Restarts are imitated by building a second manager over the same stored
 * data.
 */
#include <gmock/gmock.h>

#include <chrono>

#include "activities/core/ActivityViewManager.h"
#include "activities/core/NewActivityManager.h"
#include "activities/golden/GoldenLetterManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/DailyRankPanel.h"
#include "activities/race/RankRobotFactory.h"
#include "activities/race/RankUtil.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "profile/language/MultiLanguageManager.h"
#include "profile/profile/PersonalInformationManager.h"
#include "support/ActivityPlayer.h"
#include "support/AnalyticsCapture.h"
#include "support/LogCapture.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"

using namespace testing;

namespace {

// Shared set-up and player actions for the race tests. analytics_ is a member, so it exists before
// SetUp runs and may already hold events that SetUp itself causes; tests therefore compare against
// a count taken at their start.
class RankRaceTest : public Test {
 protected:
  // The fixed seed makes the random draws of RankUtil repeat from run to run. Level 40 is set
  // before the managers are initialised, and the golden robot test relies on that number.
  void SetUp() override {
    StartActivityPlayer();  // Monday 2027-01-04 10:00
    RankUtil::Random().seed(23);
    SetTopLevel(40);
    NewActivityManager::Instance().Init();
    // The managers outlive a test: end what an earlier one left running.
    if (Daily().HasRunningRank()) Daily().FinishRank();
    if (Weekend().HasRunningRank()) Weekend().FinishRank();
  }
  static DailyRankActivityManager& Daily() {
    return *NewActivityManager::Instance().GetActivityManagerByType<DailyRankActivityManager>(
        NewActivityType::TYPE_DAILY_RANK);
  }
  static WeekendRankActivityManager& Weekend() {
    return *NewActivityManager::Instance().GetActivityManagerByType<WeekendRankActivityManager>(
        NewActivityType::TYPE_WEEKEND_RANK);
  }
  static std::string Self() { return PersonalInformationManager::Instance().GetUserId(); }
  /// Game time and the clock move together, a second at a time, as while the game is in front.
  static void Play(int seconds) {
    // The clock moves before the timers in each step, so a callback that reads the time sees the
    // second that has just passed. One big jump would give the timers a single update instead of
    // one for each second.
    for (int i = 0; i < seconds; ++i) {
      platform::Clock::Advance(std::chrono::seconds(1));
      TimerManager::Instance().Update(Seconds(1));
    }
  }
  /// The game is in the background: the clock moves, the game's timers do not.
  static void Away(int seconds) {
    // TimerManager gets no update between the two events, so whatever fell due meanwhile has to be
    // caught up from the clock after the second event.
    EventCenter::Send(ApplicationEvent::OnPause, true);
    platform::Clock::Advance(std::chrono::seconds(seconds));
    EventCenter::Send(ApplicationEvent::OnPause, false);
  }
  /// The player completes a level of `words` words in `seconds`.
  static void CompleteLevel(int words, int seconds) {
    // Time passes before each word: 4 words in 120 seconds come at 30, 60, 90 and 120. The
    // division is whole, so pass seconds that divide by the words, or less time is played than the
    // cost recorded below.
    for (int i = 0; i < words; ++i) {
      Play(seconds / words);
      EventCenter::Send(EventKeys::EventWordCompleted);
    }
    // The cost is stored under the level just played, so the level is read before it is raised.
    // Both writes come before the completion event, so its listeners find them in place.
    const int level = DPlayData::Instance().TopLevel();
    DPlayData::Instance().SetLevelCostTime(level, seconds);
    SetTopLevel(level + 1);
    EventCenter::Send(EventKeys::EventOnMainLevelComplete);
  }
  static int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

  AnalyticsCapture analytics_;
};

// A goal type must match to the letter: a capital, a trailing space or an empty text gives nullopt
// rather than a nearest kind.
TEST_F(RankRaceTest, GoalTypesParseExactly) {
  for (const auto& [text, kind] :
       std::vector<std::pair<std::string, std::optional<RankEnum>>>{{"words", RankEnum::Word},
                                                                    {"level", RankEnum::Level},
                                                                    {"score", RankEnum::Score},
                                                                    {"butterfly", RankEnum::Butterfly},
                                                                    {"golden", RankEnum::GoldenLetter},
                                                                    {"Words", std::nullopt},
                                                                    {"level ", std::nullopt},
                                                                    {"", std::nullopt}})
    EXPECT_EQ(RankUtil::ParseRankEnum(text), kind) << text;
  // The fixed 4 and the digit from 8, 9, a or b are the version and variant marks of a random
  // UUID.
  EXPECT_THAT(RankUtil::NewGuid(), MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST_F(RankRaceTest, RestAndWorkAlternateFromCreationOrFromTheDayStart) {
  // The first number is the rest and the second the work, whatever the field's name suggests. One
  // cycle is 10800 seconds: rest up to 3600, work up to 10800, then rest again. A boundary second
  // still belongs to the phase that ends, so 3600 rests and 10800 works; 14401 is 3601 into the
  // second cycle and works.
  RankRobotArgs args{.StepTime = 60, .DailyWorkAndRestTime = {3600, 7200}};
  RankRobotStep robot("Ann", "us", RankEnum::Level, 100, args);
  const int64_t created = platform::Clock::UnixSeconds();
  for (const auto& [after, rest] : std::vector<std::pair<int64_t, bool>>{
           {0, true}, {1800, true}, {3600, true}, {3601, false}, {10800, false}, {10801, true}, {14401, false}})
    EXPECT_EQ(robot.IsRest(created + after), rest) << after;
  robot.UseTotalDay = true;  // created at 10:00: the cycle began at midnight, so 10:00 is 1 hour into a rest
  // 10:00 is 36000 seconds after midnight, which is three cycles of 10800 plus 3600, the last
  // second of a rest. An hour later the place in the cycle is 7200, well inside the work.
  EXPECT_TRUE(robot.IsRest(created));
  EXPECT_FALSE(robot.IsRest(created + 3600));
  robot.DailyWorkAndRestTime = {0, 0};  // a cycle that never ends counts as none
  EXPECT_FALSE(robot.IsRest(created));
}

TEST_F(RankRaceTest, ARobotAfterItsEndRestsAndAGoldenRobotGetsHalfTheLetters) {
  const int64_t now = platform::Clock::UnixSeconds();
  // The end itself is already too late: a step at 50 seconds counts, one at exactly 100 does not.
  // The robot then stands at 1 of 10, so it is finished by time and not by its goal.
  RankRobotStep late("Ann", "us", RankEnum::Level, 10, {.StepTime = 60, .DestroyTime = now + 100});
  EXPECT_TRUE(late.TryExecute(now + 50));
  EXPECT_FALSE(late.TryExecute(now + 100));
  EXPECT_EQ(late.Cur, 1);
  EXPECT_FALSE(late.IsGoalFinish());
  EXPECT_TRUE(late.IsFinish(now + 100));

  // One step of a golden robot is worth a level's letters, not 1. The level is the player's top
  // level 40 from SetUp, and the half is a whole division.
  RankRobotStep golden("Bo", "us", RankEnum::GoldenLetter, 0, {.RobotLevel = 0, .StepTime = 60});
  golden.TryExecute(now);
  EXPECT_EQ(golden.Cur, ARankRobot::LevelLetterCount(40) / 2);
}

TEST_F(RankRaceTest, AStepRobotCatchesUpOnTheStepsItMissedWhileOff) {
  // Steps fall due at whole minutes from creation, not from the moment of going online. That is
  // why 150 seconds give two, and 310 seconds in all give five even though the robot was off for
  // 160 of them.
  RankRobotStep robot("Ann", "us", RankEnum::Level, 100, {.StepTime = 60});
  robot.OnLine();
  Play(150);  // 10:02:30: two levels
  EXPECT_EQ(robot.Cur, 2) << robot.ToJson();
  robot.OffLine();
  platform::Clock::Advance(std::chrono::seconds(160));  // on again at 10:05:10
  robot.OnLine();
  EXPECT_EQ(robot.Cur, 5) << robot.ToJson();  // 10:03, 10:04 and 10:05
  // Off past the race's end, it still plays the levels that fell due before the end.
  const int64_t now = platform::Clock::UnixSeconds();
  RankRobotStep away("Bo", "us", RankEnum::Level, 100, {.StepTime = 60, .DestroyTime = now + 600});
  away.OnLine();
  away.OffLine();
  platform::Clock::Advance(std::chrono::seconds(3600));
  away.OnLine();
  EXPECT_EQ(away.Cur, 9) << away.ToJson();  // every minute until the end, which is too late for the tenth
  // Saving, loading and saving again must give the same text. The id has to survive too, because a
  // race refers to its robots by id.
  const std::string saved = robot.ToJson();
  RankRobotStep restored(*platform::ParseJson(saved));
  EXPECT_EQ(restored.ToJson(), saved);
  EXPECT_EQ(restored.Id(), robot.Id());
}

TEST_F(RankRaceTest, APurseRobotKeepsItsShareOfThePlayersLevels) {
  // The ratio caps the robot at half of the player's levels: 6 levels times 0.5 is 3. The 400
  // seconds played afterwards are ten more step times, so a robot driven by time alone would have
  // gone past 3.
  RankRobotPurse robot("Ann", "us", RankEnum::Level, 100, {.StepTime = 40, .PurseRatio = 0.5f});
  robot.OnLine();
  for (int i = 0; i < 6; ++i) CompleteLevel(3, 90);
  Play(400);
  EXPECT_EQ(robot.Cur, 3);
}

TEST_F(RankRaceTest, TheFactoryGivesEachTypeItsRowsAndNeverTheSameIdentityTwice) {
  // The two lists run side by side, one entry for each row of robots: counts 2, 3 and 1 with robot
  // levels 1, 1 and 2. The result keeps that order, so the sixth robot is the single one of the
  // third row and has level 2.
  auto robots = RankRobotFactory::CreateRobots(RankEnum::Word, 1.5f, 30, 0, {2, 3, 1}, {1, 1, 2}, false, false);
  ASSERT_THAT(robots, SizeIs(6));
  std::set<std::string> names;
  // Identity is name and country together, so two robots may share a name if their countries
  // differ. The set would drop a repeated pair and come out smaller than 6.
  for (const auto& robot : robots) names.insert(robot->Name() + robot->Country);
  EXPECT_THAT(names, SizeIs(6));
  std::vector<RankRobotType> types;
  for (const auto& robot : robots) types.push_back(robot->RobotType());
  using enum RankRobotType;
  EXPECT_THAT(types, ElementsAre(Purse, Purse, Step, Step, Step, Purse));
  EXPECT_EQ(robots[5]->RobotLevel, 2);
  // The second argument, 1.5, divides the step time: 67 / 1.5 is about 44.7 seconds, so a larger
  // factor makes faster robots.
  EXPECT_FLOAT_EQ(static_cast<RankRobotPurse&>(*robots[0]).StepTime(), 67 / 1.5f);
  // Lists of different lengths are refused with an exception, not cut to the shorter one.
  EXPECT_THROW(RankRobotFactory::CreateRobots(RankEnum::Word, 1, 30, 0, {2, 3}, {1, 1, 1}, false, false),
               std::invalid_argument);
}

TEST_F(RankRaceTest, ARaceWithoutRobotCountsIsNotStarted) {
  // The round lists two counts, while the factory test above uses three. An exception leaving
  // RequestJoinRank would fail this test, so the join has to end quietly without a race.
  UseRemoteValues(R"({"DailyRank": {"opponent": {"round": [[1, 2]]}}})");
  Daily().RequestJoinRank();
  EXPECT_FALSE(Daily().HasRunningRank());
}

TEST_F(RankRaceTest, AWeekOfDailyRacesRunsHeadlessAndEachRaceEndsAndPaysOnce) {
  // SetUp may have finished a race left by an earlier test, so ends are counted from here.
  const std::size_t endsBefore = analytics_.Of("race_end").size();
  int races = 0, placed = 0;
  for (int day = 0; day < 7; ++day) {
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(Daily().IsShow()) << day;
      Daily().RequestJoinRank();
      ASSERT_TRUE(Daily().HasRunningRank()) << day;
      // This refers to the running race's own data, so it follows the race as it is played. It is
      // not used after FinishRank below.
      const auto& race = *Daily().CurDailyRankData();
      // The racers are the player and the robots, and a new race lists the player first.
      EXPECT_THAT(race.RankRoles, SizeIs(1 + race.RobotIds.size()));
      EXPECT_EQ(race.RankRoles.front(), Self());
      // Each pass plays 120 seconds, so the race can end by its time as well as by its goal. The
      // ten minutes away mix background gaps into the race, which the robots have to bridge.
      while (!Daily().IsRankFinish()) {
        CompleteLevel(4, 120);
        if (Daily().CurDailyRankData()->RankValue % 3 == 0) Away(600);
      }
      for (const std::string& id : race.RankList)
        EXPECT_TRUE(Daily().IsRoleFinish(id)) << "only racers at the goal take places";
      // The place is read before claiming, and only places 1 to 3 pay. Any other value, such as
      // that of a player who never reached the goal, must make the first claim fail as well.
      const int place = Daily().GetRoleRank(Self());
      std::vector<Hint> rewards;
      const int coins = Coins();
      EXPECT_EQ(Daily().TryClaimSelfRankRewards(rewards), place >= 1 && place <= 3);
      EXPECT_FALSE(Daily().TryClaimSelfRankRewards(rewards)) << "a place pays once";
      if (place >= 1 && place <= 3) {
        EXPECT_GT(Coins(), coins);
        ++placed;
      }
      Daily().FinishRank();
      EXPECT_FALSE(Daily().HasRunningRank());
      ++races;
    }
    // 22 hours away, leaving two hours of the day for its two races, bring the clock to the next
    // date. The two seconds of play let the timers run on the new day before IsShow is asked
    // again.
    Away(86400 - 2 * 3600);
    Play(2);
  }
  EXPECT_EQ(races, 14);
  // Guards the paying branch above: if the player never placed in 14 races, none of its checks
  // would have run.
  EXPECT_GT(placed, 0);
  EXPECT_THAT(Daily().GetData<std::vector<int>>(ARankActivityManager::RankHistoryKey, {}), SizeIs(Ge(14)));
  EXPECT_EQ(analytics_.Of("race_end").size(), endsBefore + 14);
}

TEST_F(RankRaceTest, TheStepRobotsOfAFreshDailyRaceMoveWithinItsTime) {
  Daily().RequestJoinRank();
  ASSERT_TRUE(Daily().HasRunningRank());
  const auto& race = *Daily().CurDailyRankData();
  // Stops one second short of the limit, so the robots are examined while the race is still on.
  Play(race.RankLimitTime - 1);
  int moved = 0;
  for (const std::string& id : race.RobotIds) {
    const ARankRobot* robot = Daily().GetRobot(id);
    // Only Step robots are counted. The player completes no level here, and a Purse robot gets its
    // share from the player's levels.
    if (robot->RobotType() == RankRobotType::Step && robot->Cur > 0) ++moved;
  }
  EXPECT_GT(moved, 0) << "a robot that rests through the whole race is no opponent";
}

TEST_F(RankRaceTest, TheRaceTitleNamesTheStageOnlyOnDaysOfSeveralRaces) {
  const struct {
    int rounds, index;
    std::string_view title;
  } cases[] = {{0, 3, ""}, {1, 0, ""}, {2, 0, "I"}, {3, 2, "III"}, {3, 12, "X"}, {3, -1, "I"}};
  for (const auto& c : cases)
    EXPECT_EQ(DailyRankTitleArgument(c.rounds, c.index), c.title) << c.rounds << " " << c.index;
  EXPECT_EQ(DailyRankTipKey(RankEnum::GoldenLetter), "race_tips_golden");
  EXPECT_EQ(DailyRankDescriptionKey(RankEnum::Word), "race_main_words");
  EXPECT_EQ(DailyRankDescriptionKey(static_cast<RankEnum>(5)), "") << "no text for what is no kind";
}

TEST_F(RankRaceTest, AQuitAndRestartRestoresTheSameRacersAndValues) {
  Daily().RequestJoinRank();
  ASSERT_TRUE(Daily().HasRunningRank());
  for (int i = 0; i < 3; ++i) CompleteLevel(4, 120);
  // The quit event comes before the stored text is read, so the comparison covers what a closing
  // game leaves behind.
  EventCenter::Send(ApplicationEvent::OnQuit);
  const std::string before = platform::JsonText(Daily().GetData<platform::Json>(ARankActivityManager::RankDataKey));

  ActivityViewManager view;
  // A second manager over the same stored data plays the restarted game. Init comes first, then
  // OnRegistSuccess, after which the race must be back. Daily() keeps its own copy in memory to
  // compare with.
  DailyRankActivityManager restarted;
  restarted.Init(view);
  restarted.OnRegistSuccess();
  ASSERT_TRUE(restarted.HasRunningRank());
  // The clock has not moved since the quit, so no robot has steps to catch up on and the text must
  // match exactly.
  EXPECT_EQ(platform::JsonText(restarted.GetData<platform::Json>(ARankActivityManager::RankDataKey)), before);
  EXPECT_EQ(restarted.CurDailyRankData()->RankRoles, Daily().CurDailyRankData()->RankRoles);
  for (const auto& [id, robot] : Daily().Robots()) {
    ASSERT_NE(restarted.GetRobot(id), nullptr);
    EXPECT_EQ(restarted.GetRobot(id)->Cur, robot->Cur);
  }
  EXPECT_EQ(restarted.GetRoleRankValue(Self()), Daily().GetRoleRankValue(Self()));
}

TEST_F(RankRaceTest, APlaceLeftUnclaimedIsPaidOnceAtTheNextStartAndTheNextRaceStarts) {
  Daily().RequestJoinRank();
  ASSERT_TRUE(Daily().HasRunningRank());
  // The text is a racer's index in RankRoles and the new value, parted by a bar. Index 0 is the
  // player in a daily race.
  Daily().GmSetProgress(fmt::format("0|{0}", Daily().CurDailyRankData()->RankGoals));  // the player reaches the goal
  ASSERT_TRUE(Daily().IsRankFinish());
  const int place = Daily().GetRoleRank(Self());
  ASSERT_EQ(place, 1);
  const int coins = Coins();
  const std::size_t ends = analytics_.Of("race_end").size();
  int prize = 0;
  // Only the coins of the place are summed, since the checks below compare the coin balance.
  for (const Hint& item : Daily().GetRankRewards(place)) prize += item.Id == ItemId::Coin ? item.Num : 0;
  // With a prize of 0 the balance checks below would pass even if nothing were paid.
  ASSERT_GT(prize, 0);

  // The result is left unclaimed and the game killed: nothing saved it but the race's own changes.
  ActivityViewManager view;
  {
    DailyRankActivityManager restarted;
    restarted.Init(view);
    restarted.OnRegistSuccess();
    EXPECT_FALSE(restarted.HasRunningRank()) << "an ended race must not keep the next from starting";
    EXPECT_EQ(Coins(), coins + prize);
    EXPECT_THAT(restarted.WaitingAutoRewards(), Contains(testing::Field(&Hint::Num, prize))) << "shown by the pop-up";
    EXPECT_EQ(analytics_.Of("race_end").size(), ends + 1);
    EXPECT_TRUE(restarted.IsShow());
    restarted.RequestJoinRank();
    EXPECT_TRUE(restarted.HasRunningRank()) << "the next race starts";
    restarted.FinishRank();
  }
  // A second restart finds neither the paid race nor the one finished above. The ends stay at two,
  // one for each race, and the coins do not move again.
  DailyRankActivityManager again;
  again.Init(view);
  again.OnRegistSuccess();
  EXPECT_FALSE(again.HasRunningRank());
  EXPECT_EQ(analytics_.Of("race_end").size(), ends + 2);
  EXPECT_EQ(Coins(), coins + prize) << "a place pays once";
}

TEST_F(RankRaceTest, TheWeekendRobotsOfALastPlaceKeepTheWeakestLevel) {
  // The table's rows run from level 1, the weakest, to 10; a level under them would take the strongest rows.
  platform::Clock::Advance(std::chrono::hours(24 * 5));  // Saturday 10:00
  Play(2);
  if (!Weekend().IsShow()) GTEST_SKIP() << "the weekend run is not open on this date";
  Weekend().SetRankRobotLevels({1, 1, 1});
  Weekend().RequestJoinRank();
  ASSERT_TRUE(Weekend().HasRunningRank());
  const auto& roles = Weekend().CurWeekendRankData()->RankRoles;
  ASSERT_GE(roles.size(), 7u) << "the last places lower the levels";
  // The player has scored nothing, so pushing each robot forward puts the player last. That is the
  // case in which FinishRank lowers the levels, and from 1 they must not fall to 0.
  for (const auto& [id, robot] : Weekend().Robots()) robot->GmProgress(100);
  ASSERT_EQ(Weekend().GetRoleRank(Self()), static_cast<int>(roles.size())) << "the player is last";
  Weekend().FinishRank();
  EXPECT_THAT(Weekend().RankRobotLevels(), ElementsAre(1, 1, 1));
}

TEST_F(RankRaceTest, TheWeekendRaceOrdersByValueWithThePlayerFirstOnATie) {
  platform::Clock::Advance(std::chrono::hours(24 * 5));  // Saturday 10:00
  Play(2);
  if (!Weekend().IsShow()) GTEST_SKIP() << "the weekend run is not open on this date";
  Weekend().RequestJoinRank();
  ASSERT_TRUE(Weekend().HasRunningRank());
  const auto& race = *Weekend().CurWeekendRankData();
  for (int i = 0; i < 4; ++i) CompleteLevel(4, 120);
  for (std::size_t i = 1; i < race.RankRoles.size(); ++i)
    EXPECT_GE(Weekend().GetRoleRankValue(race.RankRoles[i - 1]), Weekend().GetRoleRankValue(race.RankRoles[i]));
  const auto self = std::ranges::find(race.RankRoles, Self()) - race.RankRoles.begin();
  // The leader's value is read before the player's is changed. The index found above counts from
  // 0, while GetRoleRank counts from 1, so first place is 1.
  const int top = Weekend().GetRoleRankValue(race.RankRoles.front());
  Weekend().GmSetProgress(fmt::format("{0}|{1}", self, top));  // level with the leader
  EXPECT_EQ(Weekend().GetRoleRank(Self()), 1);
}

TEST_F(RankRaceTest, GoldenLettersShowOnlyDuringAGoldenRaceAndCountTowardsIt) {
  auto& golden = GoldenLetterManager::Instance();
  golden.Init();
  EventCenter::Send(GameEventKeys::GameStart, GamePlayType::Normal);
  EXPECT_FALSE(golden.Support()) << "no race runs";

  // The remote values have to be in place before the join, which picks the race's goal from them.
  UseRemoteValues(R"({"DailyRank": {"match_config": {"match": {"1": {"goaltype": "golden", "goalnum": [30],
                                                                     "timelimit": [1800]}}}}})");
  Daily().RequestJoinRank();
  ASSERT_EQ(Daily().RunningKind(), RankEnum::GoldenLetter);
  // GameStart is sent again for each situation: Support answers for the level that has just
  // started, taking both the race and the play type into account.
  EventCenter::Send(GameEventKeys::GameStart, GamePlayType::Normal);
  EXPECT_TRUE(golden.Support());
  EventCenter::Send(GameEventKeys::GameStart, GamePlayType::DailyV2);
  EXPECT_FALSE(golden.Support()) << "daily puzzles are never golden";

  EventCenter::Send(GameEventKeys::GameStart, GamePlayType::Normal);
  // Null letters will do, since only their number matters here: five letters give the indices 0 to
  // 4.
  EventCenter::Send(EventKeys::EventLetterInitSuccess, std::vector<LetterSpeltBase*>(5, nullptr));
  EXPECT_THAT(golden.CurrentLevelGoldenLetters(), Optional(ElementsAre(0, 1, 2, 3, 4)));
  // Six wrong words against five letters: the last one meets an empty list and must leave it
  // empty.
  for (int i = 0; i < 6; ++i) EventCenter::Send(EventKeys::EventSpeltWrongWord, std::string("XQZ"));
  EXPECT_THAT(golden.CurrentLevelGoldenLetters(), Optional(IsEmpty()))
      << "each wrong word takes one, then none is left";
  LogCapture log;
  EventCenter::Send(MultiLanguageEvent::LanguageChange);
  // An unset list and an empty one differ: nullopt is no list at all, while empty means each
  // golden letter was lost. The next letter set fills the list afresh, here with four.
  EXPECT_EQ(golden.CurrentLevelGoldenLetters(), std::nullopt) << "a new language makes every letter golden again";
  EventCenter::Send(EventKeys::EventLetterInitSuccess, std::vector<LetterSpeltBase*>(4, nullptr));
  EXPECT_THAT(golden.CurrentLevelGoldenLetters(), Optional(ElementsAre(0, 1, 2, 3)));
  EXPECT_THAT(log.Errors(), IsEmpty()) << "the list left unset is no damage";

  // The three golden letters are the whole gain; the completed word after them adds nothing, so
  // the value is 3 and not 4.
  EventCenter::Send(GoldenLetterEvent::OnSpeltGoldenLetters, 3);
  EventCenter::Send(EventKeys::EventWordCompleted, std::string("CAT"));
  EXPECT_EQ(Daily().GetRoleRankValue(Self()), 3) << "only golden letters move a golden race";
}

// A last progress stamped later than now comes from a clock set wrong ahead and since lowered to the truth (the web
// time, or a clock believed far behind): the player's play counts from there on.
TEST_F(RankRaceTest, ProgressCountsAfterALastProgressStampedOnAClockSinceFoundAhead) {
  UseRemoteValues(R"({"DailyRank": {"match_config": {"match": {"1": {"goaltype": "words", "goalnum": [30],
                                                                     "timelimit": [1800]}}}}})");
  Daily().RequestJoinRank();
  ASSERT_EQ(Daily().RunningKind(), RankEnum::Word);
  EventCenter::Send(EventKeys::EventWordCompleted);
  ASSERT_EQ(Daily().GetRoleRankValue(Self()), 1);
  // The stamp is put six hours ahead of the clock. If progress had to be later than the last
  // stamp, the next word would be ignored for those six hours.
  Daily().CurDailyRankData()->LastAddValueTime = platform::Clock::UnixSeconds() + 6 * 3600;
  Play(5);
  EventCenter::Send(EventKeys::EventWordCompleted);
  EXPECT_EQ(Daily().GetRoleRankValue(Self()), 2);
  // The word also brings the stamp back to the present, so later progress is measured from a true
  // time.
  EXPECT_EQ(Daily().CurDailyRankData()->LastAddValueTime, platform::Clock::UnixSeconds());
}

}  // namespace
