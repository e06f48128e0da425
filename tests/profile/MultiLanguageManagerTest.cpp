/*
 * Sets the stored choice, the device's locale and the remote configuration, and checks which
 * language the manager settles on and what texts and labels make of it. The tests of a starting
 * language write these inputs first and call Init afterwards, because Init turns them into a
 * current language. Later switches go through ChangeLanguage, which stores the choice and sends an
 * event when the language really changes.
 */
#include "profile/language/MultiLanguageManager.h"

#include <gmock/gmock.h>

#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "platform/Prefs.h"
#include "platform/SystemInfo.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "ui/MultiLanguageText.h"

namespace {

MultiLanguageManager& Languages() { return MultiLanguageManager::Instance(); }

TEST(MultiLanguageManager, StartsInTheStoredLanguageOrElseTheDevices) {
  // A stored code counts only if the game has such a language: "../x" and "cs" are passed over and
  // the locale decides. The locale el_GR becomes the game's own code gr. One with no language
  // here, such as ja_JP, ends at en and still counts as taken from the device.
  const struct {
    const char *stored, *locale, *language;
    bool fromDevice;
  } cases[] = {{"fr", "pt_BR", "fr", false}, {"", "pt_BR", "pt", true},     {"", "el_GR", "gr", true},
               {"", "ja_JP", "en", true},    {"../x", "es_MX", "es", true}, {"cs", "nb_NO", "en", true}};
  for (const auto& start : cases) {
    Prefs::SetString("default_language", start.stored);
    SystemInfo::SetLocale(start.locale);
    Languages().Init();
    EXPECT_EQ(Languages().GetCurLanguageType(), start.language) << start.locale;
    EXPECT_EQ(Languages().IfUseSysDefaultLanguage(), start.fromDevice) << start.locale;
  }
}

TEST(MultiLanguageManager, TheRemoteSwitchForcesEnglishAndKeepsTheChoice) {
  QvConfigManager::Instance().UseLocalValues(R"({"MultiLanguageConfig": {"is_language_open": false}})");
  Prefs::SetString("default_language", "fr");
  Languages().Init();
  EXPECT_TRUE(Languages().IsEnglish());
  EXPECT_EQ(Prefs::GetString("default_language"), "fr");
}

TEST(MultiLanguageManager, EveryChoiceIsStoredAndOnlyAChangeIsAnnounced) {
  SystemInfo::SetLocale("es_ES");
  Languages().Init();
  std::vector<std::string> announced;
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, &Languages(),
                           [&](const EventObj& event) { announced.push_back(event.Param1.As<std::string>()); });
  // The locale has already made es current, so this call stores it and stops following the device,
  // but sends no event.
  Languages().ChangeLanguage("es");
  EXPECT_EQ(Prefs::GetString("default_language"), "es");
  EXPECT_FALSE(Languages().IfUseSysDefaultLanguage());
  Languages().ChangeLanguage("cz");
  EXPECT_THAT(announced, testing::ElementsAre("cz"));
  // Czech has its own form for small numbers: 4 picks days_sub, while 5 goes back to the plain
  // key.
  EXPECT_EQ(Languages().PluralTextId("days", 4), "days_sub");
  EXPECT_EQ(Languages().PluralTextId("days", 5), "days");
}

TEST(MultiLanguageManager, ALanguageIsNamedByTheTextsOrElseByItself) {
  EXPECT_EQ(MultiLanguageManager::GetLanguageDescriptionByLanguageType("pt"), "Português brasileiro");
  // The row is added between the two calls, so the second answer shows that the pt column of
  // text_multi_language outranks the name used without it.
  AddRows("translate", R"([{"key": "text_multi_language", "en": "English", "pt": "Português"}])");
  EXPECT_EQ(MultiLanguageManager::GetLanguageDescriptionByLanguageType("pt"), "Português");
}

TEST(MultiLanguageText, AGreekLabelTakesTheDefaultFontOnceItHasLoadedAndGivesItBack) {
  LoadRealTables();
  SystemInfo::SetLocale("en_US");
  const auto label = [](const char* name) -> Label& {
    TextStyle style;
    style.weight = FontWeight::Bold;
    auto& label = Scene::Root().Add<Label>(name, "", style);
    label.AddComponent<MultiLanguageText>().SetLanguageKey("quit_title");
    return label;
  };
  // This label is made before the default font is there and stays bold in Greek; the one made
  // afterwards follows the switch and returns to bold in English.
  Label& early = label("early");
  RunFrames();
  Languages().Init();
  RunFrames();
  Label& later = label("later");
  RunFrames();
  ASSERT_TRUE(Languages().DefaultTextFont());

  Languages().ChangeLanguage("gr");
  EXPECT_TRUE(Languages().IfUseDefaultFont());
  EXPECT_EQ(early.Style().weight, FontWeight::Bold);
  EXPECT_EQ(later.Style().weight, *Languages().DefaultTextFont());
  Languages().ChangeLanguage("en");
  EXPECT_FALSE(Languages().IfUseDefaultFont());
  EXPECT_EQ(early.Style().weight, FontWeight::Bold);
  EXPECT_EQ(later.Style().weight, FontWeight::Bold);
}

}  // namespace
