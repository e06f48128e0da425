#include "engine/widgets/Label.h"

#include <algorithm>
#include <cstring>

#include "engine/Assets.h"
#include "engine/draw/Hyphenation.h"
#include "engine/widgets/Button.h"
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
/// Text shrinks to no less than this share of its size, nor below kSmallestSize: past it, it takes more lines, and only
/// a word too long for the box's width shrinks further.
constexpr float kReadableShare = 0.7f;
/// Hyphens after which a word may break: the hyphen-minus and the hyphen.
constexpr std::u32string_view kHyphens = U"-\u2010";
/// Marks that a space may stand before, as French sets them ("place !"), and that never begin a line.
constexpr std::u32string_view kClosingMarks = U":;!?\u00bb";
bool IsClosingMark(char32_t code) { return kClosingMarks.find(code) != kClosingMarks.npos; }
/// How many nodes may lie between a label and the button on whose face it is: a text button's label lies in a row on
/// its face.
constexpr int kButtonDepth = 3;

/// The button on whose face a label lies, at most `kButtonDepth` nodes between them, or null; `path` takes the names of
/// the nodes between them, nearest first.
const Button* ButtonOf(const Node& label, std::vector<std::string_view>* path = nullptr) {
  const Node* node = label.Parent();
  for (int depth = 0; node && depth <= kButtonDepth; ++depth, node = node->Parent()) {
    if (const auto* button = dynamic_cast<const Button*>(node)) return button;
    if (path) path->push_back(node->Name());
  }
  return nullptr;
}

float Bound(float side) { return side > 0 ? side : kUnbounded; }

/// Counts the changes of any label's text, style, box or presence, after which the sizes of siblings are found again.
uint64_t& LabelChanges() {
  static uint64_t changes = 0;
  return changes;
}

/// A change of a label's text, style, box or presence, which may reach the size of the labels of its kind.
void CountLabelChange() {
  ++LabelChanges();
  Node::ChangedShared();
}

}  // namespace

Label& Label::SetText(std::string text) {
  if (text != text_) {
    own_.reset();
    arrangement_.reset();
    CountLabelChange();
    Changed();
  }
  text_ = std::move(text);
  return *this;
}

TextStyle& Label::EditStyle() {
  own_.reset();
  arrangement_.reset();
  CountLabelChange();
  Changed();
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

Vec2 Label::BreakLines(std::vector<Letter>& letters, float width, bool wrap, bool cut, int* cuts) const {
  struct Row {
    size_t begin, end;
    float width;
  };
  const auto isSpace = [&](size_t i) { return i < letters.size() && letters[i].code == ' '; };
  // A space is a place to break unless a closing mark follows it.
  const auto breaksAt = [&](size_t i) {
    return isSpace(i) && !(i + 1 < letters.size() && IsClosingMark(letters[i + 1].code));
  };
  const auto endsWord = [&](size_t i) {
    return i >= letters.size() || letters[i].code == ' ' || letters[i].code == '\n';
  };
  const float hyphen = Font::Advance(style_.weight, '-', 0);
  for (Letter& letter : letters) letter.hyphen = false;
  // The row from `begin` to a break in the word that reaches past the line: after a hyphen that fits, else where the
  // last parts of a compound word that fit meet, else at the last hyphenation point that fits, else at the first point
  // of any kind, the shortest overflow.
  const auto cutWord = [&](size_t begin) -> std::optional<Row> {
    size_t wordEnd = begin;
    while (!endsWord(wordEnd)) ++wordEnd;
    std::u32string word;
    for (size_t i = begin; i < wordEnd; ++i) word += letters[i].code;
    std::vector<std::pair<size_t, bool>> points;  // Where, and whether a hyphen is added.
    for (size_t i = begin + 1; i + 1 < wordEnd; ++i) {
      if (kHyphens.find(letters[i].code) != kHyphens.npos) points.emplace_back(i + 1, false);
    }
    const size_t explicitPoints = points.size();
    for (size_t joint : Hyphenation::Joints(word)) points.emplace_back(begin + joint, true);
    const size_t joints = points.size();
    for (size_t point : Hyphenation::Points(word)) points.emplace_back(begin + point, true);
    if (points.empty()) return std::nullopt;
    const auto widthTo = [&](std::pair<size_t, bool> point) {
      float sum = point.second ? hyphen : 0;
      for (size_t i = begin; i < point.first; ++i) sum += letters[i].advance;
      return sum;
    };
    std::optional<std::pair<size_t, bool>> chosen;
    const auto latestFitting = [&](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        if (widthTo(points[i]) <= width + 1e-3f && (!chosen || points[i].first > chosen->first)) chosen = points[i];
      }
    };
    latestFitting(0, explicitPoints);
    if (!chosen) latestFitting(explicitPoints, joints);
    if (!chosen) latestFitting(joints, points.size());
    if (!chosen) chosen = *std::ranges::min_element(points, {}, [](const auto& point) { return point.first; });
    if (chosen->second) letters[chosen->first - 1].hyphen = true;
    if (cuts) ++*cuts;
    return Row{begin, chosen->first, widthTo(*chosen)};
  };

  std::vector<Row> rows;
  for (size_t begin = 0; begin < letters.size();) {
    Row row{begin, begin, 0};
    std::optional<Row> atLastSpace;
    bool broken = false;
    for (; row.end < letters.size() && letters[row.end].code != '\n'; ++row.end) {
      if (breaksAt(row.end) && !(row.end > begin && isSpace(row.end - 1))) atLastSpace = row;
      row.width += letters[row.end].advance;
      if (!wrap || row.width <= width + 1e-3f) continue;
      if (atLastSpace) {
        row = *atLastSpace;
        break;
      }
      if (const std::optional<Row> part = cut ? cutWord(begin) : std::nullopt) {
        row = *part;
        broken = true;
        break;
      }
    }
    rows.push_back(row);
    // A broken word goes on at once; any other break takes the character or the spaces at it.
    begin = broken ? row.end : row.end + 1;
    while (!broken && isSpace(row.end) && isSpace(begin)) ++begin;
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
  // Lines no narrower than their widest word, so that evening them out breaks no word.
  float widestWord = 0, word = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    const bool closes = i + 1 < letters.size() && IsClosingMark(letters[i + 1].code);
    const bool breaks = letters[i].code == '\n' || (letters[i].code == ' ' && !closes);
    word = breaks ? 0 : word + letters[i].advance;
    widestWord = std::max(widestWord, word);
  }
  float tooNarrow = std::max(extent.x / 2, widestWord - kPrecision / 2), enough = extent.x;
  while (enough - tooNarrow > kPrecision) {
    const float width = (tooNarrow + enough) / 2;
    (BreakLines(letters, width, true, false).y > extent.y ? tooNarrow : enough) = width;
  }
  return BreakLines(letters, enough, true, false);
}

Label::Arrangement Label::Fit(Vec2 box, float largest) const {
  Arrangement fit{.letters = Parse(), .box = box, .cap = largest};
  const float top = std::min(style_.size, largest);
  // A button's one-line label shrinks as far as it may stay readable before it takes a second line.
  const float readable =
      !style_.wrap && ButtonOf(*this) ? kSmallestSize : std::max(style_.size * kReadableShare, kSmallestSize);
  const float floor = std::min(top, readable);
  const auto largestFor = [&](Vec2 extent) { return std::min(Bound(box.x) / extent.x, Bound(box.y) / extent.y); };
  // One line, broken only where the text says.
  const Vec2 line = BreakLines(fit.letters, kUnbounded, false);
  const float oneLine = std::min(top, largestFor(line));
  const auto asOneLine = [&] {
    fit.extent = BreakLines(fit.letters, kUnbounded, false);
    fit.size = oneLine;
    return std::move(fit);
  };
  if (!style_.wrap && (oneLine >= top || box.x <= 0)) return asOneLine();

  // Lines at the box's width, at the largest size at which they fit it, or else at the floor.
  int cuts = 0;
  for (fit.size = top;; fit.size *= kShrinkStep) {
    cuts = 0;
    fit.extent = BreakLines(fit.letters, Bound(box.x) / fit.size, true, true, &cuts);
    if (fit.size <= largestFor(fit.extent) * 1.001f || fit.size * kShrinkStep < floor) break;
  }
  const bool fits = fit.size <= largestFor(fit.extent) * 1.001f;
  // A text kept on one line takes more only where one line would go under the floor, and the lines fit its box. So a
  // button's word stays on its line, shrunk, rather than spill over the button's edges.
  if (!style_.wrap && (oneLine >= floor || !fits || fit.extent.y <= line.y)) return asOneLine();
  // Too tall a text stays readable and overflows its box; only a word that cannot break shrinks to its width.
  fit.size = std::min(fit.size, Bound(box.x) / fit.extent.x);
  if (style_.align.x == Align::Center.x && fit.extent.y > Font::kLineHeight && cuts == 0)
    fit.extent = BalanceLines(fit.letters, fit.extent);
  return fit;
}

const Label::Arrangement& Label::OwnFit(Vec2 box) const {
  if (own_ && own_->box == box) return *own_;
  CountLabelChange();
  return own_.emplace(Fit(box, kUnbounded));
}

float Label::SiblingCap() const {
  if (capFor_ == LabelChanges()) return cap_;
  std::vector<const Label*> kind{this};
  const auto visit = [&](const Node& row) {
    for (int i = 0; i < row.ChildCount(); ++i) {
      const auto* other = dynamic_cast<const Label*>(&row.Child(i));
      if (!other || other == this || other->Name() != Name() || !other->IsActiveInHierarchy()) continue;
      if (other->style_.size == style_.size && other->style_.weight == style_.weight && !other->text_.empty())
        kind.push_back(other);
    }
  };
  if (const Node* parent = Parent(); parent && !Name().empty()) {
    if (const Node* grandparent = parent->Parent()) {
      for (int i = 0; i < grandparent->ChildCount(); ++i) visit(grandparent->Child(i));
    } else {
      visit(*parent);
    }
  }
  // A label on a button, in a row of buttons or of a list: the labels at the same place on the other buttons.
  std::vector<std::string_view> path;
  const Button* button = ButtonOf(*this, &path);
  const Node* row = button && !Name().empty() ? button->Parent() : nullptr;
  for (int i = 0; row && i < row->ChildCount(); ++i) {
    const Node* other = &row->Child(i);
    if (other == button || !dynamic_cast<const Button*>(other)) continue;
    for (auto name = path.rbegin(); other && name != path.rend(); ++name) {
      const Node* within = other;
      other = nullptr;
      for (int j = 0; j < within->ChildCount() && !other; ++j) {
        if (within->Child(j).Name() == *name) other = &within->Child(j);
      }
    }
    if (other) visit(*other);
  }
  float cap = kUnbounded;
  for (const Label* label : kind) cap = std::min(cap, label->OwnFit(label->Size()).size);
  // Read after the fits, which may have counted changes of their own.
  for (const Label* label : kind) {
    label->cap_ = cap;
    label->capFor_ = LabelChanges();
  }
  return cap;
}

const Label::Arrangement& Label::Arranged(Vec2 box) const {
  const Arrangement& own = OwnFit(box);
  const float cap = SiblingCap() < own.size * 0.999f ? SiblingCap() : kUnbounded;
  if (arrangement_ && arrangement_->box == box && arrangement_->cap == cap) return *arrangement_;
  return arrangement_.emplace(cap == kUnbounded ? own : Fit(box, cap));
}

Vec2 Label::PreferredSize() const {
  auto letters = Parse();
  return BreakLines(letters, Bound(Size().x) / style_.size, style_.wrap) * style_.size;
}

Vec2 Label::LayoutSize() const {
  const Vec2 box = Size(), text = TextRect().Size();
  return {box.x > 0 ? box.x : text.x, box.y > 0 ? box.y : text.y};
}

void Label::OnEnable() { CountLabelChange(); }

void Label::OnDisable() { CountLabelChange(); }

void Label::SettleShared() {
  const Arrangement& fit = Arranged(LocalRect().Size());
  if (fit.size == settledSize_ && fit.extent == settledExtent_) return;
  settledSize_ = fit.size;
  settledExtent_ = fit.extent;
  Changed();
}

float Label::FittedSize() const { return Arranged(Size()).size; }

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
  // Its size may be that of the labels of its kind, which its own count follows only once it has taken it in.
  uint32_t size = 0;
  std::memcpy(&size, &fit.size, sizeof size);
  painter.Mark(this, uint64_t{size} << 32 | fit.letters.size());
  const auto pass = [&](Vec2 shift, std::optional<Color> flat) {
    for (const Letter& letter : fit.letters) {
      const Vec2 pen = origin + (letter.pen + shift) * fit.size;
      if (letter.sprite && !flat) {
        const Vec2 center = pen + Vec2{letter.advance, Font::kCapHeight} * (fit.size / 2);
        painter.Image(*letter.sprite, Rect::Around(center, Vec2{letter.advance, letter.advance} * fit.size));
      } else if (letter.code > ' ') {
        const std::optional<Color> color = flat ? flat : letter.color;
        painter.Character(style_.weight, letter.code, pen, fit.size, color ? Fill(*color) : style_.fill);
        if (letter.hyphen) {
          painter.Character(style_.weight, '-', pen + Vec2{letter.advance * fit.size, 0}, fit.size,
                            color ? Fill(*color) : style_.fill);
        }
      }
    }
  };
  if (style_.shadowColor.a > 0) pass({0, -style_.shadowDrop - style_.outlineWidth}, style_.shadowColor);
  constexpr int kOutlineCopies = 12;
  for (int i = 0; style_.outlineWidth > 0 && i < kOutlineCopies; ++i) {
    pass(Vec2::FromAngle(360.0f * i / kOutlineCopies) * style_.outlineWidth, style_.outlineColor);
  }
  pass({}, std::nullopt);
  painter.EndMark();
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
