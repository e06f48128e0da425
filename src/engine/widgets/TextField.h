#pragma once

#include "engine/widgets/Label.h"

namespace engine {

/// One line of text that the player types. A tap starts the editing; enter, a press elsewhere or hiding it ends it.
/// What is typed shows as it is: tags mean nothing here.
class TextField : public Node {
 public:
  /// `maxLength` counts characters; 0 for no limit.
  explicit TextField(TextStyle style = {}, int maxLength = 0);

  const std::string& GetText() const { return label_->GetText(); }
  /// Does not notify.
  void SetText(std::string_view text);
  /// Shown, faintly, while there is no text.
  Label& Placeholder() const { return *placeholder_; }

  void BeginEdit();
  void EndEdit();
  bool IsEditing() const { return caret_->IsActive(); }

  Signal<std::string> OnValueChanged, OnEndEdit;

 protected:
  bool OnPointerDown(const PointerEvent&) override { return true; }
  void OnPointerUp(const PointerEvent& event) override;
  void UpdateLayout() override;
  void OnDisable() override { EndEdit(); }

 private:
  void Type(std::string_view typed);

  Label *placeholder_, *label_;
  Node* caret_;
  size_t maxLength_;
  Owner editing_;
};

}  // namespace engine
