/*
 * Checks the lookups that sit on top of the raw tables: level numbering through chapters,
 * translated texts with placeholders and plurals, the choice of a level bank, and the switches
 * that depend on the first installed version. Most tests add a few rows of their own and ask for
 * results; the plural test uses the real tables. Language, bank index and versions are shared
 * state, so they are set before the lookup that depends on them.
 */
#include <gmock/gmock.h>

#include "config/ConfigChapterList.h"
#include "config/ConfigTranslate.h"
#include "config/RemoteConfigManager.h"
#include "config/tables/Bytes.h"
#include "config/topics/QvConfigManager.h"
#include "platform/Prefs.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/ConfigTopic.h"
#include "save/DPlayData.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"

using namespace testing;

namespace {

// Chapter a has two groups of 4 levels: 101 holds 1 to 4 and 102 holds 5 to 8. The chapter named
// empty has no groups and so takes no levels despite its level_num of 5. Chapter b has one group
// of 5, levels 9 to 13. As text, the ids would sort 10, 2, 9.
TEST(ConfigChapterList, NumbersTheLevelsThroughChaptersInNumericOrder) {
  AddRows("chapter_list", R"([
    {"id": "10", "chapter": "b", "level_num": 5},
    {"id": "9", "chapter": "empty", "level_num": 5},
    {"id": "2", "chapter": "a", "level_num": 4, "item_levelid": 3, "item_id": 1, "level_groups": [102]}])");
  AddRows("chapter",
          R"([{"id": "a", "level_groups": [101, 102]}, {"id": "empty"}, {"id": "b", "level_groups": [201]}])");
  AddRows("levelgroup", R"([{"id": "101", "background": "x"}, {"id": "102", "background": "y"}])");
  // Group 201 has no levelgroup row yet, and the message names it. Once the row is added, the
  // lookups work without another explicit Init.
  EXPECT_THAT(ConfigChapterList::Init, ThrowsMessage<ConfigError>(HasSubstr("201")));
  AddRows("levelgroup", R"([{"id": "201", "background": "z"}])");

  using Chapters = ConfigChapterList;
  EXPECT_THAT(Chapters::GetDisplayChapterIds(), ElementsAre("2", "9", "10"));
  EXPECT_THAT(Chapters::GetLevelGroupSequence(), ElementsAre("101", "102", "201"));
  EXPECT_THAT(Chapters::GetLevelGroups("2"), SizeIs(2));
  // A chapter without levels gives a range whose end lies one before its start.
  EXPECT_THAT(Chapters::GetChapterLevelRange("9"), Pair(9, 8));
  EXPECT_THAT(Chapters::GetLevelGroupRangeBySequence("201"), Pair(9, 13));
  // The base is the number of levels before the group, here the 4 of group 101.
  EXPECT_EQ(Chapters::GetBaseLevel("102"), 4);
  EXPECT_EQ(Chapters::GetMaxLevelId(), 13);
  EXPECT_EQ(Chapters::GetMaxChapterId(), "b");
  EXPECT_EQ(Chapters::GetLevelGroupItemByLevel(4)->ItemLevel, 0);
  // The item is listed for group 102 with item_levelid 3, so it sits at base 4 plus 3, level 7.
  // Level 4 belongs to group 101, which has none and gives 0.
  EXPECT_EQ(Chapters::GetLevelGroupItemByLevel(5)->ItemLevel, 7);
  for (const int level : {-1, 0, 14}) EXPECT_EQ(Chapters::GetGroupIdByLevel(level), std::nullopt);
  // Unlike the group lookup above, which returns nothing outside 1 to 13, this one throws.
  EXPECT_THROW(Chapters::GetBackGroundNameByLevel(14), ConfigError);
  // Counted from 1 in display order, the first chapter yields its first background x. From the
  // second on, the chapter without groups adds nothing and b yields z.
  EXPECT_THAT(Chapters::GetLevelGroupsFirstBgList(1, 1), ElementsAre("x"));
  EXPECT_THAT(Chapters::GetLevelGroupsFirstBgList(2, 3), ElementsAre("z"));
}

TEST(ConfigTranslate, FillsPlaceholdersAndFallsBackToEnglish) {
  AddRows("translate", R"([{"key": "of", "en": "{0} of\\n{1}", "es": "{1}, {0}, {0}", "de": "NA", "fr": "na"}])");
  MultiLanguageManager::Instance().ChangeLanguage("es");
  EXPECT_EQ(Tr("of", 3, "five"), "five, 3, 3");
  EXPECT_EQ(Tr("of", 3), "{1}, 3, 3");
  // Placeholders are filled one after the other: the text first becomes "{1}, {1}, {1}", and the
  // second argument then replaces them all.
  EXPECT_EQ(Tr("of", "{1}", 'x'), "x, x, x");
  // English stands in for the marker "NA" and for a language without a text; a lower-case "na" is
  // taken as a real text. The table holds a backslash and an n, which the lookup turns into a line
  // break.
  for (const char* language : {"en", "de", "ru"}) {
    EXPECT_EQ(ConfigTranslate::GetConfigTranslateById("of", {"3", "5"}, language), "3 of\n5");
  }
  EXPECT_EQ(ConfigTranslate::GetConfigTranslateById("of", {}, "fr"), "na");

  const LogCapture log;
  EXPECT_EQ(Tr("lost"), "lost");
  EXPECT_THAT(log.Errors(), ElementsAre("Translate Id lost: is null"));
}

TEST(ConfigTranslate, ACountedWordTakesThePluralFormOfItsNumberInEachLanguage) {
  LoadRealTables();
  const auto words = [](std::string_view language, int count) {
    return ConfigTranslate::GetConfigTranslateById("race_tips_words", {std::to_string(count)}, language);
  };
  // The last digit alone does not decide: 11 differs from 1 in Russian, 12 from 2 in Polish, and
  // Romanian adds "de" from 20. The Hungarian row checks just the start of the sentence.
  const struct {
    std::string_view language;
    int count;
    std::string_view says;
  } kCases[] = {
      {"en", 1, "Find 1 word "},
      {"en", 21, "Find 21 words "},
      {"ru", 1, "Найдите 1 слово "},
      {"ru", 4, "Найдите 4 слова "},
      {"ru", 11, "Найдите 11 слов "},
      {"ru", 22, "Найдите 22 слова "},
      {"ua", 5, "Знайдіть 5 слів "},
      {"ua", 3, "Знайдіть 3 слова "},
      {"pl", 2, "Znajdź 2 słowa "},
      {"pl", 12, "Znajdź 12 słów "},
      {"cz", 3, "Najdi 3 slova "},
      {"sl", 2, "Najdi 2 besedi "},
      {"sl", 103, "Najdi 103 besede "},
      {"ro", 19, "Găsește 19 cuvinte "},
      {"ro", 20, "Găsește 20 de cuvinte "},
      {"de", 1, "Finde 1 Wort "},
      {"hu", 7, "Találj"},
  };
  for (const auto& [language, count, says] : kCases) {
    EXPECT_THAT(words(language, count), HasSubstr(says)) << language << " " << count;
  }
  // The number inside a coloured argument counts too; a block without its argument says "other".
  EXPECT_THAT(ConfigTranslate::GetConfigTranslateById("bf_quality_subtitle", {"x", "<color=#FFAA00>4</color>"}, "ru"),
              HasSubstr("за <color=#FFAA00>4</color> слова,"));
  EXPECT_THAT(ConfigTranslate::GetConfigTranslateById("bf_quality_subtitle", {"x"}, "ua"), HasSubstr("за {1} слова,"));
}

class ConfigTopicTest : public Test {
 protected:
  void SetUp() override {
    MultiLanguageManager::Instance().ChangeLanguage("en");
    AddRows("crossdata_en", R"([{"id": 5, "letters": ["M"]}, {"id": 6, "letters": ["M"], "grid": {"row": 2}}])");
  }
  // The index picks the bank by suffix: "01" leads to crossdata_en_01, while "00" leaves the
  // normal bank in use.
  static void ServeBank(const std::string& index) {
    QvConfigManager::Instance().UseLocalValues(R"({"LanguageQuestion": {"model": 1, "cross_version": ")" + index +
                                               "\"}}");
  }
  static std::string FirstLetter(int level) { return ConfigTopic::GetLevelDataByLevel(level).value().letters.at(0); }
};

TEST_F(ConfigTopicTest, ATestBankAppliesWhereItHasTheLevelAndStaysWhileItIsPlayed) {
  AddRows("crossdata_en_01", R"([{"id": 5, "letters": ["T"]}])");
  EXPECT_EQ(FirstLetter(5), "M");
  ServeBank("01");
  EXPECT_EQ(FirstLetter(5), "T");
  EXPECT_EQ(FirstLetter(6), "M");

  // Level 5 is now being played from the test bank, so withdrawing that bank must not change it.
  // Once the start level moves to 6, level 5 comes from the normal bank again.
  DPlayData::Instance().SetGameStartLevel(5);
  ServeBank("00");
  EXPECT_EQ(FirstLetter(5), "T");
  DPlayData::Instance().SetGameStartLevel(6);
  EXPECT_EQ(FirstLetter(5), "M");
}

TEST_F(ConfigTopicTest, AMissingStoryLevelBorrowsTheNormalOne) {
  AddRows("storycrossdata_en", R"([{"id": 5, "letters": ["S"]}])");
  EXPECT_THAT(ConfigTopic::GetStoryLevelDataByLevel(5).value().letters, ElementsAre("S"));
  // The whole normal record is returned, grid included; level 7 is in neither bank and gives
  // nothing.
  EXPECT_THAT(ConfigTopic::GetStoryLevelDataByLevel(6),
              Optional(LevelRecord{.id = 6, .grid = {.row = 2}, .letters = {"M"}}));
  EXPECT_FALSE(ConfigTopic::GetStoryLevelDataByLevel(7));
}

TEST(RemoteConfigManager, TheFirstInstalledVersionDecidesTheCohort) {
  const struct {
    const char* version;
    bool sdk, luckyLetter, newUser;
  } cases[] = {{"", false, false, false},     {"1.9.4.1", false, false, false}, {"1.3.4", true, false, false},
               {"1.4.8", true, false, false}, {"1.4.9", true, true, false},     {"1.9.4.develop", true, true, true}};
  for (const auto& cohort : cases) {
    SCOPED_TRACE(cohort.version);
    Prefs::SetString("app_first_version", cohort.version);
    const RemoteConfigManager remote;
    EXPECT_EQ(remote.IsIntegratedQvFirstAppVersion(), cohort.sdk);
    EXPECT_EQ(remote.LuckyLetterSwitch(), cohort.luckyLetter);
    EXPECT_EQ(remote.NewUser_1940(), cohort.newUser);
  }
}

}  // namespace
