/*
 * Keeps a label's text and font in step with the current language. A key is translated again on
 * each refresh, and the result is remembered and written to the label if there is one. Refreshes
 * come from enabling, from starting and from the language-change event.
 */
#include "ui/MultiLanguageText.h"

#include "config/ConfigTranslate.h"
#include "core/EventCenter.h"
#include "engine/widgets/Label.h"
#include "profile/language/MultiLanguageManager.h"

void MultiLanguageText::SetLanguageKey(std::string key, std::vector<std::string> arguments) {
  key_ = std::move(key);
  arguments_ = std::move(arguments);
  if (!key_.empty()) SetLanguageContent(ConfigTranslate::GetConfigTranslateById(key_, arguments_));
}

void MultiLanguageText::SetLanguageContent(std::string content) {
  content_ = std::move(content);
  if (Label* label = TextReference()) label->SetText(content_);
}

void MultiLanguageText::SetDefaultKeyAndContent(std::string key, std::string content) {
  key_ = std::move(key);
  content_ = std::move(content);
}

void MultiLanguageText::RefreshContent() {
  RefreshFont();
  if (!key_.empty()) SetLanguageContent(ConfigTranslate::GetConfigTranslateById(key_, arguments_));
}

void MultiLanguageText::RefreshFont() {
  Label* label = TextReference();
  if (!label) return;
  // The default font is unset until Start, so an earlier refresh leaves the label's font alone.
  if (MultiLanguageManager::Instance().IfUseDefaultFont() && defaultFont_) {
    if (label->Style().weight != *defaultFont_) label->EditStyle().weight = *defaultFont_;
    usesDefaultFont_ = true;
  } else if (std::exchange(usesDefaultFont_, false) && label->Style().weight != *ownFont_) {
    // Only a font that the rule put there is taken back, so a label restyled since keeps its new look.
    label->EditStyle().weight = *ownFont_;
  }
}

Label* MultiLanguageText::TextReference() {
  Label* label = GetNode().Get<Label>();
  // RefreshFont gets its label through here, so the label's own font is noted before the default
  // one can replace it.
  if (label && !ownFont_) ownFont_ = label->Style().weight;
  return label;
}

void MultiLanguageText::OnEnable() {
  // Listens only while enabled; the refresh below makes up for a language change missed in the
  // meantime.
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, WhileEnabled(), [this] { RefreshContent(); });
  RefreshContent();
}

void MultiLanguageText::Start() {
  // A label that starts before the default font has loaded keeps its own.
  defaultFont_ = MultiLanguageManager::Instance().DefaultTextFont();
  RefreshContent();
}
