#pragma once

#include <string_view>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// The shared tools that deal with colours and nodes.
namespace Tools {

/// "#FF8000", "#FF800080" or "red".
std::optional<Color> ParseHtmlColor(std::string_view text);
/// An HTML colour with an alpha from 0 to 255 in place of its own; black when it does not parse.
Color ChangeHexToColor(std::string_view colorText, int alpha = 255);
/// Hex digits without "#"; clear for an empty text. Throws std::invalid_argument for anything else.
Color ColorConvert(std::string_view hex);
inline Color IntToColor(int rgb) { return Color::Hex(rgb); }

/// The local position that puts `target` where `origin` is, or at another position in the frame of origin's parent.
Vec2 NodePositionTransformLocalPosition(const Node& origin, const Node& target);
Vec2 NodePositionTransformLocalPosition(const Node& origin, const Node& target, Vec2 originPosition);

}  // namespace Tools
