// What drifts through the air of a place. A level group names one in its "effect".

#include "core/Prelude.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Particles.h"
#include "resources/GameDynamicRes.h"

namespace {

/// All are sparse and slow, so as not to draw the eye from the letters.
std::vector<std::pair<std::string, ParticleStyle>> Styles() {
  // What petals, leaves and snow share: a lean within a band of 45 in direction, and spin either
  // way. The entries below choose only picture, colors, rate and size.
  const auto falling = [](std::string picture, std::vector<Color> colors, float rate, ParticleStyle::Range size) {
    return ParticleStyle{.picture = std::move(picture),
                         .colors = std::move(colors),
                         .rate = rate,
                         .life = {5, 8},
                         .speed = {45, 90},
                         .size = size,
                         .direction = {235, 280},
                         .spin = {-70, 70}};
  };
  // Sets neither direction nor spin, so these keep the defaults of ParticleStyle.
  const auto floating = [](std::string picture, std::vector<Color> colors, ParticleStyle::Range size) {
    return ParticleStyle{.picture = std::move(picture),
                         .colors = std::move(colors),
                         .rate = 6,
                         .life = {2.5f, 5},
                         .speed = {6, 24},
                         .size = size,
                         .endScale = 0.4f};
  };
  // Sand is a floating style blown one way: it keeps the short life and the endScale, and swaps
  // the slow speed for 50 to 110 within a direction band of 20.
  ParticleStyle sand = floating("Kit/glow", {Color::Hex(0xfff0c8, 0.8f)}, {8, 18});
  sand.rate = 12;
  sand.speed = {50, 110};
  sand.direction = {170, 190};
  return {
      {"petals", falling("Kit/petal", {Color::Hex(0xffc4d8, 0.9f), Color::Hex(0xffe9f0, 0.9f)}, 4, {20, 32})},
      {"leaves", falling("Kit/leaf", {Color::Hex(0x9fd468, 0.9f), Color::Hex(0xf0c850, 0.9f)}, 3, {26, 40})},
      {"snow", falling("Kit/glow", {kWhite}, 12, {12, 26})},
      {"sand", sand},
      {"fireflies", floating("Kit/glow", {Color::Hex(0xf4ff9a), Color::Hex(0xffe27a)}, {16, 32})},
      {"glints", floating("Kit/sparkle", {kWhite.WithAlpha(0.8f)}, {16, 32})},
  };
}

// Registration happens while the program's static objects are initialized, so Register and
// GetLevelEffect must not depend on anything set up later. The constant exists only to make this
// run.
const bool kRegistered = [] {
  for (const auto& [name, style] : Styles()) {
    // The style is captured by copy because the list from Styles() is gone after the loop, while
    // the factory can be called at any later time and builds new particles on each call.
    Templates::Register(GameDynamicRes::GetLevelEffect(name), [style = style] {
      auto particles = std::make_unique<Particles>(style);
      particles->Stretch();
      return particles;
    });
  }
  return true;
}();

}  // namespace
