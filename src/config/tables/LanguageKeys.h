#pragma once

#include <array>

/// The keys of the languages: what is stored, names a column of the texts and ends the name of a level bank.
/// Six of them differ from the ISO code that a device reports.
struct LanguageKeys {
  static constexpr const char* Afrikaans = "af";
  static constexpr const char* Azerbaijani = "az";
  static constexpr const char* Czech = "cz";
  static constexpr const char* English = "en";
  static constexpr const char* Spanish = "es";
  static constexpr const char* Danish = "dk";
  static constexpr const char* German = "de";
  static constexpr const char* Finnish = "fi";
  static constexpr const char* French = "fr";
  static constexpr const char* Greek = "gr";
  static constexpr const char* Croatian = "hr";
  static constexpr const char* Hungarian = "hu";
  static constexpr const char* Italian = "it";
  static constexpr const char* Indonesian = "id";
  static constexpr const char* Dutch = "nl";
  static constexpr const char* Norwegian = "no";
  static constexpr const char* Polish = "pl";
  static constexpr const char* BrazilianPortuguese = "pt";
  static constexpr const char* Russian = "ru";
  static constexpr const char* Romanian = "ro";
  static constexpr const char* Slovak = "sk";
  static constexpr const char* Slovenian = "sl";
  static constexpr const char* Swedish = "se";
  static constexpr const char* Turkish = "tr";
  static constexpr const char* Ukrainian = "ua";

  static constexpr std::array kAll = {
      Afrikaans, Azerbaijani, Czech,     English,   Spanish,    Danish,  German,    Finnish, French,
      Greek,     Croatian,    Hungarian, Italian,   Indonesian, Dutch,   Norwegian, Polish,  BrazilianPortuguese,
      Russian,   Romanian,    Slovak,    Slovenian, Swedish,    Turkish, Ukrainian};
  /// The languages in which every text must be written; a text missing in another is shown in English.
  static constexpr std::array kAlwaysTranslated = {English, Spanish, BrazilianPortuguese, Russian, German, French};
  /// The languages whose levels ship with the game; the others are downloaded.
  static constexpr std::array kLocalCrossData = {English, BrazilianPortuguese, Spanish, Russian};
};
