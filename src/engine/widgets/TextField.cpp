/*
 * Edits one line of text from typed input. A click calls BeginEdit, which shows the caret and ties
 * its blink and the input listeners to `editing_`; EndEdit renews that owner, hides the caret and
 * reports the text. The caret's active state is the editing flag itself, so nothing else may
 * switch it. Typed text passes through Type and then SetText, which cuts it to the limit and
 * updates the placeholder.
 */
#include "engine/widgets/TextField.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Shape.h"
#include "platform/Text.h"

using namespace std::chrono_literals;

namespace engine {
namespace {

constexpr float kCaretWidth = 3, kPlaceholderAlpha = 0.4f;

}  // namespace

TextField::TextField(TextStyle style, int maxLength)
    : placeholder_(&Add<Label>("placeholder", "", style)),
      label_(&Add<Label>("text", "", style)),
      caret_(&Add<Shape>("caret", ShapeStyle{.fill = style.fill})),
      maxLength_(maxLength > 0 ? maxLength : std::u32string::npos) {
  SetHitTarget(true);
  placeholder_->Stretch().SetAlpha(kPlaceholderAlpha);
  label_->Stretch();
  label_->EditStyle().tags = false;
  caret_->Sized(kCaretWidth, style.size * 1.1f).SetActive(false);
}

void TextField::SetText(std::string_view text) {
  label_->SetText(Text::ToUtf8(Text::ToUtf32(text).substr(0, maxLength_)));
  placeholder_->SetActive(text.empty());
}

void TextField::BeginEdit() {
  if (IsEditing() || !IsActiveAndEnabled()) return;
  caret_->SetActive(true);
  Tween::Number(&editing_, 1, 0, 0.45s, [this](float alpha) { caret_->SetAlpha(alpha); })
      .SetEase(Ease::InQuart)
      .SetLoops(-1, LoopType::Yoyo);
  Input::OnText().Add(&editing_, [this](std::string_view typed) { Type(typed); });
  Input::OnAnyPointerDown().Add(&editing_, [this](const PointerEvent&) {
    if (Input::PressedNode() != this) EndEdit();
  });
}

void TextField::EndEdit() {
  // OnDisable calls this too, so it must do nothing when no edit runs.
  if (!IsEditing()) return;
  editing_.Renew();
  caret_->SetActive(false);
  OnEndEdit(GetText());
}

void TextField::Type(std::string_view typed) {
  const std::string before = GetText();
  const size_t enter = typed.find('\n');
  std::u32string text = Text::ToUtf32(before);
  // Backspace sits below the space character, so the second test never adds it: "b", backspace,
  // "c" typed after "a" gives "ac".
  for (const char32_t character : Text::ToUtf32(typed.substr(0, enter))) {
    if (character == '\b' && !text.empty()) text.pop_back();
    if (character >= ' ' && text.size() < maxLength_) text += character;
  }
  SetText(Text::ToUtf8(text));
  // At the limit a further letter changes nothing, so no signal goes out.
  if (GetText() != before) OnValueChanged(GetText());
  if (enter != typed.npos) EndEdit();
}

void TextField::OnPointerUp(const PointerEvent& event) {
  if (event.isClick) BeginEdit();
}

void TextField::UpdateLayout() {
  if (IsEditing()) caret_->At(label_->TextRect().max.x + kCaretWidth, 0);
}

}  // namespace engine
