#pragma once

#include "engine/widgets/Button.h"
#include "engine/widgets/TextField.h"
#include "ui/kit/Parts.h"

namespace kit {

constexpr Vec2 kButtonSize{260, 100}, kSmallButtonSize{184, 76}, kLargeButtonSize{430, 128};
/// For a button that stands alone in its row, with room for the longer languages' captions.
constexpr Vec2 kWideButtonSize{360, 100};

/// A button that clicks when tapped, with no look of its own: put one under its `Face`.
class Tappable : public engine::Button {
 public:
  explicit Tappable(Vec2 size = {}, Action onClick = {});

  /// For a button whose handler plays its own sound, give an empty name.
  Tappable& SetSound(std::string name);

 private:
  std::string sound_ = "button_click";
};

/// The usual button: a coloured face with a caption, and perhaps an icon before it.
class TextButton : public Tappable {
 public:
  TextButton(Tone tone, const Caption& caption, Action onClick, Vec2 size);

  TextButton& SetCaption(const Caption& caption);
  /// An empty address takes the icon away.
  TextButton& SetIcon(std::string_view address);
  TextButton& SetTone(Tone tone);
  /// Greys it out and stops its taps.
  TextButton& SetAvailable(bool available);
  Label& GetLabel() const { return *label_; }

 protected:
  void UpdateLayout() override;

 private:
  void Paint();

  Tone tone_;
  bool available_ = true;
  Shape* plate_;
  Image* icon_;
  Label* label_;
  std::string fittedText_;
};

TextButton& Button(Node& parent, std::string name, Tone tone, const Caption& caption, Action onClick,
                   Vec2 size = kButtonSize);
/// A round, see-through button for the edge of a picture. Its image is named "icon".
Tappable& IconButton(Node& parent, std::string name, std::string_view icon, Action onClick, float size = 80);
/// A round, coloured one.
Tappable& RoundButton(Node& parent, std::string name, Tone tone, std::string_view icon, Action onClick,
                      float size = 76);
/// The coral cross, named "close".
Tappable& CloseButton(Node& parent, Action onClick);
/// An on-off switch. `onChange` runs for the player's taps, and for `SetOn` unless told not to notify.
Toggle& Switch(Node& parent, std::string name, bool on, std::function<void(bool)> onChange);

/// A white box to type a line in. Answers the field; the box is its parent.
TextField& Field(Node& parent, std::string name, const Caption& placeholder, float width, int maxLength = 0);

/// An amount of a currency: its icon, the number, and a plus when it can be tapped.
class Counter : public Tappable {
 public:
  explicit Counter(std::string_view icon, Action onClick = {});

  void SetAmount(int amount) { label_->SetText(std::to_string(amount)); }
  void ShowPlus(bool show);
  /// The little jump for something that has just flown in.
  void Bump();
  Image& GetIcon() const { return *icon_; }
  Label& GetLabel() const { return *label_; }

 private:
  Image* icon_;
  Label* label_;
  Node* plus_;
  Tween bump_;
};

}  // namespace kit
