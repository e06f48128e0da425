#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include "core/EventCenter.h"
#include "engine/Assets.h"
#include "engine/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/draw/Hyphenation.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Input.h"
#include "engine/scene/Restless.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Shape.h"
#include "platform/MainThread.h"
#include "platform/Text.h"
#include "resources/WzResTool.h"
#include "support/Frames.h"
#include "support/HiddenWindow.h"

namespace {

MATCHER_P2(IsAt, x, y, "") { return Distance(arg, Vec2{static_cast<float>(x), static_cast<float>(y)}) < 0.01f; }

class Recorder : public Node {
 public:
  explicit Recorder(std::string& calls) : calls_(calls) {}

 protected:
  void Awake() override { calls_ += "awake "; }
  void OnEnable() override { calls_ += "enable "; }
  void Start() override { calls_ += "start "; }
  void Update() override { calls_ += "update "; }
  void LateUpdate() override { calls_ += "late "; }
  void OnDisable() override { calls_ += "disable "; }
  void OnDestroy() override { calls_ += "destroy"; }

 private:
  std::string& calls_;
};

void DragBy(Vec2 from, Vec2 by) {
  Input::PointerDown(from);
  for (int step = 1; step <= 10; ++step) {
    Input::PointerMove(from + by * (step / 10.0f));
    RunFrames();
  }
  Input::PointerUp(from + by);
}

TEST(Scene, TheLifeCycleFollowsTheAncestors) {
  std::string calls;
  Node& parent = Scene::Root().Add("parent").SetActive(false);
  parent.Add<Recorder>("child", calls);
  RunFrames();
  EXPECT_EQ(calls, "");

  parent.SetActive(true);
  RunFrames();
  parent.SetActive(false).SetActive(true).Destroy();
  RunFrames();
  EXPECT_EQ(calls, "awake enable start update late disable enable disable destroy");
}

/// A node that writes its name into `calls` at whichever step of the scene its kind notes.
class Noting : public Node {
 public:
  Noting(std::string& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

 protected:
  void Note() { calls_ += name_ + " "; }

 private:
  std::string& calls_;
  std::string name_;
};

TEST(Scene, TheBehavioursToUpdateAreGatheredAgainOnlyWhenTheTreeChanges) {
  std::string calls;
  class Named : public Noting {
   public:
    using Noting::Noting;

   protected:
    void Update() override { Note(); }
  };
  Node& parent = Scene::Root().Add("parent");
  Node& a = parent.Add<Named>("a", calls, "a");
  parent.Add<Named>("b", calls, "b");
  RunFrames();
  const int64_t gathered = Scene::Gatherings();
  for (int frame = 0; frame < 10; ++frame) RunFrames();
  EXPECT_EQ(Scene::Gatherings(), gathered) << "a still tree is gathered once";

  // Each change is seen by the next frame's update: an order, a node, a component, a node switched off, one destroyed.
  const std::pair<std::function<void()>, std::string> changes[] = {
      {[&] { a.SetSiblingIndex(1); }, "b a "},      {[&] { parent.Add<Named>("c", calls, "c"); }, "b a c "},
      {[&] { a.SetActive(false); }, "b c "},        {[&] { a.SetActive(true); }, "b a c "},
      {[&] { parent.Child(0).Destroy(); }, "a c "},
  };
  for (const auto& [change, updated] : changes) {
    change();
    calls.clear();
    RunFrames();
    EXPECT_EQ(calls, updated);
  }
  EXPECT_EQ(Scene::Gatherings(), gathered + static_cast<int64_t>(std::size(changes)));
  parent.Destroy();
  RunFrames();
}

TEST(Scene, LayoutReachesEverythingThatLaysOutAfterEachChangeOfTheTree) {
  std::string calls;
  class Placing : public Noting {
   public:
    using Noting::Noting;

   protected:
    void UpdateLayout() override { Note(); }
  };
  class PlacingPart : public Component {
   public:
    explicit PlacingPart(std::string& calls) : calls_(calls) {}

   protected:
    void UpdateLayout() override { calls_ += "part "; }

   private:
    std::string& calls_;
  };
  // Nothing lays out within `plain`, `side` and `off` at first, so that their subtrees are passed over until they
  // change.
  Node& parent = Scene::Root().Add("parent");
  Node& plain = parent.Add("plain");
  Node& bare = plain.Add("bare");
  parent.Add<Placing>("a", calls, "a");
  Node& side = parent.Add("side");
  Node& off = parent.Add("off").SetActive(false);
  Node& held = off.Add("held");
  RunFrames();
  calls.clear();
  RunFrames();
  EXPECT_EQ(calls, "a ");

  PlacingPart* part = nullptr;
  Node* added = nullptr;
  const std::pair<std::function<void()>, std::string> changes[] = {
      {[&] { added = &bare.Add<Placing>("b", calls, "b"); }, "b a "},
      {[&] { part = &side.AddComponent<PlacingPart>(calls); }, "b a part "},
      {[&] { part->SetEnabled(false); }, "b a "},
      {[&] { part->SetEnabled(true); }, "b a part "},
      {[&] { plain.SetActive(false); }, "a part "},
      {[&] { plain.SetActive(true); }, "b a part "},
      {[&] { added->Destroy(); }, "a part "},
      {[&] { held.Add<Placing>("c", calls, "c"); }, "a part "},
      {[&] { off.SetActive(true); }, "a part c "},
  };
  for (const auto& [change, laidOut] : changes) {
    change();
    calls.clear();
    RunFrames();
    EXPECT_EQ(calls, laidOut);
  }

  // A subtree laid out by itself, outside the active tree: a node switched off and on there counts too.
  off.SetActive(false);
  const auto layOutOff = [&] {
    calls.clear();
    Scene::Layout(off);
    return calls;
  };
  EXPECT_EQ(layOutOff(), "c ");
  held.SetActive(false);
  EXPECT_EQ(layOutOff(), "");
  held.SetActive(true);
  EXPECT_EQ(layOutOff(), "c ");
  parent.Destroy();
  RunFrames();
}

TEST(Scene, ANodeCanBeDestroyedFromAnyOfItsOwnCallbacks) {
  using Hook = std::function<void(Node&, Action)>;
  const Hook hooks[] = {
      [](Node& node, Action call) { Timer::Every(&node, 0.1s, call); },
      [](Node& node, Action call) { Tween::Fade(node, 0, 1s).OnUpdate(call); },
      [](Node& node, Action call) { Tween::Sequence(&node).AppendCallback(call).Append(Tween::Fade(node, 0, 1s)); },
      [](Node& node, Action call) { EventCenter::AddListener(EventKeys::EventOnToPlay, &node, call); },
      [](Node& node, Action call) {
        WzResTool::LoadAssetAsync<Sprite>(&node, "Kit/coin", [call](auto...) { call(); });
      },
  };
  for (const Hook& hook : hooks) {
    Node& node = Scene::Root().Add("doomed");
    const Weak<Node> child = &node.Add("child");
    int calls = 0;
    for (int copy = 0; copy < 2; ++copy) {
      hook(node, [&] {
        ++calls;
        node.Destroy();
        node.SetAlpha(0.5f);  // Still in memory until the frame ends.
      });
    }
    EventCenter::Send(EventKeys::EventOnToPlay);
    RunFrames(2s);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(child);
  }
}

TEST(Scene, AnchorsPivotsAndReparenting) {
  Node& frame = Scene::Root().Add("frame").Stretch({.left = 50, .bottom = 134});
  EXPECT_THAT(frame.Size(), IsAt(700, 1200));
  Node& corner = frame.Add("corner").Sized(100, 40).SetPivot(Align::TopLeft).At(Align::TopLeft, 10, -10);
  EXPECT_THAT(corner.WorldRect().min, IsAt(-315, 617));

  Node& turned = Scene::Root().Add("turned").At(30, 40).SetRotation(90).SetScale(2);
  corner.SetParent(turned, /*keepWorldPose=*/true);
  EXPECT_THAT(corner.WorldRect().min, IsAt(-315, 617));
  EXPECT_THAT(corner.WorldRect().Size(), IsAt(100, 40));
  EXPECT_THAT(corner.CopyLook(frame).WorldRect().min, IsAt(-315, 617));
}

TEST(Scene, HitTestingFollowsSortingMasksAndCutouts) {
  Scene::DefineSortingLayers({"Low", "High"});
  Node& below = Scene::Root().Add("below").Sized(200, 200).SetHitTarget(true);
  auto& veil = Scene::Root().Add<CutoutLayer>("veil");
  veil.Stretch().SetHitTarget(true).Add("hole").Sized(50, 50);
  EXPECT_EQ(Scene::HitTest({0, 0}), &below);
  EXPECT_EQ(Scene::HitTest({60, 0}), &veil);

  below.SetSorting("High");
  EXPECT_EQ(Scene::HitTest({60, 0}), &below);
  below.SetClip(true).Add("overhang").Sized(600, 20).SetHitTarget(true);
  EXPECT_EQ(Scene::HitTest({250, 0}), &veil);
}

TEST(Scene, FlatteningPutsThePlacesInOrderAndKeepsTheTreesOrderWithinEach) {
  Scene::DefineSortingLayers({"Low", "High"});
  Node& stage = Scene::Root().Add("stage");
  Node& a = stage.Add("a");
  a.Add("a1").SetSorting("High");
  a.Add("a2");
  Node& b = stage.Add("b").SetSorting("Low", 2);
  b.Add("b1");
  b.Add("b2").SetSorting("High");
  stage.Add("c").SetSorting("Low", -1);
  stage.Add("d");
  const auto order = [&] {
    std::string names;
    for (const Placement& entry : Scene::Flatten()) {
      if (entry.node->IsWithin(stage)) names += entry.node->Name() + " ";
    }
    return names;
  };
  EXPECT_EQ(order(), "c stage a a2 d b b1 a1 b2 ");
  b.SetSorting(std::nullopt);
  EXPECT_EQ(order(), "c stage a a2 b b1 d a1 b2 ");
  stage.Destroy();
  Scene::DefineSortingLayers({"Default"});
}

TEST(Scene, AFrameDrawsEachNodeWhereTheTreePlacesItNowThoughMuchOfItStandsAsBefore) {
  HiddenWindow window(540, 960);
  Painter painter(window.Renderer());
  Scene::DefineSortingLayers({"Low", "High"});
  // What each node was last drawn with: where, how opaque and within what mask.
  std::map<const Node*, std::tuple<Transform, float, Rect>> drawn;
  class Recorder : public Node {
   public:
    explicit Recorder(decltype(drawn)& drawn) : drawn_(drawn) {}

   protected:
    void Draw(Painter& painter, const Rect&) const override {
      drawn_[this] = {painter.GetStyle().toWorld, painter.GetStyle().tint.a, painter.GetStyle().clip};
    }

   private:
    decltype(drawn)& drawn_;
  };
  Node& stage = Scene::Root().Add("stage");
  std::vector<Node*> nodes;
  for (int branch = 0; branch < 3; ++branch) {
    Node& top = stage.Add<Recorder>("top", drawn).Sized(300, 300).At(40.0f * branch, 0);
    nodes.push_back(&top);
    for (int leaf = 0; leaf < 3; ++leaf) {
      nodes.push_back(&top.Add<Recorder>("leaf", drawn).Sized(50, 50).At(10.0f * leaf, 5));
      nodes.push_back(&nodes.back()->Add<Recorder>("tip", drawn).Sized(10, 10).At(Align::TopRight, 0, 0));
    }
  }
  const auto drawsAsPlaced = [&](const std::string& what) {
    drawn.clear();
    painter.BeginFrame();
    Scene::Draw(painter);
    painter.Present(kBlack);
    painter.EndFrame();
    size_t placed = 0;
    for (const Placement& entry : Scene::Flatten()) {
      if (!drawn.contains(entry.node)) continue;
      ++placed;
      const auto& [toWorld, alpha, clip] = drawn[entry.node];
      EXPECT_EQ(toWorld.origin, entry.toWorld.origin) << what;
      EXPECT_EQ(toWorld.xAxis, entry.toWorld.xAxis) << what;
      EXPECT_FLOAT_EQ(alpha, entry.alpha) << what;
      EXPECT_EQ(clip, entry.clip) << what;
    }
    EXPECT_EQ(placed, drawn.size()) << what << ": a node drawn that the tree does not hold";
  };
  drawsAsPlaced("at first");
  const std::pair<std::function<void()>, std::string> changes[] = {
      {[] {}, "nothing"},
      {[&] { nodes[0]->At(-20, 30); }, "a branch moved"},
      {[&] { nodes[1]->SetAlpha(0.5f); }, "a leaf faded"},
      {[&] { nodes[1]->SetActive(false); }, "a leaf switched off, which moves those after it in the list"},
      {[&] { nodes[3]->SetSorting("High"); }, "a leaf lifted out of the order"},
      {[&] { nodes[0]->SetClip(true); }, "a branch clipping"},
      {[&] { nodes[1]->SetActive(true); }, "a leaf switched on again"},
      {[&] { nodes[7]->SetSiblingIndex(0); }, "a branch's leaves in another order"},
      {[&] { nodes[8]->Add<Recorder>("new", drawn).Sized(5, 5); }, "a node added"},
      {[&] { nodes[14]->Destroy(); }, "a node destroyed"},
      {[&] {
         Screen::Resize({600, 960});
       },
       "the window resized, which a lifted part takes as its mask"},
      {[&] { stage.SetScale(1.5f); }, "the whole stage scaled"},
  };
  for (const auto& [change, what] : changes) {
    change();
    RunFrames();
    drawsAsPlaced(what);
    drawsAsPlaced(what + ", a frame later");
  }
  Screen::Resize({540, 960});
  stage.Destroy();
  RunFrames();
  Scene::DefineSortingLayers({"Default"});
}

TEST(Scene, ADragTakesThePressFromAButtonAndFindsTheScrollViewOfItsAxis) {
  auto& pager = Scene::Root().Add<ScrollView>("pager", Axis::Horizontal);
  pager.Sized(400, 400);
  pager.Content().SetSizeDelta({2000, 0});
  auto& list = pager.Content().Add<ScrollView>("list");
  list.Sized(400, 400).At(Align::Left, 200, 0);
  list.Content().AddComponent<Stack>(StackLayout{.fitHeight = true});
  int clicks = 0;
  for (int row = 0; row < 10; ++row) {
    auto& button = list.Content().Add<Button>("row");
    button.Sized(400, 100);
    button.OnClick.Add(nullptr, [&] { ++clicks; });
  }
  RunFrames();

  DragBy({0, 50}, {0, 5});
  EXPECT_EQ(clicks, 1);
  DragBy({0, -150}, {0, 300});
  RunFrames(3s);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.Distance(), 600);  // Flung past the end, and sprung back to it.
  EXPECT_EQ(pager.Distance(), 0);
  DragBy({100, 0}, {-100, 0});
  EXPECT_GT(pager.Distance(), 50);
}

/// A screen of a test's own, gone with the test. Labels of one kind share a size with those beside them, so no label
/// that an earlier test left on the scene may stand beside a test's labels.
struct Stage {
  Node& screen = Scene::Root().Add("stage").Add("screen");
  ~Stage() { screen.Parent()->Destroy(); }
};

TEST(Label, WrapsShrinksAndFindsItsLinks) {
  const Stage stage;
  auto& label = stage.screen.Add<Label>("label", "Один <color=#f00>two</color> <link=more>τρία</link> a<b",
                                        TextStyle{.size = 40, .wrap = true});
  EXPECT_EQ(label.PlainText(), "Один two τρία a<b");
  const Vec2 oneLine = label.LayoutSize();
  label.Sized(oneLine.x * 0.7f, 0);
  EXPECT_FLOAT_EQ(label.LayoutSize().y, oneLine.y * 2);
  // Shrunk to 70% and still too big, the text overflows its box's height, but never its width.
  label.Sized(oneLine.x * 0.55f, 100);
  EXPECT_LE(label.TextRect().Size().y, 100.01f);
  label.Sized(oneLine.x * 0.55f, 40);
  EXPECT_LE(label.TextRect().Size().x, oneLine.x * 0.55f + 0.01f);
  EXPECT_GE(label.TextRect().Size().y, oneLine.y * 0.7f * 2);

  std::string clicked;
  label.SetText("go <link=more>on and on</link>").Sized(400, 60).SetHitTarget(true);
  label.OnLinkClick.Add(nullptr, [&](std::string id) { clicked += id; });
  for (float x : {label.TextRect().min.x + 5, label.TextRect().max.x - 5}) DragBy({x, 0}, {});
  EXPECT_EQ(clicked, "more");
}

TEST(Label, OneLineShrinksToSeventyPercentThenWraps) {
  const Stage stage;
  auto& label = stage.screen.Add<Label>("label", "Four words that run", TextStyle{.size = 40});
  const Vec2 full = label.PreferredSize();
  // A little too wide: one line, shrunk to fit.
  label.Sized(full.x * 0.8f, full.y * 2);
  EXPECT_NEAR(label.TextRect().Size().y, full.y * 0.8f, 0.5f);
  // Far too wide: two lines, of at least 70% of the size.
  label.Sized(full.x * 0.5f, full.y * 2);
  EXPECT_GE(label.TextRect().Size().y, full.y * 0.7f * 2 - 0.5f);
  EXPECT_LE(label.TextRect().Size().x, full.x * 0.5f + 0.01f);
  // One long word shrinks to its box's width.
  label.SetText("Unbreakable").Sized(label.PreferredSize().x * 0.3f, full.y);
  EXPECT_LE(label.TextRect().Size().x, label.Size().x + 0.01f);
}

TEST(Label, AWordTooLongBreaksAtAHyphenOrItsLanguagesPointsBeforeItShrinks) {
  const Stage stage;
  const auto lines = [](const Label& label) {
    return static_cast<int>(std::lround(label.TextRect().Size().y / (label.FittedSize() * Font::kLineHeight)));
  };
  auto& label = stage.screen.Add<Label>("label", "Főnyeremény-korona", TextStyle{.size = 40, .wrap = true});
  const float full = label.PreferredSize().x;
  label.Sized(full * 0.75f, 0);
  EXPECT_EQ(lines(label), 2);
  EXPECT_FLOAT_EQ(label.FittedSize(), 40);
  EXPECT_EQ(label.PlainText(), "Főnyeremény-korona");

  // Without a dictionary, a word without a hyphen can only shrink; with its language's points it breaks at one.
  label.SetText("Karnevaalinaamio").Sized(full * 0.45f, 0);
  Hyphenation::Use("");
  EXPECT_EQ(lines(label), 1);
  EXPECT_LT(label.FittedSize(), 28);
  Hyphenation::Use("fi");
  label.SetText("Karnevaalinaamio!");
  EXPECT_GE(lines(label), 2);
  EXPECT_GE(label.FittedSize(), 28);
  EXPECT_EQ(label.PlainText(), "Karnevaalinaamio!");
  Hyphenation::Use("hu");
  EXPECT_FALSE(Hyphenation::Points(U"eltávolítása").empty());
  Hyphenation::Use("");
}

TEST(Label, ACompoundWordBreaksWhereItsAnalyserJoinsItsPartsRatherThanInsideAPart) {
  const Stage stage;
  struct Case {
    std::string_view language, word, firstLine, inside;
  };
  // Each box holds the word's longest first line that breaks inside its last part, and a little more.
  for (const Case& c :
       {Case{"hu", "Szerencsekocka", "Szerencse-", "Szerencsekoc-"},
        Case{"nl", "Lantaarnpaal", "Lantaarn-", "Lantaarnpa-"}, Case{"de", "Glückswürfel", "Glücks-", "Glückswür-"},
        // A first part that the analyser cannot read, before a tail that it knows.
        Case{"nl", "Showgirlwaaier", "Showgirl-", "Showgirlwaai-"},
        Case{"de", "Walzerschuhe", "Walzer-", "Walzerschu-"},
        Case{"fi", "Karnevaalinaamio", "Karnevaali-", "Karnevaalinaa-"}}) {
    Hyphenation::Use(c.language);
    const auto width = [&](std::string_view text) {
      return Label(std::string(text), TextStyle{.size = 40, .wrap = true}).PreferredSize().x;
    };
    auto& label =
        stage.screen.Add<Label>(std::string(c.language), std::string(c.word), TextStyle{.size = 40, .wrap = true});
    label.Sized(width(c.inside) + 2, 0);
    EXPECT_FLOAT_EQ(label.FittedSize(), 40) << c.word;
    EXPECT_NEAR(label.TextRect().Size().x, width(c.firstLine), 0.5f) << c.word;
  }
  // The joints are the analyser's, in any run of letters of a text, a prefix of two letters too; a tail that merely
  // spells a word ("ier", "enen") is none, nor is any word of a language whose analyser did not read it.
  Hyphenation::Use("hu");
  EXPECT_EQ(Hyphenation::Joints(U"Főnyeremény-korona"), std::vector<size_t>{2});
  Hyphenation::Use("nl");
  EXPECT_EQ(Hyphenation::Joints(U"de Walsschoenen!"), std::vector<size_t>{7});
  EXPECT_EQ(Hyphenation::Joints(U"Showgirlwaaier"), std::vector<size_t>{8});
  EXPECT_EQ(Hyphenation::Joints(U"Verkennerspakket"), (std::vector<size_t>{3, 10}));
  Hyphenation::Use("en");
  EXPECT_TRUE(Hyphenation::Joints(U"Walsschoenen").empty());
  Hyphenation::Use("");
}

TEST(Hyphenation, AWordBreaksWhereItsLanguagesWholeDictionaryBreaksIt) {
  struct Case {
    std::string_view language;
    std::u32string_view word;
    std::vector<size_t> points;
  };
  // As the dictionaries read whole break them. A word is broken through the patterns that it may meet, and the words
  // where a longer pattern that it does not hold keeps a shorter one from counting are among these (Schwarz, писал,
  // flyter); the German ones are broken in two levels, their parts and then the parts' syllables.
  for (const Case& c : {Case{"de", U"Schwarz", {}}, Case{"de", U"erwarb", {2}}, Case{"de", U"Warzen", {3}},
                        Case{"de", U"Walzerschuhe", {3, 6, 10}}, Case{"de", U"Glückswürfel", {6, 9}},
                        Case{"de", U"Tagesrennen", {2, 5, 8}}, Case{"ru", U"писал", {}}, Case{"ru", U"топорик", {4}},
                        Case{"ru", U"варана", {2}}, Case{"no", U"flyter", {}},
                        Case{"hu", U"eltávolítása", {2, 4, 6, 8, 10}}, Case{"hu", U"Szerencsekocka", {3, 6, 9, 12}}}) {
    Hyphenation::Use(c.language);
    EXPECT_EQ(Hyphenation::Points(c.word), c.points) << platform::Text::ToUtf8(c.word);
    // Found again, as a label laid out anew asks.
    EXPECT_EQ(Hyphenation::Points(c.word), c.points) << platform::Text::ToUtf8(c.word);
  }
  Hyphenation::Use("");
}

TEST(Hyphenation, ALanguagesDictionaryIsReadOnAWorkerAndTheFirstWordLongEnoughToBreakWaitsForIt) {
  // German's takes seconds to read: the frame that chooses the language goes on meanwhile, as do words too short to
  // break.
  Hyphenation::Use("de");
  EXPECT_FALSE(BackgroundWork::WaitUntilIdle(0ms)) << "read on the thread that chose the language";
  EXPECT_TRUE(Hyphenation::Points(U"Ski").empty());
  EXPECT_FALSE(Hyphenation::Points(U"Silbentrennung").empty());
  Hyphenation::Use("");
}

TEST(Label, AClosingMarkAfterASpaceNeverBeginsALine) {
  const Stage stage;
  // French sets a space before these marks; the line breaks before the word that they follow instead.
  for (const char* mark : {"!", "?", ":", ";", "\u00bb"}) {
    const std::string text = std::string("Bonjour tout ") + mark;
    auto& label = stage.screen.Add<Label>("label", text, TextStyle{.size = 40, .align = Align::Left, .wrap = true});
    const float line = Label("Bonjour tout", label.Style()).PreferredSize().x;
    label.Sized(line + 1, 0);
    EXPECT_LT(label.TextRect().Size().x, line * 0.9f) << mark;
    EXPECT_EQ(label.PlainText(), text);
  }
}

TEST(Label, AOneLineTextThatCannotWrapInItsBoxStaysOnItsLine) {
  const Stage stage;
  // A button: wrapped, the two words would spill over its edges.
  auto& label = stage.screen.Add<Label>("label", "50 kivétele", TextStyle{.size = 40});
  const Vec2 full = label.PreferredSize();
  label.Sized(full.x * 0.6f, full.y * 1.2f);
  EXPECT_LE(label.TextRect().Size().y, full.y * 1.2f);
  EXPECT_LE(label.TextRect().Size().x, full.x * 0.6f + 0.01f);
  // With room for two lines, it wraps rather than shrink under the floor.
  label.Sized(full.x * 0.6f, full.y * 2.5f);
  EXPECT_GE(label.FittedSize(), 28);
}

TEST(Label, AButtonsOneLineLabelShrinksToTheSmallestSizeBeforeItTakesASecondLine) {
  // Each box has room for two lines at 70%. On a button's face a label kept on one line shrinks down to the smallest
  // size first; elsewhere, or meant to wrap, it breaks first; and one too long for one line even at the smallest size
  // takes more lines.
  struct Case {
    bool onButton, wrap;
    float share;  // of the width that it takes at its full size
    bool oneLine;
    float least;
  };
  constexpr float kFloor = Label::kSmallestSize - 0.01f;
  for (const Case& c : {Case{true, false, 0.6f, true, kFloor}, Case{true, false, 0.5f, true, kFloor},
                        Case{false, false, 0.6f, false, 28}, Case{true, true, 0.6f, false, 28},
                        Case{true, false, 0.3f, false, kFloor}}) {
    const Stage stage;
    Node& parent = c.onButton ? stage.screen.Add<Button>("button").Face().Add("line") : stage.screen.Add("line");
    auto& label = parent.Add<Label>("label", "Lasă-l să zboare", TextStyle{.size = 40, .wrap = c.wrap});
    const Vec2 full = label.PreferredSize();
    label.Sized(full.x * c.share, full.y * 2.5f);
    const float lines = label.TextRect().Size().y / (label.FittedSize() * Font::kLineHeight);
    EXPECT_EQ(std::lround(lines) == 1, c.oneLine) << c.onButton << c.wrap << ' ' << c.share << ": " << lines;
    EXPECT_GE(label.FittedSize(), c.least) << c.onButton << c.wrap << ' ' << c.share;
    EXPECT_LE(label.TextRect().Size().x, full.x * c.share + 0.01f) << c.onButton << c.wrap << ' ' << c.share;
  }
}

TEST(Label, LabelsOfOneKindInTheRowsOfAListShareTheSmallestSize) {
  const Stage stage;
  auto& list = stage.screen.Add("list");
  std::vector<Label*> names, prices;
  for (const char* text : {"Rio", "Las Vegas Boulevard", "Tokyo"}) {
    auto& row = list.Add(text);
    names.push_back(&row.Add<Label>("name", text, TextStyle{.size = 40}));
    names.back()->Sized(300, 60);
    prices.push_back(&row.Add<Label>("price", "$1", TextStyle{.size = 40}));
    prices.back()->Sized(300, 60);
  }
  EXPECT_LT(names[1]->FittedSize(), 40);
  for (Label* name : names) EXPECT_FLOAT_EQ(name->FittedSize(), names[1]->FittedSize());
  for (Label* price : prices) EXPECT_FLOAT_EQ(price->FittedSize(), 40);
  // Once the long one goes, the others grow back.
  names[1]->Parent()->SetActive(false);
  EXPECT_FLOAT_EQ(names[0]->FittedSize(), 40);
}

TEST(Label, LabelsAtOnePlaceOnSiblingButtonsShareTheSmallestSize) {
  const Stage stage;
  // A grid of buttons, each with its label in a row on its face, as text buttons have.
  const auto addButtons = [](Node& grid, std::vector<const char*> texts, const char* place = "line") {
    std::vector<Label*> labels;
    for (const char* text : texts) {
      auto& button = grid.Add<Button>(text);
      labels.push_back(&button.Face().Add(place).Add<Label>("label", text, TextStyle{.size = 40}));
      labels.back()->Sized(160, 60);
    }
    return labels;
  };
  auto& screen = stage.screen.Add("screen");
  auto& languages = screen.Add("grid");
  const auto grid = addButtons(languages, {"Norsk", "Slovenščina", "Dansk"});
  EXPECT_LT(grid[1]->FittedSize(), 40);
  for (Label* label : grid) EXPECT_FLOAT_EQ(label->FittedSize(), grid[1]->FittedSize());
  const float shared = grid[1]->FittedSize();
  // Not those of another grid, nor at another place on a button, nor on what is no button.
  const auto others = addButtons(screen.Add("grid"), {"Norsk", "Suomi"});
  const auto elsewhere = addButtons(screen.Add("grid"), {"Dansk"});
  addButtons(screen.Child(2), {"Slovenščina"}, "badge");
  languages.Add("face").Add("line").Add<Label>("label", "Slovenščina", TextStyle{.size = 40}).Sized(80, 60);
  for (Label* label : others) EXPECT_FLOAT_EQ(label->FittedSize(), 40);
  EXPECT_FLOAT_EQ(elsewhere[0]->FittedSize(), 40);
  EXPECT_FLOAT_EQ(grid[0]->FittedSize(), shared);
}

TEST(Assets, AnAddressCannotLeaveTheAssetFolder) {
  EXPECT_TRUE(Assets::LoadPicture("Kit/coin"));
  EXPECT_FALSE(Assets::LoadPicture("../assets/Kit/coin"));
  EXPECT_FALSE(Assets::Find("/etc/passwd", ""));
}

TEST(Scene, WhatChangesWhatANodeDrawsRaisesItsCountAndItsAncestorsAndNothingElseDoes) {
  const auto burst = [](Node& child) { child.Add<Particles>("sparks", ParticleStyle{.life = {5, 5}}).Burst(3); };
  const auto nothing = [](Node&) {};
  const struct {
    const char* source;
    std::function<void(Node&child)> before, change;
    bool raises;
  } cases[] = {
      {"a setter", nothing, [](Node& child) { child.SetColor(Color::Hex(0x102030)); }, true},
      {"the same values set again", nothing,
       [](Node& child) { child.SetColor(child.GetColor()).SetPosition(child.Position()).SetName("child"); }, false},
      {"a tween", nothing,
       [](Node& child) {
         Tween::Fade(child, 0.5f, 0.1s);
         RunFrames(0.05s);
       },
       true},
      {"a frame in which nothing moves", nothing, [](Node&) { RunFrames(); }, false},
      {"a particle's step", burst, [](Node&) { RunFrames(); }, true},
      {"a child added", nothing, [](Node& child) { child.Add("new"); }, true},
      {"a child gone inactive", [](Node& child) { child.Add("new"); },
       [](Node& child) { child.Find("new")->SetActive(false); }, true},
      {"a child destroyed", [](Node& child) { child.Add("new"); }, [](Node& child) { child.Find("new")->Destroy(); },
       true},
      {"a component added", nothing, [](Node& child) { child.AddComponent<Restless>(); }, true},
      {"a shape's style", [](Node& child) { child.Add<Shape>("shape"); },
       [](Node& child) { child.Find<Shape>("shape")->Style().radius = 4; }, true},
      {"a label's text", [](Node& child) { child.Add<Label>("label", "one"); },
       [](Node& child) { child.Find<Label>("label")->SetText("two"); }, true},
      {"a label's text as it was", [](Node& child) { child.Add<Label>("label", "one"); },
       [](Node& child) { child.Find<Label>("label")->SetText("one"); }, false},
  };
  for (const auto& each : cases) {
    Node& tree = Scene::Root().Add("tree");
    Node& child = tree.Add("child");
    Node& sibling = tree.Add("sibling");
    each.before(child);
    const uint64_t tree0 = tree.Changes(), child0 = child.Changes(), sibling0 = sibling.Changes();
    each.change(child);
    EXPECT_EQ(tree.Changes() > tree0, each.raises) << each.source;
    EXPECT_EQ(child.Changes() > child0, each.raises) << each.source;
    EXPECT_EQ(sibling.Changes(), sibling0) << each.source;
    tree.Destroy();
    RunFrames();
  }
  // A node's own place raises its count, and its ancestors' looks, but not its own look (`LookChanges`), by which a
  // layer that moves as one knows a look it showed before; all else raises its look too.
  Node& tree = Scene::Root().Add("tree");
  Node& child = tree.Add("child");
  Node& grandchild = child.Add("grandchild");
  const struct {
    const char* change;
    std::function<void()> make;
    bool raisesLook;
  } places[] = {
      {"its position",
       [&] {
         child.SetPosition({3, 4});
       },
       false},
      {"its offset",
       [&] {
         child.SetOffset({1, 0});
       },
       false},
      {"its size",
       [&] {
         child.SetSize({10, 20});
       },
       false},
      {"its anchors", [&] { child.SetAnchors(Align::Left, Align::Right); }, false},
      {"its pivot", [&] { child.SetPivot(Align::Left); }, false},
      {"its scale", [&] { child.SetScale(1.5f); }, false},
      {"its turn", [&] { child.SetRotation(10); }, false},
      {"its colour", [&] { child.SetColor(Color::Hex(0x102030)); }, true},
      {"its alpha", [&] { child.SetAlpha(0.5f); }, true},
      {"a child's position",
       [&] {
         grandchild.SetPosition({5, 6});
       },
       true},
      {"a child added", [&] { child.Add("new"); }, true},
  };
  for (const auto& each : places) {
    const uint64_t changes = child.Changes(), look = child.LookChanges(), treeLook = tree.LookChanges();
    each.make();
    EXPECT_GT(child.Changes(), changes) << each.change;
    EXPECT_EQ(child.LookChanges() > look, each.raisesLook) << each.change;
    EXPECT_GT(tree.LookChanges(), treeLook) << each.change;
  }
  tree.Destroy();
  RunFrames();
}

TEST(Scene, WhatChangesWithinAPartOutOfTheActiveTreeRaisesThatPartAndNotTheTreeThatHoldsIt) {
  // A closed pop-up whose rays go on turning, as a pooled one's tween does.
  Node& tree = Scene::Root().Add("tree");
  Node& closed = tree.Add("closed");
  Node& rays = closed.Add("light").Add("rays");
  closed.SetActive(false);
  const uint64_t tree0 = tree.Changes(), root0 = Scene::Root().Changes(), closed0 = closed.Changes();
  const uint64_t light0 = rays.Parent()->Changes();
  Tween::Rotate(rays, 90, 1s);
  RunFrames(0.1s);
  rays.SetColor(Color::Hex(0x102030)).SetPosition({4, 0});
  EXPECT_EQ(tree.Changes(), tree0);
  EXPECT_EQ(Scene::Root().Changes(), root0);
  // Its own counts follow it, so that it is not taken for what it drew when it was last shown.
  EXPECT_GT(rays.Parent()->Changes(), light0);
  EXPECT_GT(closed.Changes(), closed0);
  // Coming back, and going, raise the tree above it; and so does all that changes within it while it shows.
  for (const bool active : {true, false}) {
    const uint64_t before = tree.Changes();
    closed.SetActive(active);
    EXPECT_GT(tree.Changes(), before) << active;
  }
  closed.SetActive(true);
  const uint64_t shown = tree.Changes();
  rays.SetColor(Color::Hex(0x203040));
  EXPECT_GT(tree.Changes(), shown);
  tree.Destroy();
  RunFrames();
}

}  // namespace
