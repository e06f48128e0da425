#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/Window.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Shape.h"
#include "platform/Text.h"
#include "playtest/Driver.h"
#include "ui/panel/PanelSetting.h"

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

TEST(Playtest, APictureShowsTheSceneAloneWhateverTheWindowDrewBefore) {
  playtest::Driver driver({.drawsInParts = true});
  Scene::Root().Add<Shape>("ground", ShapeStyle{.fill = Color::Hex(0x305040)}).Stretch();
  // A card that floats: the window shows a look that it has drawn before as a picture at the nearest whole pixel.
  auto& card = Scene::Root().Add<Shape>("card", ShapeStyle{.fill = Color::Hex(0xf0e0c0), .radius = 24});
  card.Sized(300, 200).SetPosition({10.4f, 20.3f}).SetMoving(true);
  driver.Shot(std::filesystem::temp_directory_path() / fmt::format("playtest-test-{}.png", getpid()));
  engine::Window& window = engine::Window::Open({});
  const Pixels first = window.Capture();
  ASSERT_FALSE(first.rgba.empty());
  // Drawn at a whole pixel often enough to have a picture of its look, and back where it was.
  card.SetPosition({10, 20});
  for (int i = 0; i < 8; ++i) driver.Frame();
  card.SetPosition({10.4f, 20.3f});
  for (int i = 0; i < 2; ++i) driver.Frame();
  const Pixels again = window.Capture();
  ASSERT_EQ(again.rgba.size(), first.rgba.size());
  int largest = 0;
  for (size_t i = 0; i < first.rgba.size(); ++i) largest = std::max(largest, std::abs(first.rgba[i] - again.rgba[i]));
  EXPECT_EQ(largest, 0) << "the same scene, pictured after other frames, differs by up to " << largest << " levels";
}

TEST(Playtest, EachPictureIsTakenByOneJourneyAndEachPanelHasOne) {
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
  for (const std::string& panel : PanelType::Names())
    EXPECT_TRUE(takers.contains(panel)) << "no journey takes a picture of " << panel;
}
