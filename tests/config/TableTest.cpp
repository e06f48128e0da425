/*
 * Pins the binary form of the tables and the way rows come back from it. Rows written as JSON are
 * packed by the table's type, loaded under the table's name and read through typed records. Some
 * tests damage the packed bytes in between to see what is refused and what survives. Ordinary
 * tables are decoded as they load, level banks one record at a time on request.
 */
#include <gmock/gmock.h>

#include "config/tables/ActivityTables.h"
#include "config/tables/Container.h"
#include "config/tables/InterfaceTables.h"
#include "config/tables/JourneyTables.h"
#include "config/tables/TableType.h"
#include "config/tables/TextTables.h"
#include "platform/Json.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"

using namespace std::string_literals;
using namespace testing;
using platform::Json;

namespace {

// Rows follow each other with no count before them, so a reader goes on until the bytes end.
std::string Packed(const std::string& name, std::string_view rows) {
  ByteWriter table;
  for (const Json& row : Json::parse(rows)) TableType::Find(name)->PackRow(row, table);
  return table.Bytes();
}

void Load(const std::string& name, std::string_view bytes) { TableType::Find(name)->SetData(name, bytes); }

TEST(Table, PackedFormIsExact) {
  ByteWriter container;
  WriteEntry(container, {"chapter_check156", Packed("chapter_check156", R"([{"id": 7, "level": 3}])")});
  // Numbers are little-endian. The name has a two-byte length of 16; the content's length takes
  // four bytes and is also 16: id 7, a row length of 8, then the row with id 7 and level 3. The s
  // suffix keeps the zero bytes in the string.
  EXPECT_EQ(container.Bytes(), "\x10\0chapter_check156\x10\0\0\0\7\0\0\0\x08\0\0\0\7\0\0\0\3\0\0\0"s);

  // Texts count UTF-16 units, and the chapters' lists are joined by ";".
  EXPECT_EQ(Packed("chapter", R"([{"id": "я", "title": "é🌸"}])"), "\1\0я\x14\0\0\0\1\0я\3\0é🌸\0\0\0\0\0\0\0\0"s);
  // The literal is split because "\0" followed by 3 would be read as one octal escape.
  EXPECT_THAT(Packed("chapter", R"([{"id": "1", "level_groups": [3, 4, 5]}])"), HasSubstr("\5\0"s + "3;4;5"));
}

TEST(Table, EveryKindOfColumnComesBack) {
  AddRows("activity_list",
          R"([{"id": 9, "activity_name": "Fête 🌸", "details": [2, -1], "duration_time": [0.5]}, {"id": 1}])");
  AddRows("gift_group", R"([{"id": 1, "activity_group": {"30": ["a"], "4": []}}])");
  AddRows("home_effect", R"([{"id": 1, "next_delay": 0.25}])");
  // In this table "key" is the key and "id" is a language column, so looking up its text "ya"
  // finds nothing.
  AddRows("translate", R"([{"key": "yes", "id": "ya"}])");

  const DataActivity_List* activity = DataActivity_List::Get(9);
  // The list keeps the order in which the rows were added, not that of the ids.
  EXPECT_THAT(DataActivity_List::GetList(), ElementsAre(activity, DataActivity_List::Get(1)));
  EXPECT_EQ(activity->activity_name, "Fête 🌸");
  EXPECT_THAT(activity->details, ElementsAre(2, -1));
  EXPECT_THAT(activity->duration_time, ElementsAre(0.5f));
  EXPECT_THAT(activity->open_week, IsEmpty());
  // The keys become numbers and keep their written order, 30 before 4.
  EXPECT_THAT(DataGift_Group::Get(1)->activity_group.Keys(), ElementsAre(30, 4));
  EXPECT_EQ(DataHome_Effect::Get(1)->next_delay, 0.25f);
  EXPECT_EQ(DataTranslate::Get("yes")->Text("id"), "ya");
  EXPECT_EQ(DataTranslate::Get("ya"), nullptr);
}

TEST(Table, DamageKeepsTheEarlierRows) {
  Load("chapter_check156", "");
  const std::string rows = Packed("chapter_check156", R"([{"id": 1, "level": 5}, {"id": 2}])");
  // The missing byte lies in the second row, so the first has been stored before the error is
  // thrown.
  EXPECT_THROW(Load("chapter_check156", rows.substr(0, rows.size() - 1)), ConfigError);
  // An id that is already there is refused, and level 5 stays.
  EXPECT_THROW(AddRows("chapter_check156", R"([{"id": 1, "level": 6}])"), ConfigError);
  EXPECT_THAT(DataChapter_Check156::GetList(), ElementsAre(Field(&DataChapter_Check156::level, 5)));

  std::string chapter = Packed("chapter", R"([{"id": "1", "level_groups": [3, 45]}])");
  // The replacement is equally long, so the lengths around it still fit and the empty number after
  // the last semicolon is the one thing wrong.
  chapter.replace(chapter.find("3;45"), 4, "3;4;");
  EXPECT_THROW(Load("chapter", chapter), ConfigError);
}

TEST(Table, AFieldIsSetByNameWithConversion) {
  AddRows("activity_list", R"([{"id": 9, "details": [1]}])");
  EXPECT_FALSE(TableType::Find("activity_list")->Get("nine"));
  const Columns row = *TableType::Find("activity_list")->Get("9");
  // The row writes through to the stored record: the values set here are read from
  // DataActivity_List below.
  row.Set("is_active", "12");
  row.Set("description", 7);
  row.Set("open_week", Json::array({1, "2"}));
  // The list is replaced only if all its elements convert, so the good 2 is not kept either and
  // details stays at 1.
  EXPECT_THROW(row.Set("details", Json::array({2, "x"})), ConfigError);
  // 1e10 lies outside the range of an int.
  EXPECT_THROW(row.Set("is_active", 1e10), ConfigError);
  EXPECT_THROW(row.Set("colour", 1), ConfigError);

  const DataActivity_List& activity = *DataActivity_List::Get(9);
  EXPECT_EQ(activity.is_active, 12);
  EXPECT_EQ(activity.description, "7");
  EXPECT_THAT(activity.open_week, ElementsAre(1, 2));
  EXPECT_THAT(activity.details, ElementsAre(1));
}

TEST(Table, NormalLevelsAreDecodedOnDemand) {
  std::string bank = Packed("crossdata_en", R"([{"id": 6, "letters": ["X"]}, {"id": 7, "letters": ["A"]}])");
  // Spoils the text of level 6 without changing its length. The bank therefore loads, and the
  // damage shows when that level is asked for.
  bank[bank.find("[\"X")] = '?';
  Load("crossdata_en", bank);
  // In a level bank a repeated id raises no error; the earlier row, with "A", is the one that
  // counts.
  AddRows("crossdata_en", R"([{"id": 7, "letters": ["B"]}])");
  // An empty list means a loaded bank with nothing decoded so far; a bank that was not loaded
  // gives no list.
  EXPECT_THAT(DataCrossdata::GetList("crossdata_en"), Optional(IsEmpty()));
  EXPECT_EQ(DataCrossdata::GetList("crossdata_es"), std::nullopt);

  const DataCrossdata* level = DataCrossdata::Get("crossdata_en", 7);
  EXPECT_THAT(level->letters, ElementsAre("A"));
  EXPECT_EQ(DataCrossdata::Get("crossdata_en", 7), level);
  EXPECT_EQ(DataCrossdata::Get("crossdata_en", 8), nullptr);
  EXPECT_THAT(DataCrossdata::GetList("crossdata_en"), Optional(ElementsAre(level)));

  const LogCapture log;
  EXPECT_EQ(DataCrossdata::Get("crossdata_en", 6), nullptr);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Level 6 of crossdata_en")));
}

TEST(Table, ADifficultyGivesANormalLevel) {
  const std::string bank = "crossdata_en_complex";
  // Difficulty 3 supplies the grid, while id and letters come from the level itself. Difficulty 2
  // and level 5 do not exist and give nothing.
  AddRows(bank, R"([{"id": 4, "letters": ["A"], "complexes": {"1": {"row": 1}, "3": {"row": 5, "column": 6}}}])");
  EXPECT_THAT(DataCrossdatacomplex::GetCrossData(bank, 4, 3),
              Optional(LevelRecord{.id = 4, .grid = {.column = 6, .row = 5}, .letters = {"A"}}));
  EXPECT_FALSE(DataCrossdatacomplex::GetCrossData(bank, 4, 2));
  EXPECT_FALSE(DataCrossdatacomplex::GetCrossData(bank, 5, 3));
}

TEST(Table, RewardTextsAreParsed) {
  EXPECT_EQ(RewardItem::Parse("1|50"), (RewardItem{1, 50, -1}));
  EXPECT_EQ(RewardItem::Parse("30101"), (RewardItem{30101, 0, -1}));
  AddRows("footp_country", R"([{"id": 1, "award": ["1|200", "4|3"]}, {"id": 2, "award": ["1"]}])");
  EXPECT_THAT(DataFootp_Country::Get(1)->Rewards(), ElementsAre(Hint{1, 200}, Hint{4, 3}));
  // Parse accepts an id without an amount, as with "30101" above, but a country's award needs both
  // parts.
  EXPECT_THROW(DataFootp_Country::Get(2)->Rewards(), ConfigError);
}

}  // namespace
