/*
 * Builds small node trees under the scene's root, drives them with simulated taps, typed text and
 * stepped frames, and checks the state that widgets and helpers are left in. Where a result comes
 * later, a test asks for it, lets `RunFrames` pass the time, and only then looks. Callbacks append
 * to local strings or lists, so that one comparison at the end shows which of them ran, how often
 * and in what order. Positions given to taps are in the world's units, with the origin at the
 * middle of the window.
 */
#include <gmock/gmock.h>

#include "config/ConfigTranslate.h"
#include "config/topics/QvConfigManager.h"
#include "core/Counter.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Shape.h"
#include "platform/Json.h"
#include "playtest/Driver.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DUser.h"
#include "standins/StandInLog.h"
#include "support/Frames.h"
#include "support/RealTables.h"
#include "ui/UGUIExtensions.h"
#include "ui/UINodes.h"
#include "ui/UITools.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Progress.h"
#include "ui/widgets/Scratch.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/TextWidgets.h"

using testing::ElementsAre;

namespace {

Node& Root() { return Scene::Root(); }

// Every byte is 255, so each pixel is opaque white. The side is widened before it is multiplied,
// so the byte count is worked out in `size_t`: a side of 100 gives 40,000.
Sprite WhitePicture(int side) {
  return Picture::FromPixels({side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255)});
}

TEST(TextField, TakesTextOnlyWhileItIsBeingEdited) {
  auto& field = kit::Field(Root(), "name", "Your name", 400, 5);
  std::vector<std::string> ended;
  field.OnEndEdit.Add(nullptr, [&](const std::string& text) { ended.push_back(text); });
  Input::OnText()("lost");
  TapAt({});
  // Two backspaces leave "Ж", the tag's three characters make four, and "l" is the fifth and last
  // that fits. The limit counts characters, not bytes, for "Ж" takes two bytes in UTF-8. The tag
  // has to show as typed, not be read as markup.
  Input::OnText()("Жук\b\b<b>long");
  EXPECT_EQ(field.Find<Label>("text")->PlainText(), "Ж<b>l");
  TapAt({0, 300});
  Input::OnText()("\b");
  TapAt({});
  // Seven backspaces meet five characters, so the last two find the field empty. The newline then
  // ends the edit with an empty text, and what follows it in the same input is dropped.
  Input::OnText()("\b\b\b\b\b\b\nlost");
  EXPECT_THAT(ended, ElementsAre("Ж<b>l", ""));
  EXPECT_TRUE(field.Placeholder().IsActive());
}

TEST(SetSprite, TheLatestRequestWinsAndAFailureFallsBack) {
  using UGUIExtensionImage::SetSprite;
  auto& image = Root().Add<Image>("image");
  std::string story;
  const auto options = [&](std::string fallback) {
    return UGUIExtensionImage::SpriteOptions{fallback, true, [&] { story += "+"; }, [&] { story += "-"; }};
  };
  SetSprite(image, "Kit/star", options(""));
  // This request is answered at once while the star's is still pending. The frames after it give
  // the older one its chance to land, and it must not replace the lock.
  SetSprite(image, "Kit/lock", {.useAsync = false});
  RunFrames();
  EXPECT_EQ(image.GetSprite(), Image("Kit/lock").GetSprite());

  SetSprite(image, "Kit/none", options(""));
  RunFrames(0.1s);
  EXPECT_FALSE(image.IsVisible());
  // A fallback makes the image visible again after the failure before it had hidden it, but the
  // request still counts as failed.
  SetSprite(image, "Kit/none", options("Kit/star"));
  RunFrames(0.1s);
  EXPECT_TRUE(image.IsVisible() && image.GetSprite() == Image("Kit/star").GetSprite());

  SetSprite(image, "Kit/lock", options(""));
  image.AddComponent<AutoReleaseImageOnDisable>();
  // Disabled before a frame has run, the image must drop the request as well as its sprite, or the
  // lock would turn up later.
  image.SetActive(false);
  RunFrames();
  EXPECT_EQ(image.GetSprite(), nullptr);

  auto& gone = Root().Add<Image>("gone");
  SetSprite(gone, "Kit/star", options(""));
  gone.Destroy();
  RunFrames(0.1s);
  // The two marks come from the two requests for the picture that cannot be loaded. Those that
  // were replaced, disabled or destroyed while pending call neither callback.
  EXPECT_EQ(story, "--");
}

TEST(NodeTools, RaiseHideAndLendASubtreeAndPutItBack) {
  Node& group = Root().Add("group").At(50, 0);
  Node& lifted = group.Add("lifted").SetSorting(Sorting{0, 5}).SetIgnoreParentAlpha(true);
  Node& plain = group.Add("plain");
  // Raising twice by the same amount counts once: 5 becomes 2005, not 4005. A node without a
  // sorting of its own is not given one.
  for (int i = 0; i < 2; ++i) SortingLayerExtension::AddOrderInLayer(group, 2000);
  EXPECT_TRUE(lifted.OwnSorting()->order == 2005 && !plain.OwnSorting());
  for (const bool visible : {false, true}) {
    CanvasGroupExtension::SetVisibleWithIgnoreCase(group, visible);
    EXPECT_TRUE(lifted.IgnoresParentAlpha() == visible && !plain.IgnoresParentAlpha());
  }

  lifted.Add("inner");
  std::vector<std::string> names;
  TransformExtension::BFSGetChildren(group, [&](Node& node) { names.push_back(node.Name()); });
  // Breadth first, without the group itself: "inner" is a child of "lifted" and yet comes after
  // "plain", where a depth-first walk would put it second.
  EXPECT_THAT(names, ElementsAre("lifted", "plain", "inner"));

  TransformParentExchanger exchanger(lifted);
  exchanger.ChangeParent(&Root());
  // At 0 in a group that stands at 50, the node keeps its place on the screen when it moves to the
  // root, so its own position becomes 50. Reverting restores the old position and also its place
  // before "plain".
  EXPECT_EQ(lifted.Position().x, 50);
  exchanger.Revert();
  EXPECT_TRUE(&group.Child(0) == &lifted && lifted.Position() == Vec2{});
}

TEST(UINodes, ARootIsAPlaceholderUntilItsTemplateIsBuilt) {
  const Node& placeholder = UINodes::Instance().ViewMaskRoot();
  RunFrames();
  Node& mask = UINodes::Instance().ViewMaskRoot();
  // The built node hangs below the placeholder instead of replacing it, so a reference taken
  // before the build still points into the tree.
  EXPECT_TRUE(mask.Parent() == &placeholder && mask.Get<UIMask>() && !mask.IsActive());
}

TEST(Progress, EasesFromWhatItShowsAndForgetsTheMoveItReplaced) {
  auto& bar = Root().Add<FillMaskProgress>("bar");
  Node& fill = bar.Add("fill").Sized(200, 20);
  bar.AddFill(fill);
  auto& easing = bar.AddComponent<EasingProgress>();
  std::string arrived;
  easing.Init(0.2f);
  easing.Set(0.8f, false, [&] { arrived += "first"; });
  RunFrames(0.5s);
  EXPECT_NEAR(fill.Position().x, 100, 0.1f);
  easing.Set(1.5f, false, [&] { arrived += "second"; });
  RunFrames(0.25s);
  // The figures fit a linear move of one second: from 0.2 to 0.8 it is at 0.5 halfway, and from
  // there towards 1.5 a quarter of a second adds 0.25. A target cut to 1 beforehand would give
  // 0.625, so the bound applies to the value shown.
  EXPECT_NEAR(bar.Value(), 0.75f, 0.001f);
  RunFrames(1s);
  EXPECT_EQ(bar.Value(), 1);
  EXPECT_EQ(arrived, "second");
}

TEST(Counter, StaysWithinItsBoundsAndStandsStillWhilePaused) {
  Counter counter{.CurCounter = 3, .Period = 4};
  // 3 less 5 stops at 0, so adding 3 stays below the period of 4. The paused step adds nothing,
  // and the last one reaches 4. Without the lower bound the count would end at 2 and the last
  // check would fail.
  counter.DecCounter(5);
  EXPECT_FALSE(counter.IncCounter(3));
  counter.Pause = true;
  EXPECT_FALSE(counter.IncCounter());
  counter.Pause = false;
  EXPECT_TRUE(counter.IncCounter());
}

TEST(Haptics, OnlyALiveButtonTicks) {
  Clock::StartStepped(0);
  DUser::Instance().SetSettingVibration(1);
  QvConfigManager::Instance().UseLocalValues(R"({"Vibration": {"vibration_level": 3}})");
  Root().AddComponent<GlobalPointerEventDataHandle>();
  auto& button = Root().Add<kit::Tappable>("button", Vec2{100, 100}).SetInteractable(false);
  // Of the three taps, this one meets a disabled button, the next lands beside it, and only the
  // third is on a button that can answer.
  TapAt({});
  button.SetInteractable(true);
  TapAt({0, 300});
  TapAt({});
  EXPECT_EQ(StandInLog::Read("haptics").size(), 1u);
}

TEST(ScreenFit, ReachesPastANotchAndSpreadsOnlyOnce) {
  Screen::Resize({1500, 2000});
  RunFrames();
  Node& safe = Root().Add("safe");
  safe.AddComponent<NotchScreenSafeArea>(Rect{{}, {1500, 1900}});
  Node& backdrop = safe.Add("backdrop").Stretch();
  Node& inner = backdrop.Add("inner").Stretch();
  Node& middle = safe.Add("middle").At(0, 30);
  for (Node* node : {&backdrop, &inner, &middle}) node->AddComponent<IgnoreNotchScreenSafeArea>();
  RunFrames();
  // The safe area leaves out the top 100 of 2000, and anchors are fractions of its own height of
  // 1900. The inner node is not spread again, since its parent already reaches the edge, and the
  // middle one touches no edge.
  EXPECT_NEAR(backdrop.AnchorMax().y, 1 + 100.0f / 1900, 1e-4f);
  EXPECT_EQ(inner.AnchorMax(), Align::TopRight);
  EXPECT_EQ(middle.AnchorMax(), Align::Center);

  middle.AddComponent<WidthAdapter>();
  safe.AddComponent<EqualRatioUnwindChild>();
  safe.SetActive(false).SetActive(true);
  EXPECT_NEAR(middle.Size().x, 1000.5f, 0.1f);
  // From 30 to 40 is one stretch by 4/3; a second one would give about 53.
  EXPECT_NEAR(middle.Position().y, 40, 0.1f);
}

TEST(LinkImageText, ReportsAndUnderlinesEveryLineOfALink) {
  auto& text = Root().Add<LinkImageText>("text", TextStyle{.wrap = true});
  text.Sized(170, 0).SetHitTarget(true, 100);
  text.SetRichText("Read <a href=privacy>our policy</a> now");
  std::vector<std::string> tapped;
  text.OnLinkClick.Add(nullptr, [&](const std::string& name) { tapped.push_back(name); });
  EXPECT_EQ(text.PlainText(), "Read our policy now");
  // At this width the link breaks over two lines. An assertion, not an expectation, because the
  // taps below index the second box.
  ASSERT_EQ(text.Add<UnderLine>("line").Lines().size(), 2u);
  TapAt(text.LinkBoxes()[1].At({0.98f, 0.5f}));
  // Left of the link's first box, so it must report nothing.
  TapAt(text.LinkBoxes()[0].At({-0.6f, 0.5f}));
  EXPECT_THAT(tapped, ElementsAre("privacy"));

  text.SetRichText("<quad name=Kit/star size=40 width=1 /><quad name=Kit/star size=50% width=1 />");
  // Only the quad with a size in plain units takes up width; the one in percent adds none.
  EXPECT_NEAR(text.PreferredSize().x, 40, 0.01f);
}

TEST(TextWidgets, FollowTheLanguageAndIgnoreABadColour) {
  LoadRealTables();
  auto& offer = Root().Add<Label>("offer");
  offer.AddComponent<TextWatchVideo>("quit_title");
  auto& title = Root().Add<TextWithShadow>("title");
  title.SetTextKey("quit_title");
  title.SetShadowColor("red");
  title.SetShadowColor("no colour");
  auto& blank = Root().Add<Label>("blank", "____");
  blank.AddComponent<UnderLineText>();
  // A copy, so that the change of language cannot alter what is compared.
  const std::string english = title.GetText();
  MultiLanguageManager::Instance().ChangeLanguage("ru");
  RunFrames();
  EXPECT_NE(title.GetText(), english);
  EXPECT_EQ(offer.PlainText(), "  " + title.GetText());
  // The name that is no colour leaves the red set before it in place.
  EXPECT_EQ(title.Style().shadowColor, Color::Hex(0xff0000));
  EXPECT_EQ(blank.Find<Label>("UnderLine")->GetText(), "____");
}

TEST(Scratch, TheEraserClearsItsBrushAndItsStrokeUntilReset) {
  auto& card = Root().Add<UIEraserTexture>("card", *WhitePicture(100));
  TapAt({10, 10});
  EXPECT_EQ(card.PixelAt(63, 63), kClear);
  EXPECT_EQ(card.PixelAt(64, 63), kWhite);
  Input::PointerDown({-40, -40});
  // No move comes between press and release, and the release is off the card, so the stroke must
  // be filled in between the two points.
  Input::PointerUp({200, -40});
  EXPECT_EQ(card.PixelAt(50, 11), kClear);
  EXPECT_EQ(card.PixelAt(50, 40), kWhite);
  card.Reset();
  EXPECT_EQ(card.PixelAt(50, 11), kWhite);
}

TEST(Scratch, ThePainterChangesColourOnItsSecondPassAndWrapsAtTheLeftEdge) {
  constexpr Color kFirst = Color::Hex(0xff0000), kLater = Color::Hex(0x0000ff);
  auto& card = Root().Add<ChangeTexturePixel>("card", *WhitePicture(300), kFirst, kLater);
  Input::PointerDown({});
  // Staying near the pixel is still the first pass. Only leaving as far as 15 and coming back
  // makes a second, which brings the later colour.
  for (const auto& [x, colour] : {std::pair{0.0f, kFirst}, {2, kFirst}, {15, kFirst}, {0, kLater}}) {
    Input::PointerMove({x, 0});
    RunFrames();
    EXPECT_EQ(card.PixelAt(150, 150), colour) << x;
  }
  card.ChangePixelColorByCircle(0, 200);
  EXPECT_EQ(card.PixelAt(299, 200), kFirst);
  EXPECT_EQ(card.PixelAt(298, 200), kWhite);
}

// A card rubbed and made whole again shows each of its states in a window that draws its frames in parts, as the real
// one does, and as a whole redraw of the same frame shows it: its pixels change without any count of its own.
TEST(Scratch, ACardRubbedAndMadeWholeShowsItsPixelsInAWindowDrawnInParts) {
  playtest::Driver driver({.drawsInParts = true});
  Root().Add<Shape>("ground", ShapeStyle{.fill = Color::Hex(0x305040)}).Stretch();
  Pixels pixels{160, 160};
  for (int i = 0; i < 160 * 160; ++i) pixels.rgba.insert(pixels.rgba.end(), {230, 200, 60, 255});
  auto& card = Root().Add<UIEraserTexture>("card", *Picture::FromPixels(std::move(pixels)), 12);
  card.SetPosition({0, 200});
  // The process id keeps runs at the same time from writing to one file.
  driver.Shot(std::filesystem::temp_directory_path() / fmt::format("scratch-test-{}.png", getpid()));
  // Lets four frames pass before it compares, and names the state in a failure without ending the
  // test.
  const auto settled = [&](const char* what) {
    for (int i = 0; i < 4; ++i) driver.Frame();
    EXPECT_NO_THROW(driver.CheckDrawnInParts()) << what;
  };
  settled("whole");
  const Vec2 middle = card.WorldRect().Center();
  // The slanted drag passes through the card's middle, which is pixel 80, 80 of 160.
  driver.Drag({middle - Vec2{60, 20}, middle + Vec2{60, 20}}, 3);
  EXPECT_EQ(card.PixelAt(80, 80), kClear);
  settled("rubbed");
  card.Reset();
  EXPECT_NE(card.PixelAt(80, 80), kClear);
  settled("made whole again");
  driver.Tap(middle);
  settled("tapped");
}

}  // namespace
