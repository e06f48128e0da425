#include "ui/MultiLanguageText.h"

#include "config/ConfigTranslate.h"
#include "core/EventCenter.h"
#include "engine/widgets/Label.h"
#include "profile/language/MultiLanguageManager.h"

void MultiLanguageText::SetLanguageKey(std::string key, std::vector<std::string> arguments) {
  key_ = std::move(key);
  arguments_ = std::move(arguments);
  RefreshContent();
}

void MultiLanguageText::SetLanguageContent(std::string content) {
  if (auto* label = GetNode().Get<Label>()) label->SetText(std::move(content));
}

void MultiLanguageText::RefreshContent() {
  if (!key_.empty()) SetLanguageContent(ConfigTranslate::GetConfigTranslateById(key_, arguments_));
}

void MultiLanguageText::OnEnable() {
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, WhileEnabled(), [this] { RefreshContent(); });
  RefreshContent();
}
