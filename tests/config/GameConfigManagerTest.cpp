/*
 * Loads language packs and the main container, whole and damaged, and checks that bad input is
 * refused with a logged error and leaves earlier data in place. The tables are shared by the whole
 * process, so the damage cases run in child processes that start empty and report through their
 * exit code. Packs are built in memory, and written to the asset cache where a test follows the
 * path of a download. The last tests check the shipped languages and the settings document.
 */
#include "config/GameConfigManager.h"

#include <gmock/gmock.h>

#include "config/ConfigChapterList.h"
#include "config/GameSettingManager.h"
#include "config/WzAttachedPropManager.h"
#include "config/tables/Container.h"
#include "config/tables/LevelTables.h"
#include "config/tables/TableType.h"
#include "engine/Assets.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/ConfigTopic.h"
#include "puzzle/words/MWordLibrary.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"

using namespace testing;

namespace {

GameConfigManager& Config() { return GameConfigManager::Instance(); }

/// A language pack small enough to be damaged in every possible way; its daily bank's second record has `secondId`.
std::string SmallPack(int secondId = 2) {
  // Both banks are packed with the row layout of crossdata_fr, so the daily bank can hold the same
  // two records. A secondId of 1 repeats the first id there, while the normal bank keeps ids 1 and
  // 2.
  const auto bankOf = [](int second) {
    ByteWriter bank;
    for (const std::string& row : {std::string(R"({"id": 1, "letters": ["É"]})"),
                                   fmt::format(R"({{"id": {}, "grid": {{"row": 3}}}})", second)}) {
      TableType::Find("crossdata_fr")->PackRow(Json::parse(row), bank);
    }
    return bank;
  };
  const ByteWriter bank = bankOf(2);
  ByteWriter pack;
  WriteEntry(pack, {"crossdata_fr_allwords", PackJsonStr(R"({"allwords":["été"]})")});
  // A name that no table has; the pack must still load with it inside.
  WriteEntry(pack, {"of_a_later_version", "?"});
  WriteEntry(pack, {"dailycrossdata_fr", bankOf(secondId).Bytes()});
  // Kept last on purpose of the searches below: the final occurrence of "crossdata_fr" must be
  // this entry's name, not the tail of the daily bank's.
  WriteEntry(pack, {"crossdata_fr", bank.Bytes()});
  return pack.Bytes();
}

// Exit codes of the child processes. Refused means that an error was logged; inconsistent means
// that result, log, callback or data contradict each other, as in a load that fails silently.
enum Outcome { kLoaded, kRefused, kInconsistent };

/// Meant for a child process, so that every case starts with empty tables.
[[noreturn]] void LoadAndExit(const std::string& bytes, const std::string& language) {
  const LogCapture log;
  if (!Config().LoadConfigSync(bytes, language)) std::_Exit(log.Errors().empty() ? kInconsistent : kRefused);
  // Records are decoded when asked for, so damage inside one can pass the load and surface here as
  // a logged error, which counts as refused too.
  DataCrossdata::Get("crossdata_fr", 1);
  DataCrossdata::Get("crossdata_fr", 2);
  std::_Exit(log.Errors().empty() ? kLoaded : kRefused);
}

TEST(GameConfigManager, APackCutAtAnyLengthIsRefused) {
  const std::string pack = SmallPack();
  // The uncut pack goes first, which shows that the refusals below come from the cut. The loop
  // then tries each shorter length, the empty pack included.
  EXPECT_EXIT(LoadAndExit(pack, "fr"), ExitedWithCode(kLoaded), "");
  for (std::size_t size = 0; size < pack.size(); ++size) {
    EXPECT_EXIT(LoadAndExit(pack.substr(0, size), "fr"), ExitedWithCode(kRefused), "") << size;
  }
}

TEST(GameConfigManager, NoChangedByteCrashes) {
  const std::string pack = SmallPack();
  // Takes the raw exit status. A changed byte may be harmless, for instance in the name of the
  // unknown entry, so loading and refusing both pass; a signal or an inconsistent result does not.
  const auto endsInOrder = [](int status) {
    return ExitedWithCode(kLoaded)(status) || ExitedWithCode(kRefused)(status);
  };
  for (std::size_t at = 0; at < pack.size(); ++at) {
    std::string changed = pack;
    changed[at] = static_cast<char>(~changed[at]);
    EXPECT_EXIT(LoadAndExit(changed, "fr"), endsInOrder, "") << at;
  }
}

TEST(GameConfigManager, AChangedLengthIsRefused) {
  const std::string pack = SmallPack();
  // Gives the position right after a name, where the four-byte length of the entry's content
  // stands.
  const auto after = [&](std::string_view name) { return pack.rfind(name) + name.size(); };
  const std::size_t words = after("_allwords"), daily = after("dailycrossdata_fr"), normal = after("crossdata_fr");
  // Of the entries, of the word list's text, and of the first record of each bank.
  for (const std::size_t at : {words, daily, normal, words + 4, daily + 8, normal + 8}) {
    // Content begins 4 bytes after the name. In the word list that is the text's own length; in a
    // bank the first id comes there and the record's length follows at 8.
    const int length = ByteReader(std::string_view(pack).substr(at)).Int();
    // Covers negative lengths, one byte too few or too many, and a length far beyond the pack,
    // which must not overflow when added to a position.
    for (const int wrong : {-1, length - 1, length + 1, INT_MAX, INT_MIN}) {
      ByteWriter field;
      field.Int(wrong);
      EXPECT_EXIT(LoadAndExit(std::string(pack).replace(at, 4, field.Bytes()), "fr"), ExitedWithCode(kRefused), "")
          << at << ": " << wrong;
    }
  }
}

TEST(GameConfigManager, ADamagedPackKeepsTheOldWordsAndLetsASoundOneFollow) {
  LoadRealTables("en");
  const LogCapture log;
  const std::string pack = SmallPack();
  const auto& words = MWordLibrary::Instance();
  // The missing byte belongs to the last entry, while the word list stands first. The list must
  // therefore not take effect before the whole pack has been checked.
  EXPECT_FALSE(Config().LoadConfigSync(pack.substr(0, pack.size() - 1), "fr"));
  EXPECT_TRUE(words.WordExists("cat"));

  EXPECT_TRUE(Config().LoadConfigSync(pack, "fr"));
  EXPECT_TRUE(words.WordExists("été"));
  EXPECT_FALSE(words.WordExists("cat"));
  // The refused pack logs one error, and the good one that follows adds none.
  EXPECT_EQ(log.Errors().size(), 1u);
}

/// As `LoadAndExit`, for a downloaded pack read ahead first, or not.
[[noreturn]] void DownloadAndExit(const std::string& bytes, bool readAhead) {
  const LogCapture log;
  // Puts the pack in the cache under its language's address, where the load looks for a downloaded
  // pack.
  Paths::WriteFile(Assets::CacheDir() / (ContainerAddress::OfLanguage("fr", false) + ".bytes"), bytes);
  if (readAhead) Config().PrepareCrossData("fr", false);
  int calls = 0;
  if (!Config().LoadCrossData("fr", false, [&] { ++calls; })) {
    // A refusal must leave the callback uncalled and an error in the log; if either fails, the
    // case counts as inconsistent.
    std::_Exit(calls == 0 && !log.Errors().empty() ? kRefused : kInconsistent);
  }
  const DataDailycrossdatav2 *first = DataDailycrossdatav2::Get("dailycrossdata_fr", 1),
                             *second = DataDailycrossdatav2::Get("dailycrossdata_fr", 2);
  // A successful load calls back exactly once, and records of both banks can be read.
  const bool whole = calls == 1 && first && first->letters == std::vector<std::string>{"É"} && second &&
                     second->grid.row == 3 && DataCrossdata::Get("crossdata_fr", 2);
  std::_Exit(whole && log.Errors().empty() ? kLoaded : kInconsistent);
}

TEST(GameConfigManager, APackReadAheadIsTakenOrRefusedAsWhenReadThen) {
  const std::string pack = SmallPack();
  // The cut 20 bytes after the name leaves the entry's length, the first id and the record's
  // length, 12 bytes together, and 8 bytes more.
  const std::size_t daily = pack.rfind("dailycrossdata_fr") + std::string_view("dailycrossdata_fr").size();
  // Cut in the daily bank and at the end, a daily bank with one id twice, and nothing at all.
  const std::pair<std::string, Outcome> cases[] = {{pack, kLoaded},
                                                   {pack.substr(0, daily + 20), kRefused},
                                                   {pack.substr(0, pack.size() - 1), kRefused},
                                                   {SmallPack(1), kRefused},
                                                   {"", kRefused}};
  for (const auto& [bytes, outcome] : cases) {
    // Reading ahead may move the work but not the outcome: each pack must end the same way on both
    // paths. The repeated id has to be found by the load itself, since no record has been asked
    // for by then.
    for (const bool readAhead : {false, true}) {
      EXPECT_EXIT(DownloadAndExit(bytes, readAhead), ExitedWithCode(outcome), "") << bytes.size() << readAhead;
    }
  }
}

/// A daily bank, read ahead or not, is held as its bytes: a record is decoded when it is first asked for, and kept.
[[noreturn]] void HoldDailyBankAndExit(bool readAhead) {
  Paths::WriteFile(Assets::CacheDir() / (ContainerAddress::OfLanguage("fr", false) + ".bytes"), SmallPack());
  if (readAhead) Config().PrepareCrossData("fr", false);
  if (!Config().LoadCrossData("fr", false)) std::_Exit(1);
  // The dictionary lists decoded records alone, so its size is 0 right after the load and 1 once a
  // single record has been read.
  const auto decoded = [] { return DataDailycrossdatav2::GetDictionary("dailycrossdata_fr")->size(); };
  const size_t before = decoded();
  const DataDailycrossdatav2* second = DataDailycrossdatav2::Get("dailycrossdata_fr", 2);
  // The same pointer on a second request shows that the record was not decoded again.
  const bool kept = second == DataDailycrossdatav2::Get("dailycrossdata_fr", 2);
  std::_Exit(before == 0 && second && second->grid.row == 3 && kept && decoded() == 1 ? 0 : 1);
}

TEST(GameConfigManager, ADailyBankIsHeldAsItsBytesAndDecodedARecordAtATime) {
  for (const bool readAhead : {false, true}) {
    EXPECT_EXIT(HoldDailyBankAndExit(readAhead), ExitedWithCode(0), "") << readAhead;
  }
}

[[noreturn]] void ReadAheadOfAnotherAndExit() {
  // Spanish is prepared but English is loaded, so the prepared data must neither be taken for
  // English nor leave a Spanish table behind. Spanish must then still load normally.
  Config().PrepareCrossData("es", true);
  const bool english = Config().LoadCrossData("en", true) && DataDailycrossdatav2::Get("dailycrossdata_en", 1) &&
                       !DataDailycrossdatav2::GetDictionary("dailycrossdata_es");
  std::_Exit(english && Config().LoadCrossData("es", true) && DataDailycrossdatav2::Get("dailycrossdata_es", 1) ? 0
                                                                                                                : 1);
}

TEST(GameConfigManager, WhatWasReadAheadOfAnotherLanguageIsDropped) {
  EXPECT_EXIT(ReadAheadOfAnotherAndExit(), ExitedWithCode(0), "");
}

TEST(GameConfigManager, TheMainContainerMustBeWhole) {
  const std::string container = ShippedContainer();
  ByteWriter head;
  // The entry is appended after the body has run, so the body sees containers of zero entries up
  // to all but the last. When the loop ends, head holds the whole container, which must load.
  for (ByteReader reader(container); !reader.AtEnd(); WriteEntry(head, ReadEntry(reader))) {
    EXPECT_EXIT(LoadAndExit(head.Bytes(), ""), ExitedWithCode(kRefused), "") << head.Bytes().size();
  }
  EXPECT_EXIT(LoadAndExit(head.Bytes(), ""), ExitedWithCode(kLoaded), "");
}

TEST(GameConfigManager, APackIsReadOnceAndAMissingOneCallsNothingBack) {
  const LogCapture log;
  int calls = 0;
  EXPECT_TRUE(Config().LoadCrossData("en", true, [&] { ++calls; }));
  EXPECT_TRUE(Config().LoadCrossData("en", true, [&] { ++calls; }));
  EXPECT_FALSE(Config().LoadCrossData("fi", false, [&] { ++calls; }));
  // Both English loads call back, including the second, for which the pack is already there. The
  // missing Finnish pack calls nothing and logs its address.
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("ConfigEx/crossdata_fi/crossdata_fi")));
}

TEST(GameConfigManager, ALanguageLeftBehindLetsGoOfItsPackAndIsReadAgainOnItsReturn) {
  const LogCapture log;
  Paths::WriteFile(Assets::CacheDir() / (ContainerAddress::OfLanguage("fr", false) + ".bytes"), SmallPack());
  const auto& words = MWordLibrary::Instance();
  // A table that was let go has no dictionary at all, which differs from a loaded one with nothing
  // decoded yet.
  const auto holds = [](const std::string& language) {
    return DataCrossdata::GetDictionary("crossdata_" + language) != nullptr &&
           DataDailycrossdatav2::GetDictionary("dailycrossdata_" + language) != nullptr;
  };
  ASSERT_TRUE(Config().LoadCrossData("fr", false));
  // Decodes a record first, so that the switch to English has to drop decoded data as well as the
  // bytes.
  ASSERT_TRUE(DataCrossdata::Get("crossdata_fr", 2));

  ASSERT_TRUE(Config().LoadCrossData("en", true));
  EXPECT_FALSE(DataCrossdata::GetDictionary("crossdata_fr") ||
               DataDailycrossdatav2::GetDictionary("dailycrossdata_fr"));
  EXPECT_FALSE(DataCrossdata::Get("crossdata_fr", 2));
  EXPECT_TRUE(holds("en") && DataCrossdatacomplex::GetDictionary("crossdata_en_complex"));
  EXPECT_TRUE(words.WordExists("cat") && !words.WordExists("été"));

  // A damaged pack leaves the language being played as it was.
  const std::string pack = SmallPack();
  EXPECT_FALSE(Config().LoadConfigSync(pack.substr(0, pack.size() - 1), "fr"));
  EXPECT_TRUE(holds("en") && words.WordExists("cat"));

  // French comes from the cache a second time, and now the English banks, the complex one
  // included, must go.
  ASSERT_TRUE(Config().LoadCrossData("fr", false));
  EXPECT_TRUE(DataCrossdata::Get("crossdata_fr", 2) && DataDailycrossdatav2::Get("dailycrossdata_fr", 1));
  EXPECT_FALSE(DataCrossdata::GetDictionary("crossdata_en") ||
               DataCrossdatacomplex::GetDictionary("crossdata_en_complex"));
  EXPECT_TRUE(words.WordExists("été") && !words.WordExists("cat"));
  // Just the damaged pack logs an error; asking for a record of a dropped language above stays
  // silent.
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("damaged")));
}

TEST(GameConfigManager, EveryLanguageOnOfferHasTheWholeJourney) {
  LoadRealTables();
  const LogCapture log;
  for (const std::string& language : GameSettingManager::Instance().GetAllLanguageCodeList()) {
    SCOPED_TRACE(language);
    // Languages that do not come with a local pack are loaded from the remote folder first, as a
    // download would be.
    if (!MultiLanguageManager::IsLocalCrossData(language)) {
      const std::string address = ContainerAddress::OfLanguage(language, false);
      const auto download = Paths::ReadFile(Paths::AssetDir() / "remote" / (address + ".bytes"));
      ASSERT_TRUE(download && Config().LoadConfigSync(*download, language));
    }
    LoadRealTables(language);
    EXPECT_TRUE(ConfigTopic::GetLevelDataByLevel(1));
    // The bank must reach exactly as far as the chapters do: the last level exists and the one
    // after it does not.
    EXPECT_TRUE(ConfigTopic::GetLevelDataByLevel(ConfigChapterList::GetMaxLevelId()));
    EXPECT_FALSE(ConfigTopic::GetLevelDataByLevel(ConfigChapterList::GetMaxLevelId() + 1));
    EXPECT_TRUE(ConfigTopic::GetDailyLevelDataByLevel(366));
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(GameSettingManager, HintPricesFollowTheTopicAndTheRatio) {
  Json document = Json::parse(ShippedSettings());
  document["config"]["hint"]["hintCost"] = {{"hint1", 30}, {"hint2", 40}, {"hint3", 50}, {"hint4", 60}};
  auto& settings = GameSettingManager::Instance();
  settings.InitGameSettingData(document.dump());
  WzAttachedPropManager::Instance().AddProp(WzAttachedPropManager::PropType::HintCost, 0.75f);
  // 30 times 0.75 is 22.5, and the fraction is dropped.
  EXPECT_EQ(settings.HintCost(HINT_BTN_TYPE::HINT_1), 22);
  // With false, the ratio is left out and the price stays at 40.
  EXPECT_EQ(settings.HintCost(HINT_BTN_TYPE::HINT_2, false), 40);
  // The third and fourth hints cost 250 although the document now says 50 and 60, so these prices
  // are not taken from the two edited keys.
  EXPECT_EQ(settings.HintCost(HINT_BTN_TYPE::HINT_3, false), 250);
  EXPECT_EQ(settings.HintCost(HINT_BTN_TYPE::HINT_4, false), 250);
  EXPECT_THROW(settings.HintCost(HINT_BTN_TYPE::NONE), std::out_of_range);
}

TEST(GameSettingManager, ABadKeyIsNamedAndChangesNothing) {
  auto& settings = GameSettingManager::Instance();
  Json document = Json::parse(ShippedSettings());
  // A number written as text is accepted, as the 200 at the end shows.
  document["config"]["firstcoin"] = "200";
  document["config"]["butterfly"] = {{"startlevel", "soon"}, {"show_sequence", {1, 2}}};
  settings.InitGameSettingData(document.dump());
  // Within butterfly, an unreadable value and an absent key both read as 0 and do not stop the
  // load.
  EXPECT_EQ(settings.GetValueByPath<int>("butterfly.startlevel"), 0);
  EXPECT_EQ(settings.GetValueByPath<float>("butterfly.disappear_time"), 0);
  EXPECT_THAT(settings.GetValueByPath<std::vector<int>>("butterfly.show_sequence"), ElementsAre(1, 2));

  // Holds the document by reference, so each call sends it as it stands at that moment.
  const auto init = [&] { settings.InitGameSettingData(document.dump()); };
  document["config"]["firstcoin"] = 40000;
  EXPECT_THAT(init, ThrowsMessage<ConfigError>(HasSubstr("firstcoin")));
  // Valid again, so that the missing iap key is the sole reason for the next failure.
  document["config"]["firstcoin"] = 1;
  document["config"]["iap"].erase("removeAdPopIntervals");
  EXPECT_THAT(init, ThrowsMessage<ConfigError>(HasSubstr("iap.removeAdPopIntervals")));
  // Still the 200 of the first load and not the 1 of the last, although that 1 was valid: nothing
  // is applied from a document that fails.
  EXPECT_EQ(settings.GetFirstCoin(), 200);
}

}  // namespace
