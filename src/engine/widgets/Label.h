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

/// Text, which shrinks to fit its box, but to no less than 70% of its size, nor below `kSmallestSize`: past that it
/// takes more lines, even where the style does not ask it to if they fit the box (else it stays on one line and
/// shrinks further), and a wrapped text overflows a box too low for its lines. A label on a button's face that its
/// style keeps on one line shrinks down to `kSmallestSize` before it takes a second. A word too long for a line breaks
/// after a hyphen, or where the parts of a compound word meet, or at its language's hyphenation points
/// (`Hyphenation`), before it shrinks further. A space before a closing mark, as French sets "place !", is no place to
/// break. Labels of one kind side by side, of the same name and size among the children of one node or of its siblings
/// (the rows of a list), are drawn at one size, the smallest that one of them needs; so are the labels at one place on
/// the faces of sibling buttons. An axis of size 0 is unbounded, and a layout group then gives the label what it needs.
/// It understands <color=#RRGGBB>…</color>, <link=ID>…</link> and <sprite=ADDRESS> or <sprite=N>, the picture
/// "Sprites/N" (perhaps with size=UNITS); it skips <b>, <i>, <u>, <size>.
class Label : public Node {
 public:
  /// The size under which no text shrinks if it can take more lines: capitals 9 pixels high on a 540 x 960 window.
  static constexpr float kSmallestSize = 17.5f;
  /// From the top of a line to its baseline, in ems, with capitals in the middle of the line: the marks over them
  /// reach above it by `Font::kMarkHeight` less this.
  static constexpr float kBaseline = (Font::kLineHeight + Font::kCapHeight) / 2;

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
  /// The size at which the text is drawn, once fitted to its box.
  float FittedSize() const;
  /// Around the letters of each link, one for every line that it runs over, in the local frame.
  std::vector<Rect> LinkBoxes() const;
  /// A tapped link's id. The label must be a hit target.
  Signal<std::string> OnLinkClick;

 protected:
  void Draw(Painter& painter, const Rect& box) const override;
  /// A label that comes or goes changes the size of its kind.
  void OnEnable() override;
  void OnDisable() override;
  /// Its size may be that of its kind, which any of them changes: drawn at another, it counts a change.
  void SettleShared() override;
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
    /// A hyphen follows it at the end of its line, where a word was broken.
    bool hyphen = false;
  };
  struct Arrangement {
    std::vector<Letter> letters;
    /// In ems.
    Vec2 extent;
    float size = 0;
    Vec2 box;
    /// The largest size that its siblings allow; infinite for its own fit.
    float cap = 0;
  };

  std::vector<Letter> Parse() const;
  /// Places the letters in lines, of at most `width` ems if they wrap, and answers their extent. A word longer than
  /// a line is broken, if `cut`, and `cuts` counts the words broken.
  Vec2 BreakLines(std::vector<Letter>& letters, float width, bool wrap, bool cut = true, int* cuts = nullptr) const;
  /// Breaks them again into as many lines, as even as can be, so that no word is left alone on the last.
  Vec2 BalanceLines(std::vector<Letter>& letters, Vec2 extent) const;
  /// The text fitted to `box` at no more than `largest`.
  Arrangement Fit(Vec2 box, float largest) const;
  /// Its own fit, regardless of its siblings.
  const Arrangement& OwnFit(Vec2 box) const;
  /// The smallest size that a sibling of its kind needs, its own among them.
  float SiblingCap() const;
  const Arrangement& Arranged(Vec2 box) const;
  std::string LinkAt(Vec2 world) const;

  std::string text_;
  TextStyle style_;
  mutable std::optional<Arrangement> own_, arrangement_;
  /// The last `SiblingCap`, and the count of changes to labels for which it holds.
  mutable float cap_ = 0;
  mutable uint64_t capFor_ = ~uint64_t{0};
  /// The size and extent that it was fitted to when it last took in its kind's.
  float settledSize_ = 0;
  Vec2 settledExtent_;
};

}  // namespace engine
