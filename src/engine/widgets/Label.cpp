#include "engine/widgets/Label.h"

#include <algorithm>

#include "engine/Assets.h"
#include "platform/Text.h"

namespace engine {
namespace {

constexpr float kUnbounded = 1e9f;
constexpr float kSpriteSize = 1.1f;
constexpr std::string_view kSizeAttribute = " size=";
/// Where <sprite=N> finds its picture: the text's sprite sheet, numbered from 0.
constexpr std::string_view kSpriteSheet = "Sprites/";
/// How far a link's box reaches below the baseline, in ems.
constexpr float kLinkDepth = 0.1f;
/// Wrapped text tries sizes this much smaller until it fits.
constexpr float kShrinkStep = 0.94f;
/// Text shrinks to no less than this share of its size: past it, it takes more lines, and only a word too long for
/// the box's width shrinks further.
constexpr float kReadableShare = 0.7f;
/// From the top of a line to its baseline, with capitals in the middle of the line.
constexpr float kBaseline = (Font::kLineHeight + Font::kCapHeight) / 2;

float Bound(float side) { return side > 0 ? side : kUnbounded; }

}  // namespace

Label& Label::SetText(std::string text) {
  if (text != text_) arrangement_.reset();
  text_ = std::move(text);
  return *this;
}

TextStyle& Label::EditStyle() {
  arrangement_.reset();
  return style_;
}

std::vector<Label::Letter> Label::Parse() const {
  std::vector<Letter> letters;
  Letter pen;
  const auto applyTag = [&](const std::string& tag) {
    const std::string name = tag.substr(0, tag.find('='));
    const std::string value = Text::Trim(tag.substr(name.size()), "=\"' /");
    if (name == "color" || name == "/color") {
      pen.color = Color::Parse(value);
    } else if (name == "link" || name == "/link") {
      pen.link = value;
    } else if (name == "sprite") {
      const size_t sized = value.find(kSizeAttribute);
      const auto side =
          sized == value.npos ? std::nullopt : Text::ParseFloat(value.substr(sized + kSizeAttribute.size()));
      std::string address = value.substr(0, sized);
      if (!address.empty() && std::ranges::all_of(address, [](char c) { return c >= '0' && c <= '9'; }))
        address.insert(0, kSpriteSheet);
      Sprite sprite = Assets::LoadPicture(address);
      if (!sprite) Log::Error("there is no picture \"{}\" for a text", address);
      letters.push_back(
          {.link = pen.link, .sprite = std::move(sprite), .advance = side ? *side / style_.size : kSpriteSize});
    } else {
      const std::string bare = Text::TrimStart(name, "/");
      return bare == "b" || bare == "i" || bare == "u" || bare == "size";
    }
    return true;
  };

  const std::u32string text = Text::ToUtf32(text_);
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = style_.tags && text[i] == '<' ? text.find('>', i) : text.npos;
    if (close != text.npos && applyTag(Text::ToUtf8(text.substr(i + 1, close - i - 1)))) {
      i = close;
      continue;
    }
    pen.code = text[i];
    pen.advance = pen.code == '\n' ? 0 : Font::Advance(style_.weight, pen.code, text[i + 1]);
    letters.push_back(pen);
  }
  return letters;
}

std::string Label::PlainText() const {
  std::u32string plain;
  for (const Letter& letter : Arranged(Size()).letters) {
    if (letter.code) plain += letter.code;
  }
  return Text::ToUtf8(plain);
}

Vec2 Label::BreakLines(std::vector<Letter>& letters, float width, bool wrap) const {
  struct Row {
    size_t begin, end;
    float width;
  };
  const auto isSpace = [&](size_t i) { return i < letters.size() && letters[i].code == ' '; };
  std::vector<Row> rows;
  for (size_t begin = 0; begin < letters.size();) {
    Row row{begin, begin, 0};
    std::optional<Row> atLastSpace;
    for (; row.end < letters.size() && letters[row.end].code != '\n'; ++row.end) {
      if (isSpace(row.end) && !(row.end > begin && isSpace(row.end - 1))) atLastSpace = row;
      row.width += letters[row.end].advance;
      if (wrap && row.width > width + 1e-3f && atLastSpace) {
        row = *atLastSpace;
        break;
      }
    }
    rows.push_back(row);
    begin = row.end + 1;
    while (isSpace(row.end) && isSpace(begin)) ++begin;  // A break takes all the spaces at it.
  }

  Vec2 extent{0, Font::kLineHeight * static_cast<float>(rows.size())};
  for (const Row& row : rows) extent.x = std::max(extent.x, row.width);
  float y = -kBaseline;
  for (const Row& row : rows) {
    float x = (extent.x - row.width) * style_.align.x;
    for (size_t i = row.begin; i < row.end; ++i) letters[i].pen = {std::exchange(x, x + letters[i].advance), y};
    y -= Font::kLineHeight;
  }
  return extent;
}

Vec2 Label::BalanceLines(std::vector<Letter>& letters, Vec2 extent) const {
  constexpr float kPrecision = 0.25f;
  float tooNarrow = extent.x / 2, enough = extent.x;
  while (enough - tooNarrow > kPrecision) {
    const float width = (tooNarrow + enough) / 2;
    (BreakLines(letters, width, true).y > extent.y ? tooNarrow : enough) = width;
  }
  return BreakLines(letters, enough, true);
}

const Label::Arrangement& Label::Arranged(Vec2 box) const {
  if (arrangement_ && arrangement_->box == box) return *arrangement_;
  Arrangement fit{.letters = Parse(), .size = style_.size, .box = box};
  const float readable = style_.size * kReadableShare;
  const auto largestFor = [&](Vec2 extent) { return std::min(Bound(box.x) / extent.x, Bound(box.y) / extent.y); };
  // One line, where it fits at a readable size, unless the style wraps.
  fit.extent = BreakLines(fit.letters, Bound(box.x) / fit.size, style_.wrap);
  const bool wrap = style_.wrap || (largestFor(fit.extent) < readable && box.x > 0);
  for (; wrap; fit.size *= kShrinkStep) {
    fit.extent = BreakLines(fit.letters, Bound(box.x) / fit.size, true);
    if (fit.size <= largestFor(fit.extent) * 1.001f || fit.size * kShrinkStep < readable) break;
  }
  // Too tall a text stays readable and overflows its box; only a word wider than the box shrinks to its width.
  fit.size = std::min(fit.size, wrap ? Bound(box.x) / fit.extent.x : largestFor(fit.extent));
  if (wrap && style_.align.x == Align::Center.x && fit.extent.y > Font::kLineHeight)
    fit.extent = BalanceLines(fit.letters, fit.extent);
  return arrangement_.emplace(std::move(fit));
}

Vec2 Label::PreferredSize() const {
  auto letters = Parse();
  return BreakLines(letters, Bound(Size().x) / style_.size, style_.wrap) * style_.size;
}

Vec2 Label::LayoutSize() const {
  const Vec2 box = Size(), text = TextRect().Size();
  return {box.x > 0 ? box.x : text.x, box.y > 0 ? box.y : text.y};
}

Rect Label::TextRect() const {
  const Rect box = LocalRect();
  const Arrangement& fit = Arranged(box.Size());
  const Vec2 size = fit.extent * fit.size;
  const Vec2 corner = box.At(style_.align) - size * style_.align;
  return {corner, corner + size};
}

void Label::Draw(Painter& painter, const Rect& box) const {
  const Vec2 origin = TextRect().At(Align::TopLeft);
  const Arrangement& fit = *arrangement_;
  const auto pass = [&](Vec2 shift, std::optional<Color> flat) {
    for (const Letter& letter : fit.letters) {
      const Vec2 pen = origin + (letter.pen + shift) * fit.size;
      if (letter.sprite && !flat) {
        const Vec2 center = pen + Vec2{letter.advance, Font::kCapHeight} * (fit.size / 2);
        painter.Image(*letter.sprite, Rect::Around(center, Vec2{letter.advance, letter.advance} * fit.size));
      } else if (letter.code > ' ') {
        const std::optional<Color> color = flat ? flat : letter.color;
        painter.Character(style_.weight, letter.code, pen, fit.size, color ? Fill(*color) : style_.fill);
      }
    }
  };
  if (style_.shadowColor.a > 0) pass({0, -style_.shadowDrop - style_.outlineWidth}, style_.shadowColor);
  constexpr int kOutlineCopies = 12;
  for (int i = 0; style_.outlineWidth > 0 && i < kOutlineCopies; ++i) {
    pass(Vec2::FromAngle(360.0f * i / kOutlineCopies) * style_.outlineWidth, style_.outlineColor);
  }
  pass({}, std::nullopt);
}

std::vector<Rect> Label::LinkBoxes() const {
  const Vec2 origin = TextRect().At(Align::TopLeft);
  std::vector<Rect> boxes;
  const Letter* previous = nullptr;
  for (const Letter& letter : arrangement_->letters) {
    if (letter.code == ' ' || letter.code == '\n') continue;
    const auto at = [&](float x, float y) { return origin + (letter.pen + Vec2{x, y}) * arrangement_->size; };
    if (!letter.link.empty()) {
      const bool goesOn = previous && previous->link == letter.link && previous->pen.y == letter.pen.y;
      if (!goesOn) boxes.push_back({.min = at(0, -kLinkDepth)});
      boxes.back().max = at(letter.advance, Font::kCapHeight);
    }
    previous = &letter;
  }
  return boxes;
}

std::string Label::LinkAt(Vec2 world) const {
  const Vec2 origin = TextRect().At(Align::TopLeft);
  const Vec2 at = (ToLocal(world) - origin) / arrangement_->size;
  for (const Letter& letter : arrangement_->letters) {
    const Rect cell{letter.pen + Vec2{0, kBaseline - Font::kLineHeight}, letter.pen + Vec2{letter.advance, kBaseline}};
    if (!letter.link.empty() && cell.Contains(at)) return letter.link;
  }
  return {};
}

void Label::OnPointerUp(const PointerEvent& event) {
  if (const std::string link = LinkAt(event.position); event.isClick && !link.empty()) OnLinkClick(link);
}

}  // namespace engine
