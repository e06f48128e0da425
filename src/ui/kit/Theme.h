#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

/// The game's look. Screens are made of the kit's parts and state no colour or font of their own.
namespace kit {

/// The colours of one kind of button or frame.
struct Tone {
  Color top, bottom, lip;
};

/// Green goes on, blue frames, gold rewards, coral closes.
constexpr Tone Green{Color::Hex(0x7fe05a), Color::Hex(0x35b13a), Color::Hex(0x1f8430)};
constexpr Tone Blue{Color::Hex(0x63c4ff), Color::Hex(0x2b86e8), Color::Hex(0x1b5cb4)};
constexpr Tone Gold{Color::Hex(0xffdf5e), Color::Hex(0xffa91f), Color::Hex(0xd2790c)};
constexpr Tone Coral{Color::Hex(0xff9080), Color::Hex(0xef4f55), Color::Hex(0xb42f3e)};
constexpr Tone Purple{Color::Hex(0xc08cff), Color::Hex(0x8450e0), Color::Hex(0x5a31aa)};
constexpr Tone Slate{Color::Hex(0xc3ccdc), Color::Hex(0x94a0b8), Color::Hex(0x6b7791)};

/// A tone around one colour, such as a place's tile colour.
constexpr Tone ToneOf(Color color) { return {color.Shaded(0.14f), color.Shaded(-0.08f), color.Shaded(-0.34f)}; }

constexpr Color kInk = Color::Hex(0x25324d);
constexpr Color kFadedInk = Color::Hex(0x76809a);
constexpr Color kBrownInk = Color::Hex(0x7a4510);
constexpr Color kCream = Color::Hex(0xfff8ea);
constexpr Color kSand = Color::Hex(0xf6e7c6);
constexpr Color kNight = Color::Hex(0x0d1330);
constexpr Color kBlurTint = Color::Hex(0x8c88a4);

// Text.

/// White with a soft shadow, for pictures, veils and buttons.
TextStyle Light(float size);
/// For cream and white; `Muted` for what matters less, `Brown` on gold.
TextStyle Ink(float size);
TextStyle Muted(float size);
TextStyle Brown(float size);
/// Outlined and shaded, for praise and large numbers.
TextStyle Headline(float size, Tone tone = Gold);

// Surfaces.

/// A button's face: gradient, lip, gloss and shadow.
ShapeStyle Raised(Tone tone, float radius, float lip = 8);
ShapeStyle Flat(Fill fill, float radius);
/// Dark and see-through, for controls that lie on a picture.
ShapeStyle Glass(float radius = ShapeStyle::kRound);
/// Darker, for a card that carries text over a busy picture.
ShapeStyle SmokedGlass(float radius);
/// White with a shadow, like a photograph.
ShapeStyle Paper(float radius);

}  // namespace kit
