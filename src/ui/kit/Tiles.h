#pragma once

#include "ui/kit/Theme.h"

/// The look of the crossword and its wheel. The grey surfaces take the place's colour as their node's tint.
namespace kit {

constexpr Color kLetterBlack = Color::Hex(0x1a1a1a);

/// A solved tile, and the frame that marks an unsolved one.
ShapeStyle Tile();
ShapeStyle TileFrame();
/// The highlight of a wheel letter, and the pill of the word being traced.
ShapeStyle Bead();
ShapeStyle WheelDisc(bool light);

/// A letter on a wheel or a tile. It is white until its label is tinted.
TextStyle TileLetter(float size, bool shadow);
/// A letter in the air, outlined so that it shows against anything.
TextStyle FlyingLetter(float size, Color color);

}  // namespace kit
