/*
 * Checks a store that keeps each value of a module as JSON in its own preference, named
 * module_key, beside a list of the module's keys under the module's name. Saving registers a key
 * in that list, and clearing goes by the list. The tests read Prefs directly, because the stored
 * text has to stay readable to later runs.
 */
#include "save/ADataPersistance.h"

#include <gmock/gmock.h>

#include "platform/Prefs.h"
#include "support/LogCapture.h"

using testing::ElementsAre;

namespace {

// Gold has a value of its own so that the stored 4 can be told from a position in the enum.
enum class Tier { Free, Gold = 4 };

struct Entry {
  int Id = 0;
  Tier Rank = Tier::Free;
  FIELDS(Entry, Id, Rank)
};

}  // namespace

TEST(ModuleDocument, StoresCompactJsonAndListsKeysInOrderOfFirstSave) {
  ADataPersistance document("M");
  document.SaveData("b", 5);
  document.SaveData("a", std::map<int, Entry>{{7, {1, Tier::Gold}}});
  // Saving b again replaces its value but keeps its place in the key list.
  document.SaveData("b", 2.0f);

  EXPECT_EQ(Prefs::GetString("M"), R"(["b","a"])");
  EXPECT_EQ(Prefs::GetString("M_a"), R"({"7":{"Id":1,"Rank":4}})");
  EXPECT_EQ(Prefs::GetString("M_b"), "2.0");
  EXPECT_EQ((document.GetData<std::map<int, Entry>>("a").at(7).Rank), Tier::Gold);
}

TEST(ModuleDocument, ClearsOnlyRegisteredKeys) {
  ADataPersistance document("M");
  for (const char* key : {"a", "b", "c"}) document.SaveData(key, true);
  // Written past the document, so z is not in the list and must survive every clear, even one that
  // names it.
  Prefs::SetString("M_z", "1");

  document.ClearData("z");
  document.ClearData(std::vector<std::string>{"b", "z"});
  EXPECT_EQ(Prefs::GetString("M"), R"(["a","c"])");
  document.ClearData("a");
  EXPECT_THAT(Prefs::Keys(), ElementsAre("M", "M_c", "M_z"));
  document.ClearData();
  EXPECT_THAT(Prefs::Keys(), ElementsAre("M", "M_z"));
  EXPECT_EQ(Prefs::GetString("M"), "[]");
}

TEST(ModuleDocument, TwoObjectsOfOneModuleShareTheKeyList) {
  ADataPersistance first("M"), second("M");
  first.SaveData("a", 1);
  second.SaveData("b", 2);
  // The first object must take in the key added by the second; a list held privately since its
  // first save would drop b.
  first.SaveData("c", 3);
  EXPECT_EQ(Prefs::GetString("M"), R"(["a","b","c"])");
}

TEST(ModuleDocument, DamagedEntriesGiveTheDefaultAndStayUntilTheNextSave) {
  LogCapture log;
  Prefs::SetString("M", "[1,");
  Prefs::SetString("M_cut", "{\"a\":");
  Prefs::SetString("M_shape", "[1]");
  Prefs::SetString("M_null", "null");
  ADataPersistance document("M");

  // A stored null gives the default without an error, unlike the two damaged values below.
  EXPECT_EQ(document.GetData("null", "default"), "default");
  EXPECT_EQ(document.GetData("cut", 7), 7);
  EXPECT_EQ(document.GetData("shape", 7), 7);
  EXPECT_EQ(Prefs::GetString("M_shape"), "[1]");
  document.SaveData("shape", 8);

  EXPECT_EQ(Prefs::GetString("M"), R"(["shape"])");
  // The error for the key list comes last: the list is not read until SaveData needs it, and is
  // then begun afresh.
  EXPECT_THAT(log.Errors(), ElementsAre("Corrupt preference file for M_cut", "Corrupt preference file for M_shape",
                                        "Corrupt preference file for M"));
}
