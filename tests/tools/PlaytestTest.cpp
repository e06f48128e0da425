#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/draw/Painter.h"
#include "engine/draw/RenderStore.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Shape.h"
#include "platform/Text.h"
#include "playtest/Driver.h"

using namespace testing;

namespace {

/// Draws a colour kept where no setter of its own sees it change, as a node that reads a clock or another's state in
/// its `Draw`: unless it is told (`Changed`), what it draws changes without its count.
class Swatch : public Node {
 public:
  Color color = Color::Hex(0x2060c0);

 protected:
  void Draw(Painter& painter, const Rect& box) const override { painter.RoundRect(box, 0, color); }
};

Pixels Filled(uint8_t red) {
  Pixels pixels{8, 8};
  for (int i = 0; i < 64; ++i) pixels.rgba.insert(pixels.rgba.end(), {red, 90, 40, 255});
  return pixels;
}

}  // namespace

TEST(Playtest, APictureFailsWhereTheFramesDrawnInPartsLeftAPieceOfTheScreenAsItWas) {
  playtest::Driver driver({.drawsInParts = true});
  Scene::Root().Add<Shape>("ground", ShapeStyle{.fill = Color::Hex(0x305040)}).Stretch();
  auto& swatch = Scene::Root().Add<Swatch>("swatch");
  swatch.Sized(200, 200).SetPosition({-150, 200});
  const Sprite painted = Picture::FromPixels(Filled(20));
  Scene::Root()
      .Add<Image>("painted")
      .SetSprite(painted)
      .SetMode(ImageMode::Stretch)
      .Sized(200, 200)
      .SetPosition({150, -200});
  // The window opens, and from then on each frame is drawn into it in parts.
  driver.Shot(std::filesystem::temp_directory_path() / fmt::format("playtest-test-{}.png", getpid()));
  for (int i = 0; i < 8; ++i) driver.Frame();
  EXPECT_NO_THROW(driver.CheckDrawnInParts());

  const struct {
    const char* what;
    std::function<void()> change;
    /// The node left as it was on the screen, if any.
    const char* stale;
  } cases[] = {
      {"a colour changed without a count", [&] { swatch.color = Color::Hex(0xe04020); }, "swatch"},
      {"the same, told", [&] { swatch.Changed(); }, nullptr},
      {"a picture painted again", [&] { painted->SetPixels(Filled(230)); }, nullptr},
      {"a node moved",
       [&] {
         swatch.SetPosition({-100, 260});
       },
       nullptr},
  };
  for (const auto& each : cases) {
    // Drawn whole to hold against, the window draws its next frame whole, as after an exposure.
    for (int i = 0; i < 3; ++i) driver.Frame();
    each.change();
    for (int i = 0; i < 3; ++i) driver.Frame();
    if (!each.stale) {
      EXPECT_NO_THROW(driver.CheckDrawnInParts()) << each.what;
    } else {
      EXPECT_THAT(
          [&] { driver.CheckDrawnInParts(); },
          ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("otherwise than a whole redraw"), HasSubstr(each.stale))))
          << each.what;
    }
  }
}

TEST(Playtest, APictureIsTheFrameTheWindowDrewAndTakingOneDrawsNothing) {
  playtest::Driver driver({.drawsInParts = true});
  Scene::Root().Add<Shape>("ground", ShapeStyle{.fill = Color::Hex(0x305040)}).Stretch();
  Scene::Root().Add<Swatch>("swatch").Sized(200, 200).SetPosition({-150, 200});
  const auto file = std::filesystem::temp_directory_path() / fmt::format("playtest-read-{}.png", getpid());
  // Before a frame is drawn in parts the window holds none to read: the picture draws the scene, and leaves the wait
  // for pictures made again as it found it, for the frames that come after.
  driver.Shot(file);
  engine::Window& window = engine::Window::Open({});
  EXPECT_TRUE(window.GetPainter().Store().WaitsWhenMadeAgain());

  // Once the scene stands still the window sends nothing; a picture, or a screen remembered, then reads what it holds
  // and draws no frame of its own, which would move what the frames after it draw.
  for (int i = 0; i < 8; ++i) driver.Frame();
  ASSERT_EQ(window.LastDrawn().batches, 0);
  driver.Shot(file);
  driver.Remember("still");
  EXPECT_EQ(window.LastDrawn().batches, 0);
  const Pixels held = window.Held(), saved = Picture::FromFile(file)->ReadPixels();
  ASSERT_FALSE(held.rgba.empty());
  ASSERT_EQ(saved.rgba.size(), held.rgba.size());
  for (size_t at = 0; at < held.rgba.size(); at += 4)
    ASSERT_TRUE(std::equal(&held.rgba[at], &held.rgba[at] + 3, &saved.rgba[at])) << "pixel " << at / 4;
  // The whole redraw that a picture is held against leaves the window's frame to read.
  EXPECT_NO_THROW(driver.CheckDrawnInParts());
  driver.Shot(file);
  EXPECT_EQ(Picture::FromFile(file)->ReadPixels().rgba, saved.rgba);
  std::filesystem::remove(file);
}

TEST(Playtest, EachPictureIsTakenByOneJourney) {
  std::map<std::string, std::set<std::string>> takers;
  for (const auto& entry : std::filesystem::directory_iterator(TESSALY_JOURNEYS_DIR)) {
    if (entry.path().extension() != ".play") continue;
    std::ifstream script(entry.path());
    for (std::string line; std::getline(script, line);) {
      // "en: picture NAME" too.
      std::string step = Text::Trim(line);
      const size_t colon = step.find(": ");
      if (colon != step.npos && colon < 4) step = Text::Trim(step.substr(colon + 1));
      if (!step.starts_with("picture ")) continue;
      const std::string rest = Text::Trim(step.substr(8));
      takers[rest.substr(0, rest.find(' '))].insert(entry.path().stem().string());
    }
  }
  ASSERT_FALSE(takers.empty());
  // Two journeys that take one picture would leave it in a folder from whichever ended last.
  for (const auto& [name, journeys] : takers) {
    EXPECT_EQ(journeys.size(), 1u) << name << " is taken by " << Text::Join(journeys, ", ");
  }
}
