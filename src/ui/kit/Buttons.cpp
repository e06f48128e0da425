/*
 * Assembles the kit's controls from plates, icons and labels on a control's face, with many
 * measures taken as fractions of its size so that it keeps its proportions. `Tappable` is the base
 * of the buttons and the counter: it plays a sound and then runs the caller's action. `TextButton`
 * repaints itself from its tone and availability and fits its caption during layout. The switch
 * shows its first state before any handler is attached, so building one makes no sound and reports
 * no change.
 */
#include "ui/kit/Buttons.h"

#include "resources/sound/SoundManager.h"

namespace kit {
namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{30, 0};
  Vec2 plus{-26, 0};
} kPlaces;

/// Small controls answer a little beyond their edge, as fingers are blunt.
constexpr float kTouchMargin = 8;

// The raised edge is 7.5% of the height in whole units: a button 84 high gets 6.3, rounded to 6.
float LipOf(Vec2 size) { return std::round(size.y * 0.075f); }

ShapeStyle ButtonFace(Tone tone, Vec2 size) { return Raised(tone, size.y * 0.34f, LipOf(size)); }

void PlayClickSound(std::string_view name) {
  if (!name.empty()) SoundManager::PlaySound(name);
}

}  // namespace

Tappable::Tappable(Vec2 size, Action onClick) {
  SetSize(size).SetHitTarget(true, kTouchMargin);
  // The name is read at the click and not captured, so a later `SetSound` still counts, as for the
  // close button. An empty name is silent.
  OnClick.Add(this, [this] { PlayClickSound(sound_); });
  OnClick.Add(this, std::move(onClick));
}

Tappable& Tappable::SetSound(std::string name) {
  sound_ = std::move(name);
  return *this;
}

TextButton::TextButton(Tone tone, const Caption& caption, Action onClick, Vec2 size)
    : Tappable(size, std::move(onClick)), plate_(&Backing(Face(), ButtonFace(tone, size))) {
  // Centres the line on the raised face and not on the whole plate, whose edge takes up part of
  // the height: at a height of 84 the shift is 6 / 2 + 1 = 4.
  Node& line = Row(Face(), size.y * 0.1f).At(0, LipOf(size) / 2 + 1);
  icon_ = &Icon(line, "icon", "", size.y * 0.52f);
  icon_->SetActive(false);
  label_ = &Text(line, "label", caption, Light(size.y * 0.41f));
  // Comes last, because painting needs both the plate and the label.
  SetTone(tone);
}

TextButton& TextButton::SetCaption(const Caption& caption) {
  kit::SetCaption(*label_, caption);
  return *this;
}

TextButton& TextButton::SetIcon(std::string_view address) {
  icon_->SetPicture(address).SetActive(!address.empty());
  // The icon changes the room for the caption although the text stays the same. Forgetting the
  // fitted text makes the next layout measure again.
  fittedText_.clear();
  return *this;
}

TextButton& TextButton::SetTone(Tone tone) {
  tone_ = tone;
  Paint();
  return *this;
}

void TextButton::Paint() {
  // `tone_` itself is left alone, so the button gets its colour back once it is available again.
  const Tone tone = available_ ? tone_ : ToneOf(kFadedInk);
  plate_->Style() = ButtonFace(tone, Size());
  // Gold is recognised by its top colour. An unavailable gold button has the faded tone here, and
  // so gets white text.
  const bool tooBrightForWhite = tone.top == Gold.top;
  TextStyle& style = label_->EditStyle();
  style.fill = tooBrightForWhite ? kBrownInk : kWhite;
  style.shadowColor = tooBrightForWhite ? kWhite.WithAlpha(0.4f) : tone.lip.WithAlpha(0.75f);
}

TextButton& TextButton::SetAvailable(bool available) {
  available_ = available;
  SetInteractable(available);
  icon_->SetGrey(!available);
  Paint();
  return *this;
}

void TextButton::UpdateLayout() {
  // Measuring is skipped until the caption or, through `SetIcon`, the icon has changed.
  if (fittedText_ == label_->GetText()) return;
  fittedText_ = label_->GetText();
  // The sides and the icon take their share of the width: a button of 240 by 84 leaves 240 - 33.6
  // = 206.4 for the caption, or about 154.3 beside an icon.
  const float room = Size().x - Size().y * (icon_->IsActive() ? 1.02f : 0.4f);
  // The last caption's box is dropped first, so that a short text after a long one returns to a
  // single line.
  label_->Sized(0, 0);
  // A caption too long for one line takes two within the face, rather than spilling over its edges.
  if (label_->PreferredSize().x > room) label_->Sized(room, Size().y - LipOf(Size()) - Size().y * 0.16f);
}

TextButton& Button(Node& parent, std::string name, Tone tone, const Caption& caption, Action onClick, Vec2 size) {
  return parent.Add<TextButton>(std::move(name), tone, caption, std::move(onClick), size);
}

Tappable& IconButton(Node& parent, std::string name, std::string_view icon, Action onClick, float size) {
  auto& button = parent.Add<Tappable>(std::move(name), Vec2{size, size}, std::move(onClick));
  Backing(button.Face(), Glass());
  Icon(button.Face(), "icon", icon, size * 0.62f);
  return button;
}

Tappable& RoundButton(Node& parent, std::string name, Tone tone, std::string_view icon, Action onClick, float size) {
  constexpr float kLip = 4;
  // The extra height is for the edge alone, so the face stays as high as it is wide. The icon is
  // shifted by half of it to sit in the middle of that face.
  auto& button = parent.Add<Tappable>(std::move(name), Vec2{size, size + kLip}, std::move(onClick));
  ShapeStyle face = Raised(tone, ShapeStyle::kRound, kLip);
  face.gloss = 0;
  Backing(button.Face(), face);
  Icon(button.Face(), "icon", icon, size * 0.56f).At(0, kLip / 2);
  return button;
}

Tappable& CloseButton(Node& parent, Action onClick) {
  return RoundButton(parent, "close", Coral, "Kit/close", std::move(onClick)).SetSound("button_close");
}

Toggle& Switch(Node& parent, std::string name, bool on, std::function<void(bool)> onChange) {
  static constexpr Vec2 kSize{116, 62};
  auto& toggle = parent.Add<Toggle>(std::move(name));
  toggle.SetSize(kSize).SetHitTarget(true, kTouchMargin);
  Backing(toggle.Face(), Flat({Slate.bottom, Slate.top}, ShapeStyle::kRound));
  Node& lit = Plate(toggle.Face(), "lit", Flat({Green.bottom, Green.top}, ShapeStyle::kRound), kSize);
  ShapeStyle knobStyle = Paper(ShapeStyle::kRound);
  knobStyle.shadowBlur = 8;
  knobStyle.shadowOffset = {0, -2};
  Node& knob = Plate(toggle.Face(), "knob", knobStyle, {kSize.y - 12, kSize.y - 12});

  // The knob travels (116 - 62) / 2 = 27 to either side of the centre. Being 50 wide, it stops 58
  // - 27 - 25 = 6 short of the end, the same gap as above and below it.
  const auto show = [&lit, &knob](bool value, Seconds time) {
    Tween::Fade(lit, value ? 1 : 0, time);
    Tween::Move(knob, {(kSize.x - kSize.y) / (value ? 2.0f : -2.0f), 0}, time);
  };
  toggle.SetOn(on);
  show(on, 0s);
  toggle.OnShowValue.Add(&toggle, [show](bool value) { show(value, 0.15s); });
  toggle.OnValueChanged.Add(&toggle, [](bool) { PlayClickSound("button_click"); });
  toggle.OnValueChanged.Add(&toggle, std::move(onChange));
  return toggle;
}

// Returns the field inside the box, not the box: to place the whole, move the field's parent.
TextField& Field(Node& parent, std::string name, const Caption& placeholder, float width, int maxLength) {
  Node& box = Plate(parent, "box", {.radius = 24, .borderWidth = 3, .borderColor = Slate.top}, {width, 84});
  auto& field = box.Add<TextField>(std::move(name), Ink(36), maxLength);
  field.Stretch({.left = 24, .right = 24});
  SetCaption(field.Placeholder(), placeholder);
  return field;
}

// The action is copied into the base and not moved, because the last line still tests it: a
// counter without one shows no plus and takes no taps.
Counter::Counter(std::string_view icon, Action onClick) : Tappable({196, 64}, onClick) {
  Plate(Face(), "pill", Flat(kNight.WithAlpha(0.45f), ShapeStyle::kRound), {}).Stretch({14, 0, 6, 6});
  icon_ = &Icon(Face(), "icon", icon, 66);
  icon_->SetAnchor(Align::Left).SetPosition(kPlaces.icon);
  label_ = &Text(Face(), "amount", "0", Light(31));
  plus_ = &Plate(Face(), "plus", Flat({Green.top, Green.bottom}, ShapeStyle::kRound), {46, 46})
               .SetAnchor(Align::Right)
               .SetPosition(kPlaces.plus);
  Icon(*plus_, "icon", "Kit/plus", 28);
  ShowPlus(onClick != nullptr);
}

void Counter::ShowPlus(bool show) {
  plus_->SetActive(show);
  // The amount makes way for the plus: its right edge is 52 in from the side with it, and 16
  // without.
  label_->Stretch({.left = 66, .right = show ? 52.0f : 16.0f});
  SetInteractable(show);
}

void Counter::Bump() {
  // Ends a bump that is still running, so that only one punch at a time works on the icon.
  bump_.Kill();
  bump_ = Tween::Punch(*icon_, 0.25f, 0.3s);
}

}  // namespace kit
