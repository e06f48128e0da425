#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

/// On a `Label`: shows a translate id in the current language, and follows when the language changes. A language
/// that is drawn in the default font (`MultiLanguageManager::IfUseDefaultFont`) has the label take that font while it
/// is current, and give it back afterwards.
class MultiLanguageText : public Component {
 public:
  /// An empty key only forgets the old one; the label keeps its text.
  void SetLanguageKey(std::string key, std::vector<std::string> arguments = {});
  /// Shows a finished text. A key stays, and shows again at the next language change.
  void SetLanguageContent(std::string content);
  /// Remembers a key and a text without showing either yet.
  void SetDefaultKeyAndContent(std::string key, std::string content);
  void SetDefaultKey(std::string key) { key_ = std::move(key); }
  /// The font rule, then the key's text.
  void RefreshContent();
  /// The label's own font, or the default one in a language that asks for it.
  void RefreshFont();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  /// The label, whose own font is remembered the first time it is found.
  Label* TextReference();

  std::string key_, content_;
  std::vector<std::string> arguments_;
  std::optional<FontWeight> ownFont_, defaultFont_;
  bool usesDefaultFont_ = false;
};
