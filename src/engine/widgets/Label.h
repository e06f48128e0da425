#pragma once

#include "engine/draw/Painter.h"
#include "engine/scene/Node.h"

namespace engine {

struct TextStyle {
  float size = 32;
  Fill fill;
  FontWeight weight = FontWeight::Black;
  /// Where the text sits in the box; one of `Align`.
  Vec2 align = Align::Center;
  /// Breaks lines at the box's width; centred ones come out about equally long.
  bool wrap = false;
  Color shadowColor = kClear;
  /// How far below the text its shadow lies, and how thick its outline is, in ems.
  float shadowDrop = 0.06f;
  float outlineWidth = 0;
  Color outlineColor;
  /// False shows tags as they are written: for what a player has typed.
  bool tags = true;
};

/// Text, which shrinks to fit its box, but to no less than 70% of its size: past that it wraps onto more lines, even
/// where the style does not ask it to, and overflows a box too low for them. An axis of size 0 is unbounded, and a
/// layout group then gives the label what it needs. It understands <color=#RRGGBB>…</color>, <link=ID>…</link> and
/// <sprite=ADDRESS> or <sprite=N>, the picture "Sprites/N" (perhaps with size=UNITS); it skips <b>, <i>, <u>, <size>.
class Label : public Node {
 public:
  explicit Label(std::string text = {}, TextStyle style = {}) : text_(std::move(text)), style_(style) {}

  const std::string& GetText() const { return text_; }
  Label& SetText(std::string text);
  /// The text without its tags.
  std::string PlainText() const;
  const TextStyle& Style() const { return style_; }
  /// For changing the style.
  TextStyle& EditStyle();
  /// What the text takes at its full size, wrapped if the style says so.
  Vec2 PreferredSize() const;
  Vec2 LayoutSize() const override;
  /// Where the text really is, in the local frame.
  Rect TextRect() const;
  /// Around the letters of each link, one for every line that it runs over, in the local frame.
  std::vector<Rect> LinkBoxes() const;
  /// A tapped link's id. The label must be a hit target.
  Signal<std::string> OnLinkClick;

 protected:
  void Draw(Painter& painter, const Rect& box) const override;
  std::unique_ptr<Node> CloneLook() const override { return std::make_unique<Label>(text_, style_); }
  bool OnPointerDown(const PointerEvent& event) override { return !LinkAt(event.position).empty(); }
  void OnPointerUp(const PointerEvent& event) override;

 private:
  struct Letter {
    char32_t code = 0;
    std::optional<Color> color;
    std::string link;
    Sprite sprite;
    /// In ems; the pen is relative to the upper left corner of the text.
    float advance = 0;
    Vec2 pen;
  };
  struct Arrangement {
    std::vector<Letter> letters;
    /// In ems.
    Vec2 extent;
    float size = 0;
    Vec2 box;
  };

  std::vector<Letter> Parse() const;
  /// Places the letters in lines, of at most `width` ems if they wrap, and answers their extent.
  Vec2 BreakLines(std::vector<Letter>& letters, float width, bool wrap) const;
  /// Breaks them again into as many lines, as even as can be, so that no word is left alone on the last.
  Vec2 BalanceLines(std::vector<Letter>& letters, Vec2 extent) const;
  const Arrangement& Arranged(Vec2 box) const;
  std::string LinkAt(Vec2 world) const;

  std::string text_;
  TextStyle style_;
  mutable std::optional<Arrangement> arrangement_;
};

}  // namespace engine
