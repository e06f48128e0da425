#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Counted words in translations. A text gives each plural form of its language in a block such as
/// "{1,plural,one{# word} few{# words} many{# words} other{# words}}": the branch whose CLDR category the number in
/// argument 1 takes in the language is kept, with "#" standing for "{1}". The categories are zero, one, two, few, many
/// and other, and every block has "other".
namespace platform::Plurals {

/// The category of `number` in a language by its code on devices ("ru", "uk", "cs"): "one", "few", "many"...
std::string CategoryOf(std::string_view locale, double number);
/// The number that an argument shows, such as 1200 for "1,200" or 5 for "<color=#FF0000>5</color>"; none without one.
std::optional<double> NumberIn(std::string_view argument);
/// The text with each block replaced by its branch for its argument; one without an argument takes "other".
std::string Choose(std::string_view text, std::span<const std::string> arguments, std::string_view locale);
/// What is wrong with the blocks of a text, if anything.
std::optional<std::string> Problem(std::string_view text);
/// A category that whole numbers take in the language and a block of the text lacks, such as "few" in Russian.
std::optional<std::string> MissingCategory(std::string_view text, std::string_view locale);
/// The arguments that the blocks of a text count.
std::string CountedArguments(std::string_view text);

}  // namespace platform::Plurals
