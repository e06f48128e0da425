#include <gmock/gmock.h>

#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "playtest/Driver.h"
#include "support/Frames.h"
#include "ui/kit/Kit.h"

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

Sprite Square(int side) {
  return Picture::FromPixels({side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255)});
}

/// A screen of the canvas's size, which is no part of a screen but the whole, with controls put where a case wants.
struct Screen {
  Node& root = Scene::Root().Add("screen").Stretch();

  Node& Control(std::string name, Vec2 at) { return root.Add(std::move(name)).Sized(120, 60).At(at.x, at.y); }
  Label& Text(Node& parent, std::string text, Vec2 at = {}) {
    return static_cast<Label&>(parent.Add<Label>("text", std::move(text), TextStyle{.size = 36}).At(at.x, at.y));
  }
  Image& Icon(Node& parent, Vec2 at = {}, float side = 50, ImageMode mode = ImageMode::Fit) {
    auto& icon = parent.Add<Image>("icon");
    icon.SetSprite(Square(16)).SetMode(mode).Sized(side, side).At(at.x, at.y);
    return icon;
  }

  std::vector<std::string> Faults() {
    RunFrames();
    std::vector<std::string> faults;
    playtest::Driver::CheckOverlaps(faults);
    return faults;
  }
};

TEST(LabelCheck, FindsATextUnderOrOverAnotherControlsTextOrIconWhereverTheyStand) {
  Screen screen;
  // A badge's count laid over a counter's, and a boat's count over the flag of its lane's end.
  screen.Text(screen.Control("counter", {-200, 500}), "120");
  screen.Text(screen.Control("badge", {-190, 500}), "77");
  screen.Icon(screen.Control("flag", {200, 200}));
  screen.Text(screen.Control("boat", {225, 200}), "19");
  EXPECT_THAT(screen.Faults(), ElementsAre(ContainsRegex("counter/text \"120\" lies under .*badge/text \"77\""),
                                           ContainsRegex("boat/text \"19\" lies over the icon .*flag/icon")));
}

TEST(LabelCheck, LeavesAloneWhatIsOneControlABackingOrLaidOverOnPurpose) {
  Screen screen;
  // A count on its own icon, and a badge on its button.
  Node& cell = screen.Control("cell", {-200, 400});
  screen.Icon(cell, {0, 0}, 60);
  screen.Text(cell, "x2", {10, -10});
  Node& button = screen.root.Add<engine::Button>("button").Sized(120, 60).At(0, 400);
  screen.Icon(button, {30, 0}, 40);
  screen.Text(button, "5", {40, 0});
  // A text on a card's stretched picture, and one on a backdrop as large as a photograph.
  screen.Icon(screen.root, {200, 0}, 200, ImageMode::Stretch);
  screen.Text(screen.root, "Day 7", {200, 0});
  screen.Icon(screen.root, {-100, -300}, 400);
  screen.Text(screen.root, "Paris", {-100, -300});
  // A bubble whose plate hides the text of the control under it.
  screen.Text(screen.Control("tip_target", {0, -500}), "Hint");
  Node& bubble = screen.Control("bubble", {0, -500});
  kit::Plate(bubble, "plate", kit::Flat(Color::Hex(0xffffff), 8), {200, 90});
  screen.Text(bubble, "Tap here");
  EXPECT_THAT(screen.Faults(), IsEmpty());
}

}  // namespace
