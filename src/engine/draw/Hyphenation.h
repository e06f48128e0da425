#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// Where a word too long for its line may be broken, in the language of the texts: at the points of that language's
/// hyphenation dictionary (the asset "Hyphenation/CODE.dic"), or, for a language whose syllables are that regular,
/// before each consonant that a vowel follows. Main thread only.
class Hyphenation {
 public:
  /// The language by its device code, such as "hu"; one without a dictionary or a rule breaks no word. Its dictionary's
  /// file is read on a worker, and the first word that needs its points waits for it.
  static void Use(std::string_view code);
  /// Each index i of `word` where a line may end after word[i - 1] with a hyphen added. Only runs of letters are
  /// broken, and never within two letters of their ends.
  static std::vector<size_t> Points(std::u32string_view word);

  /// Where the parts of a compound word meet, in a language that writes them as one (such as "de", "nl" or "hu"), as
  /// its analyser reads the words of the game's texts (the asset "Hyphenation/CODE.parts", made by
  /// tools/hyphenation/compound_parts.py): each index i of a run of letters that is such a joint. A word breaks there
  /// rather than inside a part. A word whose first part the analyser could not read is joined where the longest tail
  /// that it knows begins, if the word may break there at all ("Showgirl|waaier"); one that it cannot read at all has
  /// none.
  static std::vector<size_t> Joints(std::u32string_view word);
};

}  // namespace engine
