#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

/// On a background: widens it by as much as its text is wider than `minTextWidth`.
class UITextBg : public Component {
 public:
  UITextBg(Label& text, float minTextWidth) : text_(&text), minTextWidth_(minTextWidth) {}

  /// At the end of the frame. Call it after changing the text.
  void TryReSize();

 protected:
  void Awake() override { originalWidth_ = GetNode().Size().x; }
  void OnEnable() override { TryReSize(); }

 private:
  Weak<Label> text_;
  float minTextWidth_, originalWidth_ = 0;
};
