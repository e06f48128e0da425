#pragma once

#include <string_view>

#include "puzzle/model/LetterDataBase.h"

/// The values of the remote `PaperPlaneMode`: what the paper plane reveals.
namespace Hint4UseMode {
inline constexpr std::string_view Letter = "letter", Word = "word";
}

namespace Hint4UseHelper {

/// The word with the most untouched cells; of equals the longer, then the earlier. Only the first may be a complete
/// one. Null when there are no words.
WordDataBase* GetMaxValuableWord4WordMode(const WordList& words);

}  // namespace Hint4UseHelper
