#include "config/ConfigTranslate.h"

#include "config/tables/TextTables.h"
#include "core/Logging.h"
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
  if (column.empty() || column == kNotTranslated) column = row->en;

  std::string text = Text::Replace(column, "\\n", "\n");
  for (std::size_t i = 0; i < arguments.size(); ++i) text = Text::Replace(text, fmt::format("{{{}}}", i), arguments[i]);
  return text;
}
