#include <SDL.h>
#include <gmock/gmock.h>
#include <set>

#include "core/Prelude.h"
#include "engine/Engine.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Shape.h"
#include "platform/MainThread.h"
#include "support/Frames.h"
#include "support/HiddenWindow.h"
#include "ui/kit/Motion.h"
#include "ui/kit/Parts.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

struct Sunburst : testing::Test {
  /// Draws a frame; true when it was sent, for it differs from the one before.
  bool Frame() {
    painter.BeginFrame();
    Scene::Draw(painter);
    const bool sent = painter.Present(kBlack);
    painter.EndFrame();
    pixels.assign(size_t{kWidth} * kHeight, 0);
    SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
    return sent;
  }
  /// The light at a point of the world, its three channels summed.
  int LightAt(Vec2 world) const {
    const Vec2 at = Screen::WorldToWindow().Point(world);
    const uint32_t pixel = pixels[static_cast<size_t>(at.y) * kWidth + static_cast<size_t>(at.x)];
    return static_cast<int>((pixel & 0xff) + (pixel >> 8 & 0xff) + (pixel >> 16 & 0xff));
  }
  /// Where the beams lie, as the direction of one of them, in degrees anticlockwise from the right, modulo the
  /// 22.5 degrees between two: the phase of the light's sixteen-fold ripple around a circle through them.
  float BeamsAt() const {
    double x = 0, y = 0;
    for (float angle = 0; angle < 360; angle += 0.25f) {
      const int light = LightAt(Vec2::FromAngle(angle) * kBrightest);
      x += light * std::cos(16 * angle * engine::kDegToRad);
      y += light * std::sin(16 * angle * engine::kDegToRad);
    }
    return static_cast<float>(std::atan2(y, x) / engine::kDegToRad / 16);
  }

  static constexpr float kSize = 800;
  /// Where the beams are at their brightest, from the middle.
  static constexpr float kBrightest = kSize / 2 * 0.3f;

  HiddenWindow window{kWidth, kHeight};
  Painter painter{window.Renderer()};
  Node& dialog = Scene::Root().Add("dialog").SetStill(true);
  Node& frame = dialog.Add<Shape>("frame", ShapeStyle{.fill = Color::Hex(0x102040), .radius = 40}).SetSize({640, 900});
  Node& rays = kit::Rays(dialog, kSize);
  std::vector<uint32_t> pixels;

  ~Sunburst() override { dialog.Destroy(); }
};

TEST_F(Sunburst, ItsBeamsTurnClockwiseOnceIn30SecondsAndLieOverTheGlow) {
  ASSERT_TRUE(window.Renderer()) << SDL_GetError();
  Frame();
  EXPECT_NEAR(BeamsAt(), 0, 0.5f) << "one points straight up";
  // Between two beams the glow shows, dimmer than a beam.
  const Vec2 between = Vec2::FromAngle(90 + 11.25f) * kBrightest;
  EXPECT_GT(LightAt(between), 60);
  EXPECT_GT(LightAt(Vec2::FromAngle(90) * kBrightest), LightAt(between) + 60);

  // 2.5 seconds turn them 30 degrees: the nearest beam to the top is 7.5 degrees clockwise of it, where turning the
  // other way would find one 7.5 degrees anticlockwise of it.
  RunFrames(2.5s);
  Frame();
  EXPECT_NEAR(BeamsAt(), -7.5f, 0.5f);
  RunFrames(0.1s);
  EXPECT_TRUE(Frame()) << "a frame of turning beams is drawn";
}

TEST_F(Sunburst, EachStepOfItsTurnRedrawsTheSameBoxOfTheWindowAndTheFramesBetweenThemNothing) {
  ASSERT_TRUE(window.Renderer()) << SDL_GetError();
  // A window that keeps its pixels: each frame draws over just those that change.
  painter.SetWindowKept(true);
  for (int frame = 0; frame < 4; ++frame) RunFrames(), Frame();
  painter.TakeCounts();
  std::multiset<double> redrawn;
  // Two seconds, 24 degrees: from one beam's place to past the next.
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames();
    Frame();
    redrawn.insert(painter.TakeCounts().pixels);
  }
  const std::set<double> boxes(redrawn.begin(), redrawn.end());
  ASSERT_THAT(boxes, testing::ElementsAre(0, testing::Gt(0)));
  // A step of 0.8 degrees, fifteen a second.
  EXPECT_NEAR(static_cast<int>(redrawn.count(*boxes.rbegin())), 30, 1);
}

TEST(SunburstWithAGlow, LooksAsTheGlowDrawnOverItAndAStepOfItsTurnShadesTheRaysAlone) {
  HiddenWindow window{kWidth, kHeight};
  ASSERT_TRUE(window.Renderer()) << SDL_GetError();
  const kit::Glow glow{430, Color::Hex(0xffdf5e, 0.6f)};
  // The same light twice, one over the other: as two parts, and as one; each over a dark plate, as behind a veil.
  Node& stage = Scene::Root().Add("stage").SetStill(true);
  stage.Add<Shape>("veil", ShapeStyle{.fill = Color::Hex(0x102040)}).SetSize({540 * 1.39f, 960 * 1.39f});
  const Vec2 left{0, 330}, right{0, -330};
  Node& apart = stage.Add("apart").SetPosition(left);
  kit::Rays(apart, 600);
  kit::Icon(apart, "glow", "Kit/glow", glow.size).SetColor(glow.color);
  Node& joined = stage.Add("joined").SetPosition(right);
  auto& rays = static_cast<Image&>(kit::Rays(joined, 600, glow));
  // The rays' picture with the glow over it is made on a worker, not in the frame that builds them; until it comes
  // they draw the glow over themselves apart.
  EXPECT_NE(rays.Find("glow"), nullptr);
  const Sprite plain = rays.GetSprite();

  Painter painter{window.Renderer()};
  std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
  const auto frame = [&] {
    painter.BeginFrame();
    Scene::Draw(painter);
    painter.Present(kBlack);
    painter.EndFrame();
    SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
  };
  const auto channel = [&](Vec2 world, int shift) {
    const Vec2 at = Screen::WorldToWindow().Point(world);
    return static_cast<int>(pixels[static_cast<size_t>(at.y) * kWidth + static_cast<size_t>(at.x)] >> shift & 0xff);
  };
  // Over the middle of each, where the glow is brightest and fades out, on beams and between them: the two stand
  // within a few levels of each other in every channel (the pictures' own rounding), and show light.
  const auto alike = [&] {
    int worst = 0, lit = 0;
    for (float radius = 0; radius < 290; radius += 5) {
      for (float angle = 0; angle < 360; angle += 3.75f) {
        const Vec2 offset = Vec2::FromAngle(angle) * radius;
        for (const int shift : {0, 8, 16}) {
          worst = std::max(worst, std::abs(channel(left + offset, shift) - channel(right + offset, shift)));
          lit = std::max(lit, channel(right + offset, shift));
        }
      }
    }
    EXPECT_LE(worst, 4);
    EXPECT_GT(lit, 200);
  };
  frame();
  {
    SCOPED_TRACE("while the glow is laid over the rays");
    alike();
  }
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(10s));
  RunFrames(2.5s);
  EXPECT_EQ(rays.Find("glow"), nullptr);
  EXPECT_NE(rays.GetSprite(), plain);
  frame();
  alike();
  // Another with the same glow takes that picture at once.
  Node& again = kit::Rays(stage, 600, glow);
  EXPECT_EQ(again.Find("glow"), nullptr);
  EXPECT_EQ(static_cast<Image&>(again).GetSprite(), rays.GetSprite());
  again.Destroy();
  RunFrames();

  // Each step of the turn: the rays as two parts cost their glow's disc again (a sixth of what a step shades here), as
  // one they do not.
  painter.SetWindowKept(true);
  const auto stepsOf = [&](Node& shown) {
    (&shown == &apart ? joined : apart).SetActive(false);
    shown.SetActive(true);
    for (int i = 0; i < 4; ++i) RunFrames(), frame();
    painter.TakeCounts();
    for (int i = 0; i < 60; ++i) RunFrames(), frame();
    return painter.TakeCounts().shaded;
  };
  const double apartShaded = stepsOf(apart), joinedShaded = stepsOf(joined);
  EXPECT_LT(joinedShaded, apartShaded * 0.9) << apartShaded << " pixels as two parts";
  stage.Destroy();
}

}  // namespace
