/*
 * Finds the number inside a price text and formats amounts as money, leaving currency rules to
 * `Text::Currency`. `LocalizedPriceValue` formats first and then cuts the number out with the same
 * scan that `ReplaceValue` uses.
 */
#include "core/PriceTool.h"

#include "core/Prelude.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"

namespace PriceTool {

std::string MatchLocalizedPriceValue(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  const size_t start = text.find_first_of(kDigits);
  if (start == text.npos) return {};

  const auto isDigit = [&](size_t i) { return i < text.size() && kDigits.find(text[i]) != kDigits.npos; };
  // A separator counts only with a digit after it: "$1,234.50." gives "1,234.50" and "1,99 €"
  // gives "1,99". Testing `i + 1` first also proves that `text[i]` is in range.
  const auto isSeparator = [&](size_t i) { return isDigit(i + 1) && (text[i] == '.' || text[i] == ','); };
  size_t end = start;
  while (isDigit(end) || isSeparator(end)) ++end;
  return std::string(text.substr(start, end - start));
}

std::string ReplaceValue(std::string_view localizedPriceString, std::string_view valueString) {
  const std::string number = MatchLocalizedPriceValue(localizedPriceString);
  return number.empty() ? std::string(localizedPriceString) : Text::Replace(localizedPriceString, number, valueString);
}

std::string PriceText(double amount, std::string_view isoCode) {
  return Text::Currency(amount, isoCode, SystemInfo::Locale());
}

std::string LocalizedPriceValue(float money, std::string_view languageCode) {
  const std::string language = languageCode.empty() ? SystemInfo::LanguageCode() : std::string(languageCode);
  // Some languages group digits with a no-break space, which would cut the number short.
  const std::string price = Text::Currency(money, "", language);
  // Both spaces take several bytes in UTF-8, so they are replaced as strings. "1 234,50" grouped
  // that way becomes "1234,50".
  return MatchLocalizedPriceValue(Text::Replace(Text::Replace(price, "\u00A0", ""), "\u202F", ""));
}

}  // namespace PriceTool
