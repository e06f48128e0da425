/*
 * Takes single lines of a journey's script apart, to find the picture that one names or to move
 * the pixels of a click or drag to a window of another size.
 */
#include "bench/Script.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "platform/Text.h"

namespace bench {
namespace {

namespace Text = platform::Text;

/// The words of a step, without the language that it is of, if any, which goes to `language`.
std::vector<std::string> WordsOf(std::string_view step, std::string* language = nullptr) {
  auto words = Text::Split(Text::Trim(step), ' ', Text::Empty::Skip);
  // The colon stays in `language`, so callers compare with "en:"; a lone ":" is left as a word.
  if (!words.empty() && words.front().size() > 1 && words.front().ends_with(':')) {
    if (language) *language = words.front();
    words.erase(words.begin());
  }
  return words;
}

}  // namespace

std::optional<std::string> PictureIn(std::string_view line) {
  std::string language;
  const auto words = WordsOf(line, &language);
  if (words.size() < 2 || words[0] != "picture" || (!language.empty() && language != "en:")) return std::nullopt;
  return words[1];
}

std::string AtSize(std::string_view step, Size written, Size played) {
  std::string language;
  auto words = WordsOf(step, &language);
  const size_t numbers = words.empty() ? 0 : words[0] == "click" ? 2 : words[0] == "drag" ? 4 : 0;
  // The check of `written` also keeps the divisions below from dividing by zero.
  if (numbers == 0 || words.size() != numbers + 1 || written == played || written.first <= 0 || written.second <= 0)
    return std::string(step);
  for (size_t i = 1; i <= numbers; ++i) {
    const auto pixel = Text::ParseDouble(words[i]);
    if (!pixel) return std::string(step);
    // Odd words are across, even ones down: from 540 x 960 to 1080 x 1920, "click 100 200" becomes
    // "click 200 400".
    const double scale =
        i % 2 ? static_cast<double>(played.first) / written.first : static_cast<double>(played.second) / written.second;
    words[i] = fmt::format("{}", std::lround(*pixel * scale));
  }
  return (language.empty() ? "" : language + ' ') + Text::Join(words, " ");
}

}  // namespace bench
