/*
 * Builds the kit's small widgets out of nodes, labels, images and shapes. The free functions each
 * add a named child to the parent they are given and answer it, so that a caller can go on placing
 * it, while the classes build their parts in the constructor and keep pointers to those they
 * change later. Captions pass through SetCaption, which binds a label to a translation key or
 * gives it plain text. Paragraph and ListRow take their width from InnerWidth at the moment of the
 * call, so the parent needs its size and its Stack before they are added.
 */
#include "ui/kit/Parts.h"

#include "engine/Assets.h"
#include "ui/MultiLanguageText.h"
#include "ui/kit/Motion.h"

namespace kit {
namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 ribbonTitle{0, 3}; } kPlaces;

constexpr float kBarInset = 5;

// Both fit flags are forced on, whatever the caller's layout says, so the group's width comes from
// its children. InnerWidth relies on that flag to look further up for a width.
Node& Group(Node& parent, std::string name, StackLayout layout) {
  layout.fitWidth = layout.fitHeight = true;
  Node& group = parent.Add(std::move(name));
  group.AddComponent<Stack>(layout);
  return group;
}

}  // namespace

void SetCaption(Label& label, const Caption& caption) {
  if (caption.isKey) return label.GetOrAdd<MultiLanguageText>().SetLanguageKey(caption.text, caption.arguments);
  // A label that showed a key before keeps its translation component, so the key is cleared first
  // and the plain text is written last.
  if (auto* translation = label.Get<MultiLanguageText>()) translation->SetLanguageKey("");
  label.SetText(caption.text);
}

Label& Text(Node& parent, std::string name, const Caption& caption, const TextStyle& style, float maxWidth) {
  auto& label = parent.Add<Label>(std::move(name), "", style);
  label.Sized(maxWidth, 0);
  SetCaption(label, caption);
  return label;
}

Label& Paragraph(Node& parent, const Caption& caption, float size) {
  TextStyle style = Ink(size);
  style.weight = FontWeight::Bold;
  style.wrap = true;
  return Text(parent, "text", caption, style, InnerWidth(parent));
}

Image& Icon(Node& parent, std::string name, std::string_view address, float size) {
  auto& icon = parent.Add<Image>(std::move(name), address);
  icon.Sized(size, size);
  return icon;
}

Shape& Plate(Node& parent, std::string name, const ShapeStyle& style, Vec2 size) {
  auto& plate = parent.Add<Shape>(std::move(name), style);
  plate.SetSize(size);
  return plate;
}

Shape& Backing(Node& parent, const ShapeStyle& style) {
  auto& backing = parent.Add<Shape>("backing", style);
  // First among its siblings, so it lies beneath even children that were added before it.
  backing.Stretch().SetSiblingIndex(0);
  return backing;
}

Node& Row(Node& parent, float spacing) { return Group(parent, "row", {.axis = Axis::Horizontal, .spacing = spacing}); }

Node& Column(Node& parent, float spacing) { return Group(parent, "column", {.spacing = spacing}); }

Node& Grid(Node& parent, int columns, float spacing) {
  return Group(parent, "grid", {.axis = Axis::Horizontal, .spacing = spacing, .perLine = columns});
}

// A stack that fits its width to its children cannot tell how much room they have, so the question
// climbs to its parent, which must exist, and each stack on the way takes off its own side
// padding. A Column without padding, inside a fixed stack 604 wide with 20 on each side, answers
// 604 - 40 = 564.
float InnerWidth(Node& parent) {
  auto* stack = parent.Get<Stack>();
  if (!stack) return parent.Size().x;
  const StackLayout& layout = stack->Layout();
  const float width = layout.fitWidth ? InnerWidth(*parent.Parent()) : parent.Size().x;
  return width - layout.padding.left - layout.padding.right;
}

Shape& ListRow(Node& parent, std::string name, float height) {
  return Plate(parent, std::move(name), Flat(kSand, 24), {InnerWidth(parent), height});
}

ScrollView& ScrollList(Node& parent, std::string name, Vec2 size, float spacing) {
  constexpr float kFade = 14;
  auto& list = parent.Add<ScrollView>(std::move(name));
  list.SetSize(size).SetClip(true, {0, kFade});
  // The padding equals the fade, so the first and last rows lie clear of it when scrolled to
  // either end. Rows belong in Content(), not in the list itself.
  list.Content().AddComponent<Stack>(
      StackLayout{.spacing = spacing, .padding = {.top = kFade, .bottom = kFade}, .fitHeight = true});
  return list;
}

Shape& Veil(Node& parent) {
  constexpr float kBeyondAnyScreen = 4000;
  Shape& veil = Plate(parent, "veil", Flat(kNight.WithAlpha(0.93f), 0), {kBeyondAnyScreen, kBeyondAnyScreen});
  // Drawn with what stands still below it, as one picture.
  veil.SetHitTarget(true).SetStill(true);
  return veil;
}

Node& Ribbon(Node& parent, const Caption& caption, Tone tone, float width) {
  constexpr float kHeight = 108, kTail = 72, kDrop = 26, kTailHalf = 46, kNotch = 26;
  Node& ribbon = parent.Add("ribbon").Sized(width + 2 * kTail, kHeight + kDrop);
  for (const float side : {-1.0f, 1.0f}) {
    // With a width of 500 the right tail runs from 210 to 322: it starts 40 inside the band's edge
    // at 250, hidden by the band added after it, and ends at the node's own edge.
    const float inner = side * (width / 2 - 40), outer = side * (width / 2 + kTail);
    // A notched tail is concave, so it is made of two convex quads that meet along its middle
    // line.
    for (const float half : {-kTailHalf, kTailHalf}) {
      const std::vector<Vec2> points{{inner, 0}, {inner, half}, {outer, half}, {outer - side * kNotch, 0}};
      ribbon.Add<PolygonShape>("tail", points, tone.lip).At(0, -kDrop);
    }
  }
  ShapeStyle band = Raised(tone, 16, 5);
  band.gloss = 0.12f;
  Plate(ribbon, "band", band, {width, kHeight});
  Text(ribbon, "title", caption, Light(56), width - 48)
      .Sized(width - 48, kHeight - 12)
      .SetPosition(kPlaces.ribbonTitle);
  return ribbon;
}

Postcard::Postcard(Vec2 size) {
  // All measures follow from the width: at 400 the margin is 14 and the footer 64, and the title
  // line is centred 32 above the bottom edge.
  const float margin = size.x * 0.035f, footer = size.x * 0.16f;
  SetSize(size);
  Backing(*this, Paper(margin * 1.2f));
  photo_ = &Add<Shape>("photo", Flat(kSand, margin * 0.4f));
  photo_->Stretch({margin, margin, margin, footer});
  Node& line = Row(*this, margin * 0.7f).At(Align::Bottom, 0, footer / 2);
  icon_ = &Icon(line, "flag", "", footer * 0.72f);
  icon_->SetActive(false);
  title_ = &Text(line, "title", "", Ink(footer * 0.52f));
}

void Postcard::SetPicture(std::string_view address) {
  ShapeStyle& style = photo_->Style();
  style.picture = Assets::LoadPicture(address);
  // An empty address or a failed load leaves plain sand; only the failure is logged.
  style.fill = style.picture ? kWhite : kSand;
  if (!style.picture && !address.empty()) Log::Error("there is no picture \"{}\"", address);
}

void Postcard::SetTitle(const Caption& caption, std::string_view icon) {
  icon_->SetPicture(icon).SetActive(!icon.empty());
  SetCaption(*title_, caption);
  const float room = Size().x * 0.88f - (icon.empty() ? 0 : icon_->Size().x);
  // The bound of an earlier title is lifted before measuring. On a card 400 wide with an icon, the
  // room is 352 - 46 = 306, so only a wider title is bounded.
  title_->Sized(0, 0);
  if (title_->PreferredSize().x > room) title_->Sized(room, 0);
}

Bar::Bar(Vec2 size, Tone tone) {
  SetSize(size);
  ShapeStyle track = Glass();
  track.fill = kInk.WithAlpha(0.92f);
  track.borderWidth = 3;
  track.borderColor = kWhite.WithAlpha(0.9f);
  Backing(*this, track);
  fill_ = &Add<Shape>("fill", ShapeStyle{.fill = {tone.top, tone.bottom}, .radius = ShapeStyle::kRound, .gloss = 0.3f});
  // Pivot and anchor are both at the left, so a change of width moves only the right end.
  fill_->SetPivot(Align::Left).At(Align::Left, kBarInset, 0);
  // Never under the size that stays readable on a small phone, however thin the bar.
  TextStyle text = Light(std::max(size.y * 0.62f, Label::kSmallestSize));
  text.shadowColor = kClear;
  text.outlineWidth = 0.075f;  // It lies on the bright fill as often as on the track.
  text.outlineColor = kInk;
  label_ = &Text(*this, "text", "", text, size.x - size.y);
  SetValue(0);
}

void Bar::SetValue(float value) {
  value_ = Clamp01(value);
  const Vec2 room = Size() - Vec2{kBarInset, kBarInset} * 2;
  // The width starts at the height, so that the smallest fill is a full circle and not a squeezed
  // sliver. A bar of 300 by 40 has room for 290 by 30: a value of 0.5 gives 160, and 0 hides the
  // fill.
  fill_->Sized(Lerp(room.y, room.x, value_), room.y).SetActive(value_ > 0);
}

Badge::Badge(Tone tone, std::string text) {
  Backing(*this, {.fill = {tone.top, tone.bottom}, .radius = ShapeStyle::kRound, .borderWidth = 3});
  label_ = &Text(*this, "count", "", Light(24));
  SetText(std::move(text));
}

void Badge::SetText(std::string text) {
  // Chosen before the text is moved away. The width never falls below the height, so a short count
  // sits in a circle, and one 30 wide stretches it to 52.
  const float height = text.empty() ? 28 : 42;
  label_->SetText(std::move(text));
  Sized(std::max(height, label_->PreferredSize().x + 22), height);
}

// Plays at every enabling, as when Entry::SetCount shows a hidden badge.
void Badge::OnEnable() { PopIn(*this); }

RewardCell::RewardCell(float iconSize, bool onDark) {
  // An icon of 100 gives text of 32 in a strip of 41.6, and a cell of 115 by 141.6. Raising the
  // icon by half the strip brings its top to the cell's top and leaves the strip free below. Under
  // an icon size of 75 the text stays at 24.
  const float textSize = std::max(iconSize * 0.32f, 24.0f), textHeight = textSize * 1.3f;
  Sized(iconSize * 1.15f, iconSize + textHeight);
  icon_ = &Icon(*this, "icon", "", iconSize);
  icon_->At(0, textHeight / 2);
  label_ = &Text(*this, "amount", "", onDark ? Light(textSize) : Ink(textSize), Size().x);
  label_->At(Align::Bottom, 0, textHeight / 2);
}

void RewardCell::Set(std::string_view icon, const Caption& amount) {
  icon_->SetPicture(icon);
  SetCaption(*label_, amount);
}

}  // namespace kit
