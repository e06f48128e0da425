#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// On a `Label`: shows a translate id in the current language, and follows when the language changes. One typeface
/// covers every language we have, so the font never needs to.
class MultiLanguageText : public Component {
 public:
  /// An empty key only forgets the old one; the label keeps its text.
  void SetLanguageKey(std::string key, std::vector<std::string> arguments = {});
  /// Shows a finished text. A key stays, and shows again at the next language change.
  void SetLanguageContent(std::string content);
  /// Remembers a key without showing it yet.
  void SetDefaultKey(std::string key) { key_ = std::move(key); }
  void RefreshContent();

 protected:
  void OnEnable() override;

 private:
  std::string key_;
  std::vector<std::string> arguments_;
};
