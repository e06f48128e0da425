/*
 * Turns an id into finished text in a fixed order: find the row, pick the column of the language,
 * restore the line breaks, choose the plural form and fill in the arguments. The language is
 * settled before the column is read, because the plural rule depends on it too.
 */
#include "config/ConfigTranslate.h"

#include "config/tables/TextTables.h"
#include "core/Logging.h"
#include "platform/Plurals.h"
#include "profile/language/MultiLanguageManager.h"

namespace {

constexpr std::string_view kNotTranslated = "NA";

}  // namespace

std::string ConfigTranslate::GetConfigTranslateById(std::string_view translateId,
                                                    const std::vector<std::string>& arguments,
                                                    std::string_view language) {
  const DataTranslate* row = DataTranslate::Get(std::string(translateId));
  if (!row) {
    Logging::Error("Translate Id {}:{} is null", translateId, language);
    return std::string(translateId);
  }
  if (language.empty()) language = MultiLanguageManager::Instance().GetCurLanguageType();
  std::string_view column = row->Text(language);
  // An empty cell and one marked "NA" both count as untranslated.
  if (column.empty() || column == kNotTranslated) column = row->en;

  // A counted word takes the form of its number in the language, before the numbers are filled in.
  std::string text = Text::Replace(column, "\\n", "\n");
  text = platform::Plurals::Choose(text, arguments, MultiLanguageManager::DeviceCodeOf(language));
  // The tripled braces format to a literal placeholder: for i = 0, "{0}".
  for (std::size_t i = 0; i < arguments.size(); ++i) text = Text::Replace(text, fmt::format("{{{}}}", i), arguments[i]);
  return text;
}
