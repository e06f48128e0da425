/*
 * Finds the plural blocks of a text and keeps, for each, the branch that ICU's rules give for its
 * argument. BlocksOf is the one parser behind Choose, Problem, MissingCategory and
 * CountedArguments; it notes what is wrong with a malformed block and lists it all the same, and
 * Problem reports the note. Choose turns an argument into a number with NumberIn and that into a
 * category with CategoryOf. The branches are views into the text, so it must outlive the blocks.
 */
#include "platform/Plurals.h"

#include <fmt/format.h>
#include <unicode/plurrule.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::Plurals {
namespace {

constexpr std::string_view kOpening = ",plural,";
constexpr std::string_view kCategories[] = {"zero", "one", "two", "few", "many", "other"};

struct Branch {
  std::string_view category, text;
};
struct Block {
  /// Where it begins and ends in the text, braces included.
  size_t begin = 0, end = 0;
  char argument = '0';
  std::vector<Branch> branches;
  std::string problem;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

/// The blocks of a text, in order. A block names one argument by one digit.
std::vector<Block> BlocksOf(std::string_view text) {
  std::vector<Block> blocks;
  for (size_t at = text.find(kOpening); at != text.npos; at = text.find(kOpening, at + 1)) {
    // The brace and a single digit must stand right before the opening: in "{12,plural," a "1"
    // stands where the brace is expected, so it is passed over.
    if (at < 2 || text[at - 2] != '{' || text[at - 1] < '0' || text[at - 1] > '9') continue;
    Block block{.begin = at - 2, .argument = text[at - 1]};
    size_t i = at + kOpening.size();
    while (true) {
      const size_t open = text.find('{', i), close = text.find('}', i);
      // A closing brace ahead of the next opening one ends the block; only spaces may stand before
      // it.
      if (close != text.npos && (open == text.npos || close < open)) {
        if (!Trimmed(text.substr(i, close - i)).empty()) block.problem = "text between the branches";
        block.end = close + 1;
        break;
      }
      if (open == text.npos) {
        block.problem = "an unclosed block";
        block.end = text.size();
        break;
      }
      const std::string_view category = Trimmed(text.substr(i, open - i));
      int depth = 1;
      size_t j = open + 1;
      // Counts braces, so that a placeholder such as "{0}" inside a branch does not end it.
      // Afterwards j is one past the closing brace.
      for (; j < text.size() && depth > 0; ++j) depth += text[j] == '{' ? 1 : text[j] == '}' ? -1 : 0;
      if (depth > 0) {
        block.problem = "an unclosed branch";
        block.end = text.size();
        break;
      }
      // Counted from the "o" of "one{# word}", open is 3 and j is 11, so the text is the 6
      // characters "# word".
      block.branches.push_back({category, text.substr(open + 1, j - open - 2)});
      i = j;
    }
    if (block.problem.empty()) {
      bool hasOther = false;
      for (const Branch& branch : block.branches) {
        if (std::ranges::find(kCategories, branch.category) == std::end(kCategories))
          block.problem = fmt::format("no plural category \"{}\"", branch.category);
        hasOther = hasOther || branch.category == "other";
      }
      if (!hasOther && block.problem.empty()) block.problem = "no branch \"other\"";
    }
    blocks.push_back(block);
    // The search goes on from block.end, so a block inside a branch is not listed by itself.
    at = block.end - 1;
  }
  return blocks;
}

// Rules are made once per locale, and a failure is kept as null so that it is not tried again.
// Entries are never removed, so the pointer stays good after the mutex is released.
const icu::PluralRules* RulesOf(std::string_view locale) {
  static std::mutex mutex;
  static auto& rules = *new std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>>;
  std::lock_guard lock(mutex);
  auto found = rules.find(locale);
  if (found == rules.end()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> made(
        icu::PluralRules::forLocale(icu::Locale(std::string(locale).c_str()), status));
    if (U_FAILURE(status)) made.reset();
    found = rules.emplace(std::string(locale), std::move(made)).first;
  }
  return found->second.get();
}

}  // namespace

std::string CategoryOf(std::string_view locale, double number) {
  const icu::PluralRules* rules = RulesOf(locale);
  if (!rules) return "other";
  std::string category;
  return rules->select(number).toUTF8String(category);
}

std::optional<double> NumberIn(std::string_view argument) {
  std::string digits;
  bool inTag = false, negative = false;
  for (size_t i = 0; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c == '<') inTag = true;
    if (inTag) {
      inTag = c != '>';
      continue;
    }
    if (c >= '0' && c <= '9') {
      // Only a minus right before the first digit counts; in "5-3" it ends the number, which is 5.
      if (digits.empty() && i > 0 && argument[i - 1] == '-') negative = true;
      digits += c;
      continue;
    }
    if (digits.empty()) continue;
    // Group separators between digits, and a decimal point before one or two digits, go on with the number.
    const bool digitFollows = i + 1 < argument.size() && argument[i + 1] >= '0' && argument[i + 1] <= '9';
    // In "1.234,5" three digits follow the point, which is dropped as a group separator; one
    // follows the comma, which becomes the decimal point, giving 1234.5.
    if ((c == ',' || c == '.' || c == ' ' || c == '\'') && digitFollows) {
      size_t run = i + 1;
      while (run < argument.size() && argument[run] >= '0' && argument[run] <= '9') ++run;
      if (run - i - 1 == 3) continue;  // "1,200": a group.
      if (c == '.' || c == ',') digits += '.';
      continue;
    }
    break;
  }
  if (digits.empty()) return std::nullopt;
  const double value = std::stod(digits);
  return negative ? -value : value;
}

std::string Choose(std::string_view text, std::span<const std::string> arguments, std::string_view locale) {
  const std::vector<Block> blocks = BlocksOf(text);
  if (blocks.empty()) return std::string(text);
  std::string chosen;
  size_t done = 0;
  for (const Block& block : blocks) {
    chosen += text.substr(done, block.begin - done);
    done = block.end;
    const size_t index = static_cast<size_t>(block.argument - '0');
    const std::optional<double> number = index < arguments.size() ? NumberIn(arguments[index]) : std::nullopt;
    const std::string category = number ? CategoryOf(locale, *number) : "other";
    const Branch* branch = nullptr;
    for (const Branch& each : block.branches) {
      // The category's own branch replaces an "other" met before it, and a later "other" does not
      // replace it.
      if (each.category == category || (!branch && each.category == "other")) branch = &each;
    }
    if (!branch) continue;
    for (char c : branch->text) {
      if (c == '#') {
        // The placeholder goes in, not the number: "#" in a block of argument 1 becomes "{1}".
        // Doubled braces print one each.
        chosen += fmt::format("{{{}}}", block.argument);
      } else {
        chosen += c;
      }
    }
  }
  chosen += text.substr(done);
  return chosen;
}

std::optional<std::string> Problem(std::string_view text) {
  for (const Block& block : BlocksOf(text)) {
    if (!block.problem.empty()) return block.problem;
  }
  return std::nullopt;
}

std::optional<std::string> MissingCategory(std::string_view text, std::string_view locale) {
  // Whole numbers show every category of a language well before this; fractions alone may take others.
  constexpr int kWholeNumbers = 200;
  const std::vector<Block> blocks = BlocksOf(text);
  if (blocks.empty()) return std::nullopt;
  // In the order met from 0 up, which for Russian is "many", "one", "few": a block lacking both
  // "many" and "few" is reported for "many".
  std::vector<std::string> categories;
  for (int number = 0; number <= kWholeNumbers; ++number) {
    std::string category = CategoryOf(locale, number);
    if (std::ranges::find(categories, category) == categories.end()) categories.push_back(std::move(category));
  }
  for (const Block& block : blocks) {
    for (const std::string& category : categories) {
      const auto has = [&](const Branch& branch) { return branch.category == category; };
      if (std::ranges::none_of(block.branches, has)) return category;
    }
  }
  return std::nullopt;
}

// One digit per block in text order, repeats included: two blocks on argument 1 give "11".
std::string CountedArguments(std::string_view text) {
  std::string counted;
  for (const Block& block : BlocksOf(text)) counted += block.argument;
  return counted;
}

}  // namespace platform::Plurals
