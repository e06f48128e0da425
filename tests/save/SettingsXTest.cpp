/*
 * Checks how arrays, long integers and booleans are packed into plain preferences. Arrays are
 * base64 text that begins with a byte for their type, and string arrays follow their header with a
 * bar and the joined characters. Each form is written and compared as stored text, then read back.
 * Damaged or mistyped entries must read as empty and log an error.
 */
#include "save/SettingsX.h"

#include <gmock/gmock.h>

#include "core/Prelude.h"
#include "platform/Prefs.h"
#include "support/LogCapture.h"

using testing::ElementsAre;
using Texts = std::vector<std::string>;

TEST(SettingsX, NumberArraysKeepTheirStoredForm) {
  SettingsX::SetIntArray("ints", {1, 2});
  SettingsX::SetIntArray("none", {});
  SettingsX::SetIntArray("signed", {-1, INT32_MIN, 0x7F80FF01});
  SettingsX::SetFloatArray("floats", {1.5f});

  // One type byte and two integers of 4 bytes make 9 bytes, which is 12 base64 characters.
  EXPECT_EQ(Prefs::GetString("ints"), "AQEAAAACAAAA");
  EXPECT_EQ(Prefs::GetString("none"), "AQ==");
  EXPECT_EQ(Prefs::GetString("floats"), "AAAAwD8=");
  EXPECT_THAT(SettingsX::GetIntArray("signed"), ElementsAre(-1, INT32_MIN, 0x7F80FF01));
  EXPECT_THAT(SettingsX::GetFloatArray("floats", 7, 2), ElementsAre(1.5f));
  // The default and the size matter only when nothing is stored: two sevens here, but the one
  // stored float above.
  EXPECT_THAT(SettingsX::GetFloatArray("absent", 7, 2), ElementsAre(7, 7));
}

TEST(SettingsX, StringArraysCountInUtf16Units) {
  const std::pair<Texts, std::string> cases[] = {
      {{"ab", "c"}, "AwIB|abc"}, {{"", "x"}, "AwAB|x"},     {{}, "Aw==|"},
      {{"|", "a|"}, "AwEC||a|"}, {{"ДА", "😀"}, "AwIC|ДА😀"},
  };
  for (const auto& [items, stored] : cases) {
    ASSERT_TRUE(SettingsX::SetStringArray("k", items));
    EXPECT_EQ(Prefs::GetString("k"), stored);
    EXPECT_EQ(SettingsX::GetStringArray("k"), items);
  }
}

TEST(SettingsX, AnOverlongEntryLeavesTheOldArray) {
  LogCapture log;
  const Texts longest{std::string(255, 'x')};
  EXPECT_TRUE(SettingsX::SetStringArray("k", longest));
  // A length has one byte, so 255 is the most. The whole array is refused, even the short string
  // before the long one, and the old entry stays.
  EXPECT_FALSE(SettingsX::SetStringArray("k", {"a", std::string(256, 'x')}));
  EXPECT_EQ(SettingsX::GetStringArray("k"), longest);
  EXPECT_THAT(log.Errors(), ElementsAre("Strings cannot be longer than 255 characters when setting k"));
}

TEST(SettingsX, DamagedArraysAreLoggedAndReadAsEmpty) {
  const std::string corrupt = "Corrupt preference file for k";
  const auto ints = [] { return SettingsX::GetIntArray("k").size(); };
  const auto texts = [] { return SettingsX::GetStringArray("k").size(); };
  const std::tuple<std::string, std::function<size_t()>, std::string> cases[] = {
      {"", ints, corrupt},
      {"AQEAAAAC", ints, corrupt},
      {"not base64!", ints, corrupt},
      {"AAAAwD8=", ints, "k is not a Int32 array"},
      {"AwIB", texts, corrupt},
      {"Aw|", texts, corrupt},
      {"    |", texts, corrupt},
      {"????|abc", texts, corrupt},
      {"AwIB|ab", texts, corrupt},
      {"AQ==|", texts, "k is not a string array"},
  };
  for (const auto& [stored, read, error] : cases) {
    // A new capture for each case, so that an error cannot be taken for one from the case before.
    LogCapture log;
    Prefs::SetString("k", stored);
    EXPECT_EQ(read(), 0u) << stored;
    EXPECT_THAT(log.Errors(), ElementsAre(error)) << stored;
  }
}

TEST(SettingsX, LongsAreTwoSignedHalves) {
  // For 0xFFFFFFFF the low half is stored as -1 and the high half as 0. Reading must join the low
  // half without its sign, or the result would be -1.
  const std::tuple<int64_t, int, int> cases[] = {{-2, -2, -1}, {(1LL << 32) + 5, 5, 1}, {0xFFFFFFFF, -1, 0}};
  for (const auto& [value, low, high] : cases) {
    SettingsX::SetLong("k", value);
    EXPECT_EQ(Prefs::GetInt("k_lowBits"), low);
    EXPECT_EQ(Prefs::GetInt("k_highBits"), high);
    EXPECT_EQ(SettingsX::GetLong("k"), value);
  }
  Prefs::SetInt("half_highBits", 1);
  // Each missing half comes from the default: the low half of 7 joins the stored high half of 1.
  EXPECT_EQ(SettingsX::GetLong("half", 7), (1LL << 32) + 7);
}

TEST(SettingsX, OnlyOneIsTrue) {
  Prefs::SetInt("k", 2);
  // A stored 2 is not 1, so it reads as false, and the default of true does not apply because an
  // entry exists.
  EXPECT_FALSE(SettingsX::GetBool("k", true));
  EXPECT_TRUE(SettingsX::GetBool("absent", true));
}
