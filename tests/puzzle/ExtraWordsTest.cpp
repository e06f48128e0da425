#include "puzzle/RulesFixture.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "puzzle/words/MWordLibrary.h"
#include "support/LogCapture.h"

using namespace testing;

namespace {

class ExtraWordsTest : public RulesFixture {
 protected:
  void SetUp() override {
    StartUpWithTestLevels();
    WinLevels(2);
  }
  static void Collect(int count) {
    for (int i = 0; i < count; ++i) ExtraWordsManager::Instance().Spell(std::to_string(i));
  }

  ExtraWordsManager& words_ = ExtraWordsManager::Instance();
};

TEST_F(ExtraWordsTest, AWordCountsOnceInEachLanguageFromTheOpeningLevel) {
  EventCapture events{ExtraWordsEvent::ShowRepeatTip};
  EXPECT_FALSE(words_.Spell("RAT"));
  EXPECT_FALSE(words_.Switch());
  WinLevels(1);
  EXPECT_FALSE(words_.Spell("RAT"));
  EXPECT_TRUE(words_.Switch());

  words_.ChangeLanguage("de");
  EXPECT_FALSE(words_.Spell("RAT"));
  words_.ChangeLanguage("en");
  EXPECT_TRUE(words_.Spell("RAT"));
  EXPECT_THAT(events.Of<std::string>(ExtraWordsEvent::ShowRepeatTip), ElementsAre("RAT"));
  EXPECT_EQ(words_.Data().Progress(), 2);

  EXPECT_TRUE(words_.CheckGuide());
  EXPECT_FALSE(words_.CheckGuide());
}

TEST_F(ExtraWordsTest, AClaimPaysForEveryFullBar) {
  UseRemoteValues(R"({"ExtraWords": {"new_bonus_array": {"numbers": [3, 5, 8], "rewards": 10}}})");
  WinLevels(1);
  Collect(9);
  EXPECT_EQ(words_.Data().GetCoinNum(), 20);
  EventCapture events{ExtraWordsEvent::GetCoinComplete};
  words_.GetCoin();
  words_.GetCoin();
  EXPECT_THAT(events.Events(), SizeIs(1));
  EXPECT_EQ(Bag().GetItemNum(ItemId::Coin), 20);
  EXPECT_FLOAT_EQ(words_.Data().GetProgress(), 1.0f / 8);
  EXPECT_EQ(ExtraWords::NeedProgress(5), 8);
}

TEST_F(ExtraWordsTest, ABarThatNeedsNothingNeedsFive) {
  UseRemoteValues(R"({"ExtraWords": {"new_bonus_array": {"numbers": [0, -2], "rewards": 10}}})");
  WinLevels(1);
  Collect(11);
  EXPECT_EQ(words_.Data().GetCoinNum(), 20);
}

TEST(WordLibraryTest, KnowsTheLoadedLanguageAlone) {
  auto& library = MWordLibrary::Instance();
  library.Add("en", R"({"allwords": ["dog", "cat", "ant"]})");
  library.Add("de", "not JSON");
  library.Load("en");
  EXPECT_TRUE(library.WordExists("Ant"));
  EXPECT_FALSE(library.WordExists("ca"));

  LogCapture log;
  library.Load("de");
  EXPECT_FALSE(library.WordExists("cat"));
  EXPECT_THAT(log.Errors(), ElementsAre("de allwords not Exist !!!"));
}

}  // namespace
