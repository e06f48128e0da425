#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// Where a word too long for its line may be broken, in the language of the texts: at the points of that language's
/// hyphenation dictionary (the asset "Hyphenation/CODE.dic"), or, for a language whose syllables are that regular,
/// before each consonant that a vowel follows. Main thread only.
class Hyphenation {
 public:
  /// The language by its device code, such as "hu"; one without a dictionary or a rule breaks no word. Its dictionary
  /// is read on a worker, for a large one takes seconds; the first word that needs its points waits for it.
  static void Use(std::string_view code);
  /// Each index i of `word` where a line may end after word[i - 1] with a hyphen added. Only runs of letters are
  /// broken, and never within two letters of their ends.
  static std::vector<size_t> Points(std::u32string_view word);

  /// Whether a word in lower case, in UTF-8, is one of the language's: given by whoever knows its words.
  using WordTest = std::function<bool(std::string_view)>;
  static void KnowWords(WordTest isWord);
  /// Where the parts of a compound word meet, in a language that writes them as one (such as "de", "nl" or "fi"):
  /// each index i where the rest of a run of letters, of at least three, is a word of its own, and at least three
  /// letters come before it. A word breaks there rather than inside a part.
  static std::vector<size_t> Joints(std::u32string_view word);
};

}  // namespace engine
