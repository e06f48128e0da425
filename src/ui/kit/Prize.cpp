/*
 * Builds a purple stage as wide as the parent leaves, with clipped rays and a hovering picture,
 * and hands back an empty label for the caller to fill.
 */
#include "ui/kit/Prize.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 amount{0, 44}; } kPlaces;

}  // namespace
#include "ui/kit/Motion.h"

namespace kit {

Label& Prize(Node& parent, std::string_view picture, float height) {
  const float width = InnerWidth(parent);
  Node& stage = Plate(parent, "stage", Flat({Purple.top, Purple.bottom}, 28), {width, height});
  Rays(stage.Add("light").Stretch().SetClip(true, {50, 50}), width * 1.2f);
  // At a height of 270 the picture measures about 194, raised by about 22.
  Hover(Icon(stage, "prize", picture, height * 0.72f).At(0, height * 0.08f));
  Twinkle(stage, {width * 0.7f, height * 0.7f});
  Label& amount = Text(stage, "amount", "", Headline(60), width - 40);
  amount.SetAnchor(Align::Bottom).SetPosition(kPlaces.amount);
  return amount;
}

}  // namespace kit
