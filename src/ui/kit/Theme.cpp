/*
 * Turns tones and sizes into the style values that labels and shapes are drawn with. Each function
 * is a plain recipe without state: it names the fields it cares about and leaves the others to the
 * defaults of `TextStyle` or `ShapeStyle`, so a change to those defaults shows here too.
 */
#include "ui/kit/Theme.h"

namespace kit {

// Names no fill; the white is the default one.
TextStyle Light(float size) { return {.size = size, .shadowColor = kNight.WithAlpha(0.32f)}; }
TextStyle Ink(float size) { return {.size = size, .fill = kInk}; }
TextStyle Muted(float size) { return {.size = size, .fill = kFadedInk, .weight = FontWeight::Bold}; }
TextStyle Brown(float size) { return {.size = size, .fill = kBrownInk}; }

// Fill, outline and shadow all derive from the one tone, the shadow being darker than the outline.
TextStyle Headline(float size, Tone tone) {
  return {.size = size,
          .fill = {tone.top.Shaded(0.6f), tone.top},
          .shadowColor = tone.lip.Shaded(-0.45f),
          .shadowDrop = 0.05f,
          .outlineWidth = 0.06f,
          .outlineColor = tone.lip.Shaded(-0.2f)};
}

ShapeStyle Raised(Tone tone, float radius, float lip) {
  return {.fill = {tone.top, tone.bottom},
          .radius = radius,
          .lip = lip,
          .lipColor = tone.lip,
          .gloss = 0.3f,
          .shadowColor = kNight.WithAlpha(0.25f),
          .shadowBlur = 16,
          .shadowOffset = {0, -5}};
}

ShapeStyle Flat(Fill fill, float radius) { return {.fill = fill, .radius = radius}; }

ShapeStyle Glass(float radius) {
  return {
      .fill = kNight.WithAlpha(0.58f), .radius = radius, .borderWidth = 2.5f, .borderColor = kWhite.WithAlpha(0.7f)};
}

// Takes its border from `Glass`, so a change there reaches both.
ShapeStyle SmokedGlass(float radius) {
  ShapeStyle style = Glass(radius);
  style.fill = kNight.WithAlpha(0.84f);
  return style;
}

ShapeStyle Paper(float radius) {
  return {.radius = radius, .shadowColor = kNight.WithAlpha(0.3f), .shadowBlur = 30, .shadowOffset = {0, -8}};
}

}  // namespace kit
