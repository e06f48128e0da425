#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/FootPrintIds.h"
#include "ads/GameAdManager.h"
#include "config/ConfigChapterList.h"
#include "config/tables/LevelTables.h"
#include "core/Tools.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/RulesFixture.h"
#include "puzzle/play/GamePlayHelp.h"
#include "puzzle/words/MEncourageWord.h"
#include "save/DAssets.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"
#include "support/TopLevel.h"

using namespace testing;
using enum EventKeys;
using enum LetterState;

namespace {

class GamePlayTest : public RulesFixture {
 protected:
  void SetUp() override {
    StartUpWithTestLevels();
    Enter();
  }
  static LetterState StateOf(int id) { return Level().GetLetterData(id)->GetLetterState(); }
};

using ShippedLevelsTest = RulesFixture;

TEST_F(GamePlayTest, BuildsTheGridFromItsRecord) {
  EXPECT_EQ(Level().GetLetters().size(), 11u);
  EXPECT_THAT(Ids(Level().GetWordData("TAR")->LetterDatas()), ElementsAre(3, 103, 203)) << "only 'H' runs across";
  EXPECT_THAT(Ids(Level().GetWordData("CART")->CrossLetterDatas()), ElementsAre(0, 3));
  EXPECT_EQ(Level().GetWordMinLength(), 3);
  EXPECT_EQ(Level().GetWordMaxLength(), 4);
  EXPECT_EQ(Record().GetLevelQuestionMD5(1), Tools::CreateMD5Hash("4CART00HCAT00VTAR03hACT40H5"));
}

TEST(LevelRecordTest, AMalformedGridIsRefused) {
  using Words = std::vector<std::vector<std::string>>;
  for (const Words& words :
       {Words{{"CAT", "0", "1", "H"}}, Words{{"CAT", "-1", "0", "V"}}, Words{{"CAT", "x", "0", "H"}},
        Words{{"CAT", "0"}}, Words{{"CAT", "0", "0", "H"}, {"CAT", "0", "0", "V"}}, Words{{"C.T", "0", "0", "H"}}}) {
    LogCapture log;
    const LevelRecord record{.grid = {.column = 3, .coordinates = words, .row = 3}};
    EXPECT_FALSE(MLevelBase::FromRecord(1, &record));
    EXPECT_THAT(log.Errors(), SizeIs(1));
  }
  for (const auto& [row, column] : {std::pair{888888888, 3}, {3, 101}, {101, 3}, {-1, 3}, {3, -1}}) {
    LogCapture log;
    const LevelRecord record{.grid = {.column = column, .coordinates = {{"CAT", "0", "0", "H"}}, .row = row}};
    EXPECT_FALSE(MLevelBase::FromRecord(1, &record)) << row << "x" << column;
    EXPECT_THAT(log.Errors(), SizeIs(1));
  }
}

TEST_F(GamePlayTest, JudgesTraces) {
  EXPECT_EQ(Trace("AT"), SpeltCheckResult::None);
  EXPECT_EQ(Trace("TRC"), SpeltCheckResult::WrongWord);
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(Trace("CAT"), SpeltCheckResult::KeyWord);
    EXPECT_EQ(Trace("RAT"), SpeltCheckResult::ExtraWord);
  }
  EXPECT_EQ(Level().GetBonusCount(), 1);
  EXPECT_EQ(DAssets::Instance().FinishedAllWords(), 2);
  EXPECT_EQ(DAssets::Instance().FinishedExtraWords(), 1);
}

TEST_F(GamePlayTest, ATraceCompletesTheWordsItFillsBeforeItself) {
  Reveal({100, 200, 103, 203});
  EventCapture events{EventWordCompleted, EventStartMoveSpeltresult, EventSpeltValidWord, EventMainSpeltEnd};
  Trace("CART");
  EXPECT_THAT(events.Of<std::string>(EventWordCompleted), ElementsAre("CAT", "TAR", "CART"));
  EXPECT_THAT(events.Keys(), ElementsAre(_, _, _, EventStartMoveSpeltresult, EventSpeltValidWord, EventMainSpeltEnd));
  EXPECT_EQ(StateOf(100), IS_SHOWN);
  EXPECT_EQ(Level().GetContinuousSpeltKeyNum(), 3);

  Reveal({400, 401, 402});
  EXPECT_TRUE(Game().CheckLevelComplete());
  EXPECT_EQ(Level().GetContinuousSpeltKeyNum(), 3) << "a hinted word is no part of the run";
}

TEST_F(GamePlayTest, SomeCellsKeepTheirWordOpen) {
  WordDataBase& word = *Level().GetWordData("ACT");
  Reveal({400, 401});
  for (const LetterState state : {IS_BUTTERFLY, IS_FILL_NOT_COMPLETE}) {
    word.LetterDatas().back()->SetLetterState(state);
    EXPECT_THAT(word.GetFirstLetter()->OnLetterSolve(), IsEmpty());
    EXPECT_THAT(word.GetUnfinishedLetters(), IsEmpty());
    EXPECT_EQ(word.GetWordCorrectSound(), state == IS_BUTTERFLY ? "game_btf_right" : "game_word_correct");
  }
  word.LetterDatas().back()->SetLetterState(IS_AIR_SHIP);
  EXPECT_THAT(word.GetFirstLetter()->OnLetterSolve(), ElementsAre(&word));
}

TEST_F(GamePlayTest, ResumesWhereItWasLeft) {
  EXPECT_TRUE(Game().CurPlayManager()->IsFirstEnterLevel());
  Reveal({100, 103});
  Level().OnRewardAdRecord({Level().GetLetterData(400)});
  Trace("CAT");
  Trace("RAT");
  EXPECT_FALSE(Game().OnGameStart(GamePlayType::Normal)) << "it is started already";

  Enter();
  EXPECT_FALSE(Game().CurPlayManager()->IsFirstEnterLevel());
  EXPECT_THAT(Level().GetUnfinishedWords(), ElementsAre("CART", "TAR", "ACT"));
  EXPECT_THAT((std::array{StateOf(100), StateOf(103), StateOf(400), StateOf(1)}),
              ElementsAre(IS_SHOWN, IS_HINT, IS_REWARD_AD, IS_NORMAL));
  EXPECT_THAT(Level().GetRecentLevelWordList(), ElementsAre("CAT", "RAT"));
  EXPECT_EQ(Level().GetBonusCount(), 1);
}

TEST_F(GamePlayTest, DropsProgressThatBelongsToAnotherGrid) {
  Trace("CAT");
  Record().SetLevelQuestionMD5(1, "of an older grid");
  Enter();
  EXPECT_EQ(Level().GetUnfinishedWordsNum(), 4);

  Trace("CAT");
  EventCenter::Send(MultiLanguageEvent::LanguageChange, "es");
  Enter();
  EXPECT_EQ(Level().GetUnfinishedWordsNum(), 4);
}

TEST_F(GamePlayTest, AWinPaysOnceAndIsAnnouncedInOrder) {
  EventCapture events{EventOnLevelUp, EventOnMainLevelComplete, EventRefreshInventory, EventOnMainLevelCompleteLater};
  Trace("RAT");
  Finish();
  Game().OnGameEnd();
  EXPECT_THAT(events.Keys(), ElementsAre(EventOnLevelUp, EventOnMainLevelComplete, EventRefreshInventory,
                                         EventOnMainLevelCompleteLater));
  EXPECT_EQ(Record().TopLevel(), 2);
  EXPECT_EQ(Bag().GetItemNum(ItemId::Inspiration), 10);
  EXPECT_EQ(Bag().GetItemNum(ItemId::Crown), FootPrintDataManager::Instance().GetCrownCount(1));
  EXPECT_TRUE(GamePlayHelp::GetGameWinRewardByType(GameWinRwardTypes::FootPrintProgress));

  Enter();
  EXPECT_EQ(Level().GetUnfinishedWordsNum(), 4);
  EXPECT_EQ(Level().GetBonusCount(), 0);
  EXPECT_THAT(GamePlayHelp::GetGameWinRewards(), IsEmpty());
}

TEST_F(GamePlayTest, ALevelLeftWithAllItsWordsIsWonOnEntry) {
  for (const std::string& word : Level().GetAllWordStr()) Trace(word);
  Enter();
  EXPECT_TRUE(Game().CurPlayManager()->IsLevelCompleted());
  Game().OnGameEnd();
  EXPECT_EQ(Record().TopLevel(), 2);
}

TEST_F(GamePlayTest, WrongWordsCountTowardAnAdOnlyWhileOneCanBeOffered) {
  GameAdManager::Instance().InitFinish();
  Trace("TRC");
  EXPECT_EQ(Record().TopLevelSpeltWrongTimes(), 0) << "too early for rewarded ads";
  SetTopLevel(5);
  Trace("TRC");
  ASSERT_EQ(Record().TopLevelSpeltWrongTimes(), 1);
  Record().SetTopLevelRewardAdLetterId(1);
  Trace("TRC");
  Record().SetTopLevelRewardAdLetterId(-1);
  Record().SetTopLevelRewardAdTriggerTimes(3);
  Trace("TRC");
  EXPECT_EQ(Record().TopLevelSpeltWrongTimes(), 1);
}

TEST_F(GamePlayTest, PraiseGrowsWithTheRun) {
  auto& praise = MEncourageWord::Instance();
  const std::vector<std::set<int>> wordsOfTier = {{0, 1}, {2, 3, 4}, {5, 6}};
  for (const int tier : {0, 0, 0, 1, 1, 2, 2}) {
    Level().AddContinuousSpeltKeyNum();
    std::set<int> picked;
    for (int draw = 0; draw < 100; ++draw) {
      praise.AddScore("CART", false);
      picked.insert(static_cast<int>(praise.EncourageWordIndex()));
    }
    EXPECT_EQ(praise.AniIndex(), tier);
    EXPECT_EQ(picked, wordsOfTier[tier]);
  }
  Level().ResetContinuousSpeltKeyNum();
  praise.AddScore("CAT", false);
  EXPECT_EQ(praise.EncourageWordIndex(), FeedbackWord::Good);
  EXPECT_EQ(praise.AniIndex(), 2) << "nothing was picked";
}

TEST_F(ShippedLevelsTest, AllCanBeWonAndThenNoneStarts) {
  LogCapture log;
  StartUp();
  EventCapture wins{EventOnMainLevelComplete};
  WinLevels(ConfigChapterList::GetMaxLevelId());
  EXPECT_THAT(log.Errors(), IsEmpty());
  EXPECT_TRUE(Record().AllLevelGroupFinished());
  EXPECT_EQ(std::ranges::count(wins.Of<bool>(EventOnMainLevelComplete), true), Record().CompletedLevelGroupCount());

  Game().OnGameLeave();
  EXPECT_FALSE(Game().OnGameStart(GamePlayType::Normal));
  EXPECT_FALSE(Game().GameStarted());
  EXPECT_THAT(log.Errors(), SizeIs(1));
}

TEST_F(ShippedLevelsTest, RussianIsCountedInLettersNotBytes) {
  LoadRealTables("en");
  StartUp("ru");
  Enter();
  const WordDataBase& word = Level().GetWords().front();
  EXPECT_EQ(word.WordLen() * 2, std::ssize(word.WordStr()));
  EXPECT_EQ(Trace(word.LetterDatas()[0]->LetterStr() + word.LetterDatas()[1]->LetterStr()), SpeltCheckResult::None);
  EXPECT_EQ(Trace("СЛОВО"), SpeltCheckResult::ExtraWord);
  Finish();
  EXPECT_EQ(Record().TopLevel(), 2);
}

}  // namespace
