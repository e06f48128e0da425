/*
 * Turns the served list of LANGUAGE_LETTERS entries into a map from language to letters.
 */
#include "config/topics/features/ActivityTopics.h"

#include "config/topics/TopicJson.h"
#include "core/Logging.h"

std::map<std::string, std::string> ActivityTopics::GetCollectLetterConfig() const {
  std::map<std::string, std::string> lettersByLanguage;
  for (const auto& entry : TopicJson(GetTopicCollectLetterConfig)["letters"].Or(std::vector<std::string>{})) {
    const auto pieces = Text::Split(entry, '_');
    if (pieces.size() != 2) {
      Logging::Error("The collect-letters entry \"{0}\" is not LANGUAGE_LETTERS and is skipped", entry);
      continue;
    }
    // "EN_WORD" stores "WORD" under "EN"; a language listed twice keeps its last entry.
    lettersByLanguage[pieces[0]] = pieces[1];
  }
  return lettersByLanguage;
}
