#pragma once

#include "config/tables/LanguageKeys.h"
#include "core/Singleton.h"
#include "engine/draw/Font.h"

enum class MultiLanguageEvent {
  /// Param1: the new language key.
  LanguageChange = 0,
};

/// The language in which the game is read and played. Main thread only.
class MultiLanguageManager : public Singleton<MultiLanguageManager> {
 public:
  /// A Czech count below this takes the short plural.
  static constexpr int CZComplexCout = 5;
  static constexpr std::string_view DEFAULT_LANGUAGE_KEY = "default_language";

  /// Takes the stored choice, or else the device's language; English when the remote switch is off. Then, in the next
  /// frame, loads the default font.
  void Init();
  /// Stores the choice and, if it is a change, sends LanguageChange. The language's levels must be loaded first
  /// (GameConfigManager::LoadCrossData).
  void ChangeLanguage(const std::string& code);

  /// One of LanguageKeys; empty before Init.
  const std::string& GetCurLanguageType() const { return mCurLanguageType; }
  bool IsEnglish() const { return mCurLanguageType == LanguageKeys::English; }
  /// True while the language is the device's because the player has not chosen one.
  bool IfUseSysDefaultLanguage() const { return mIfUseSysDefaultLanguage; }
  /// True when labels should give up their own font for the default one.
  bool IfUseDefaultFont() const { return mIfUseDefaultFont; }
  /// The face that labels take in such a language; none until it has loaded, and then they keep their own.
  std::optional<FontWeight> DefaultTextFont() const { return mDefaultTextFont; }
  /// The current language's code on devices, such as cs for Czech, by which dates are written in it.
  std::string GetCurrentLanguageCode() const;
  std::string GetCurLanguageTypeDesc() const { return GetLanguageDescriptionByLanguageType(mCurLanguageType); }
  /// The id of a counted unit's text: Czech has another, ending in "_sub", for small counts.
  std::string PluralTextId(std::string_view translateId, int count) const;

  /// The device's language as a key; English when the game does not know it.
  static std::string GetSysLanguage();
  /// A language's code on devices, as GetCurrentLanguageCode gives it: "el" for the key "gr". Empty for no language.
  static std::string DeviceCodeOf(std::string_view key);
  /// Whether the language's levels ship with the game rather than being downloaded.
  static bool IsLocalCrossData(std::string_view key);
  static bool GetIfUseDefaultFont(std::string_view key) { return key == LanguageKeys::Greek; }

  // Texts in the language itself; empty for an unknown key.

  static std::string GetLanguageDescriptionByLanguageType(std::string_view key);
  /// "CHOOSE YOUR LANGUAGE" and "PLAY".
  static std::string GetLoadingTitleText(std::string_view key);
  static std::string GetLoadingBtnText(std::string_view key);

 private:
  std::string mCurLanguageType;
  bool mIfUseSysDefaultLanguage = false, mIfUseDefaultFont = false;
  std::optional<FontWeight> mDefaultTextFont;
};
