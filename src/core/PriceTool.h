#pragma once

#include <string>
#include <string_view>

/// Works on the store's localized price texts, such as "$1.99" or "1,99 €".
namespace PriceTool {

/// The first number in the text, with its separators; empty when there is none.
std::string MatchLocalizedPriceValue(std::string_view text);
/// The price text with another number in it.
std::string ReplaceValue(std::string_view localizedPriceString, std::string_view valueString);
/// Every price that a player reads and that the store has not written itself: the amount in the currency, as the
/// device's locale writes money, as the store writes its own prices ("1,99 USD" in Polish, "$1.99" in English).
std::string PriceText(double amount, std::string_view isoCode = "USD");
/// The number alone, as a language writes money. An empty code means the device's; an unknown one, US English.
std::string LocalizedPriceValue(float money, std::string_view languageCode = {});

}  // namespace PriceTool
