/*
 * Decides which language the game uses, stores the player's choice and answers questions about
 * languages from a built-in table. Init settles the language at start-up, from the stored key, the
 * device's locale or English, and ChangeLanguage replaces it later. Both also hand the language's
 * device code to the hyphenation. The static lookups do not depend on the current language, so
 * they work for a language that is merely on offer.
 */
#include "profile/language/MultiLanguageManager.h"

#include <algorithm>

#include "config/RemoteConfigManager.h"
#include "config/tables/TextTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "engine/Assets.h"
#include "engine/Timer.h"
#include "engine/draw/Hyphenation.h"
#include "platform/Prefs.h"
#include "services/device/NativeCaller.h"

namespace {

// One row per language. The key is the game's own name for it and the deviceCode is the one that
// locales use; the two can differ, as with Greek.
struct Language {
  std::string_view key, deviceCode, name, btnText, titleText;
};

// The button and title words are compiled in, so the launch screen's texts can be had without the
// text tables. A language missing here is treated as unknown: Init does not accept its stored key,
// and its device code comes out empty.
constexpr Language kLanguages[] = {
    {LanguageKeys::Afrikaans, "af", "Afrikaans", "SPEEL", "KIES JOU TAAL"},
    {LanguageKeys::Azerbaijani, "az", "Azerbaijan", "OYNA", "DİLİNİZİ SEÇİN"},
    {LanguageKeys::Czech, "cs", "Čeština", "HRÁT", "VYBERTE SI SVŮJ JAZYK"},
    {LanguageKeys::Danish, "da", "Dansk", "SPIL", "VÆLG DIT SPROG"},
    {LanguageKeys::German, "de", "Deutsch", "SPIELEN", "WÄHLE DEINE SPRACHE"},
    {LanguageKeys::English, "en", "English", "PLAY", "CHOOSE YOUR LANGUAGE"},
    {LanguageKeys::Greek, "el", "Ελληνικά", "ΠΑΙΧΝΙΔΙ", "ΕΠΙΛΕΞΤΕ ΤΗ ΓΛΩΣΣΑ ΣΑΣ"},
    {LanguageKeys::Spanish, "es", "Español", "JUGAR", "ELIGE TU IDIOMA"},
    {LanguageKeys::Finnish, "fi", "Finnish", "PELAA", "VALITSE KIELESI"},
    {LanguageKeys::French, "fr", "Français", "JOUER", "CHOISISSEZ VOTRE LANGUE"},
    {LanguageKeys::Croatian, "hr", "Hrvatski", "IGRAJ", "ODABERI JEZIK"},
    {LanguageKeys::Hungarian, "hu", "Hungarian", "JÁTÉK", "VÁLASZD KI A NYELVET"},
    {LanguageKeys::Italian, "it", "Italiano", "GIOCA", "SCEGLI LA TUA LINGUA"},
    {LanguageKeys::Indonesian, "in", "Indonesian", "MAINKAN", "PILIH BAHASA ANDA"},
    {LanguageKeys::Dutch, "nl", "Nederlands", "SPELEN", "KIES JE TAAL"},
    {LanguageKeys::Norwegian, "no", "Norwegian Bokmål", "SPILL", "VELG SPRÅKET DITT"},
    {LanguageKeys::Polish, "pl", "Polski", "GRAJ", "WYBIERZ JĘZYK"},
    {LanguageKeys::BrazilianPortuguese, "pt", "Português brasileiro", "JOGAR", "ESCOLHA SEU IDIOMA"},
    {LanguageKeys::Russian, "ru", "Pycckий", "ИГРАТЬ", "ВЫБЕРИТЕ ВАШ ЯЗЫК"},
    {LanguageKeys::Romanian, "ro", "Română", "JOACĂ", "SCHIMBĂ LIMBA"},
    {LanguageKeys::Slovak, "sk", "Slovak", "HRAŤ", "VYBERTE SI JAZYK"},
    {LanguageKeys::Swedish, "sv", "Svenska", "SPELA", "VÄLJ SPRÅK"},
    {LanguageKeys::Slovenian, "sl", "Slovenščina", "IGRA", "IZBERI SVOJ JEZIK"},
    {LanguageKeys::Turkish, "tr", "Türkçe", "OYNA", "DİLİ SEÇİN"},
    {LanguageKeys::Ukrainian, "uk", "Ukrainian", "ГРАТИ", "ВИБЕРІТЬ МОВУ"},
};

constexpr std::string_view kNameTextId = "text_multi_language";
/// The engine's black face, which every language that we may offer can be written in.
constexpr std::string_view kDefaultFontAddress = "Fonts/Lato-Black";

/// An all-empty language when none matches.
Language FindLanguage(std::string_view Language::*column, std::string_view value) {
  // The column is a pointer to a member and serves as the projection, so the same search works by
  // key and by device code. The result is a copy of views into constant strings, which stay valid.
  const auto* language = std::ranges::find(kLanguages, value, column);
  return language == std::end(kLanguages) ? Language{} : *language;
}

Language LanguageOf(std::string_view key) { return FindLanguage(&Language::key, key); }

}  // namespace

void MultiLanguageManager::Init() {
  mIfUseSysDefaultLanguage = false;
  if (!RemoteConfigManager::Instance().MultiLanguageConfigIsOpen()) {
    mCurLanguageType = LanguageKeys::English;
    // With the switch off, the stored choice is neither read nor overwritten, so it counts again
    // once the switch is on. The default font is not looked up either.
    engine::Hyphenation::Use(GetCurrentLanguageCode());
    return;
  }
  // The key goes into asset addresses, so one that the game does not know counts as no choice.
  mCurLanguageType = LanguageOf(Prefs::GetString(DEFAULT_LANGUAGE_KEY)).key;
  if (mCurLanguageType.empty()) {
    // The device's language is not stored, so the device is asked again at the next start until
    // ChangeLanguage records a choice.
    mCurLanguageType = GetSysLanguage();
    mIfUseSysDefaultLanguage = true;
  }
  // If the font is missing, mDefaultTextFont stays empty and labels keep their own face.
  Timer::NextFrame(nullptr, [this] {
    if (Assets::Find(kDefaultFontAddress, ".ttf")) {
      mDefaultTextFont = FontWeight::Black;
    } else {
      Logging::Error("the default font {} is missing", kDefaultFontAddress);
    }
  });
  mIfUseDefaultFont = GetIfUseDefaultFont(mCurLanguageType);
  // Must follow the choice of language, because GetCurrentLanguageCode reads mCurLanguageType.
  engine::Hyphenation::Use(GetCurrentLanguageCode());
}

void MultiLanguageManager::ChangeLanguage(const std::string& code) {
  // Compared before the assignment below, after which the two would be equal.
  const bool changed = code != mCurLanguageType;
  mCurLanguageType = code;
  // Stored even when the language stays the same: confirming the device's language turns it into
  // the player's own choice, which later starts will keep.
  Prefs::SetString(DEFAULT_LANGUAGE_KEY, code);
  mIfUseSysDefaultLanguage = false;
  mIfUseDefaultFont = GetIfUseDefaultFont(code);
  engine::Hyphenation::Use(GetCurrentLanguageCode());
  // Sent last, so that listeners already find the new language, font rule and hyphenation in
  // place.
  if (changed) EventCenter::Send(MultiLanguageEvent::LanguageChange, code);
}

std::string MultiLanguageManager::PluralTextId(std::string_view translateId, int count) const {
  // In Czech a count of 4 turns "day" into "day_sub" and 5 leaves it as "day"; 0 also takes the
  // short form. In other languages the id comes back unchanged.
  const bool isShort = mCurLanguageType == LanguageKeys::Czech && count < CZComplexCout;
  return std::string(translateId) + (isShort ? "_sub" : "");
}

std::string MultiLanguageManager::GetCurrentLanguageCode() const {
  return std::string(LanguageOf(mCurLanguageType).deviceCode);
}

std::string MultiLanguageManager::GetSysLanguage() {
  const std::string locale = NativeCaller::GetLanguageCode();
  // The region is cut off at the underscore: "pt_BR" is looked up as "pt" and gives Brazilian
  // Portuguese, while a plain "cs" is used whole. The key found is a view into the table, so it
  // outlives the temporary substring.
  const std::string_view key = FindLanguage(&Language::deviceCode, locale.substr(0, locale.find('_'))).key;
  return std::string(key.empty() ? LanguageKeys::English : key);
}

std::string MultiLanguageManager::DeviceCodeOf(std::string_view key) {
  return std::string(FindLanguage(&Language::key, key).deviceCode);
}

bool MultiLanguageManager::IsLocalCrossData(std::string_view key) {
  return std::ranges::count(LanguageKeys::kLocalCrossData, key) > 0;
}

std::string MultiLanguageManager::GetLanguageDescriptionByLanguageType(std::string_view key) {
  // Not through ConfigTranslate, which would call every language without texts "English".
  const DataTranslate* row = DataTranslate::Get(std::string(kNameTextId));
  const std::string_view name = row ? row->Text(key) : std::string_view();
  // The text table's name wins. A missing row, an empty cell or "NA" falls back to the built-in
  // name, which is empty for an unknown key.
  return std::string(name.empty() || name == "NA" ? LanguageOf(key).name : name);
}

std::string MultiLanguageManager::GetLoadingTitleText(std::string_view key) {
  return std::string(LanguageOf(key).titleText);
}

std::string MultiLanguageManager::GetLoadingBtnText(std::string_view key) {
  return std::string(LanguageOf(key).btnText);
}
