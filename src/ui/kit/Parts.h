#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "platform/Text.h"
#include "ui/kit/Theme.h"

namespace kit {

/// What a label says: a finished text, or a translate id (see `Key`).
struct Caption {
  Caption() = default;
  Caption(std::string text) : text(std::move(text)) {}
  Caption(const char* text) : text(text) {}

  std::string text;
  bool isKey = false;
  std::vector<std::string> arguments;
};

/// A text by its translate id, which follows the language: `kit::Key("level_title", 12)`. Panels are kept between
/// visits, so prefer this to `Tr` for whatever `Build` writes.
Caption Key(std::string translateId, const auto&... arguments) {
  Caption caption(std::move(translateId));
  caption.isKey = true;
  caption.arguments = std::vector<std::string>{platform::Text::ToString(arguments)...};
  return caption;
}

void SetCaption(Label& label, const Caption& caption);

/// What stands before a number of things, as every screen writes it: "x60".
constexpr std::string_view kTimes = "x";
/// A number of things, such as the coins of a reward: "x60".
std::string Times(const auto& count) { return std::string(kTimes) + platform::Text::ToString(count); }

/// One line. It shrinks to fit `maxWidth`, if given; give one to every text that is translated.
Label& Text(Node& parent, std::string name, const Caption& caption, const TextStyle& style, float maxWidth = 0);
/// Wrapped ink as wide as the parent allows, for a dialog's body.
Label& Paragraph(Node& parent, const Caption& caption, float size = 34);
Image& Icon(Node& parent, std::string name, std::string_view address, float size);
Shape& Plate(Node& parent, std::string name, const ShapeStyle& style, Vec2 size);
/// A surface filling the parent, behind its other children.
Shape& Backing(Node& parent, const ShapeStyle& style);

/// Darkens the whole screen behind its later siblings and catches taps, for a view without a backdrop panel.
Shape& Veil(Node& parent);

// Layout groups, which take the size of their content.
Node& Row(Node& parent, float spacing = 24);
Node& Column(Node& parent, float spacing = 20);
Node& Grid(Node& parent, int columns, float spacing = 20);
/// The width that a layout group leaves to its children.
float InnerWidth(Node& parent);
/// A sand-coloured row as wide as the parent allows; place its children by `Align`.
Shape& ListRow(Node& parent, std::string name, float height = 104);
/// A vertical list that fades at its ends; add the rows to its `Content`.
ScrollView& ScrollList(Node& parent, std::string name, Vec2 size, float spacing = 16);

/// A banner with folded ends, for a celebration's title. Its label is named "title".
Node& Ribbon(Node& parent, const Caption& caption, Tone tone = Coral, float width = 520);

/// A picture in a white frame with a line under it.
class Postcard : public Node {
 public:
  explicit Postcard(Vec2 size = {420, 340});

  void SetPicture(std::string_view address);
  /// `icon` may be empty.
  void SetTitle(const Caption& caption, std::string_view icon = {});
  Shape& Photo() const { return *photo_; }

 private:
  Shape* photo_;
  Image* icon_;
  Label* title_;
};

/// A progress bar with a text on it.
class Bar : public Node {
 public:
  explicit Bar(Vec2 size, Tone tone = Green);

  float Value() const { return value_; }
  /// From 0 to 1.
  void SetValue(float value);
  Label& GetLabel() const { return *label_; }

 private:
  Shape* fill_;
  Label* label_;
  float value_ = 0;
};

/// A small round tag with a count or a mark. It pops when it appears.
class Badge : public Node {
 public:
  explicit Badge(Tone tone = Coral, std::string text = {});

  void SetText(std::string text);

 protected:
  void OnEnable() override;

 private:
  Label* label_;
};

/// An item's picture with its amount under it.
class RewardCell : public Node {
 public:
  /// `onDark` chooses light text.
  explicit RewardCell(float iconSize = 110, bool onDark = false);

  void Set(std::string_view icon, const Caption& amount);
  Image& GetIcon() const { return *icon_; }
  Label& GetLabel() const { return *label_; }

 private:
  Image* icon_;
  Label* label_;
};

}  // namespace kit
