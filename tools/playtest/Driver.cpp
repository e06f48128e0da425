#include "playtest/Driver.h"

#include <unistd.h>

#include <cerrno>
#include <limits>
#include <ranges>

#include "app/GameEntry.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "engine/anim/Tween.h"
#include "engine/draw/Painter.h"
#include "engine/draw/RenderStore.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/MainThread.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "remoteconfig/services/QvMain.h"
#include "services/analytics/Logger.h"
#include "ui/loading/LoadingComponet.h"
#include "ui/panel/UIManager.h"

namespace playtest {
namespace {

constexpr std::chrono::microseconds kFrameStep{16'667};
/// How long a frame waits for worker threads, in real time: ordinarily, when a server may hang, and once they have
/// overrun that.
constexpr std::chrono::milliseconds kWorkerWait = 60s, kHangingWorkerWait = 1500ms, kBusyWorkerWait = 2ms;
/// Work that waits for nothing but the machine, such as decoding a picture, is waited for however long it takes, so
/// that a frame sees it done on a slow machine as on a fast one; this long only tells a worker that hangs.
constexpr std::chrono::milliseconds kLocalWorkHangs = 180s;
constexpr Seconds kSettleLimit = 4s;
/// A panel is photographed when it stands still after the first time, or moving after the second.
constexpr double kShotAfter = 0.3, kShotAtLatest = 1.2;

/// What the game ordinarily says when it cannot reach a server.
constexpr auto kOfflineComplaints =
    std::to_array<std::string_view>({"offline", "dictionary: ", "RequestConnection = requestError"});
/// A server that is down is as good as none.
constexpr std::string_view kServerDown = "Couldn't connect to server";

/// Where a label's letters are, in its own frame: its text's box without the room above the capitals and most of that
/// below the baseline.
Rect InkOf(const Label& label) {
  Rect ink = label.TextRect();
  const float em = label.FittedSize();
  const float room = (Font::kLineHeight - Font::kCapHeight) / 2 * em;
  constexpr float kDescent = 0.2f, kSideBearing = 0.04f;
  ink.max.y -= room;
  ink.min.y += room - kDescent * em;
  ink.min.x += kSideBearing * em;
  ink.max.x -= kSideBearing * em;
  return ink;
}

/// What an opaque shape hides: a plate, a bar or a button's face, in its own frame. Empty for other nodes, for a
/// see-through one such as a veil, and for a stroke that is meant to cross a text, as over an old price.
Rect CoverOf(const Placement& entry) {
  constexpr float kOpaque = 0.9f, kThinnest = 8;
  auto* shape = dynamic_cast<engine::Shape*>(const_cast<Node*>(entry.node));
  if (!shape) return {};
  const Fill& fill = shape->Style().fill;
  if (std::min(fill.top.a, fill.bottom.a) * entry.alpha < kOpaque && !shape->Style().picture) return {};
  const Vec2 size = entry.box.Size() * entry.toWorld.Scale();
  return std::min(size.x, size.y) < kThinnest ? Rect{} : entry.box;
}

/// The group within which texts must not overlap: their panel, or the layer under the root of what is no panel.
const Node* GroupOf(const Node& node) {
  if (const UIPanel* panel = const_cast<Node&>(node).GetInParents<UIPanel>()) return panel;
  const Node* layer = &node;
  while (layer->Parent() && layer->Parent()->Parent()) layer = layer->Parent();
  return layer;
}

/// Whether two nodes belong to one part of a screen, such as a card, a row or a button, rather than one laid over
/// another (a tip over a level, a bubble over a dialog): their nearest common ancestor is small.
bool ShareAPart(const Node& one, const Node& other) {
  constexpr float kLargestPart = 0.2f;
  const Node* common = &one;
  while (common && !other.IsWithin(*common)) common = common->Parent();
  if (!common) return false;
  const Vec2 size = common->WorldRect().Size(), canvas = Screen::CanvasSize();
  return size.x * size.y > 0 && size.x * size.y < kLargestPart * canvas.x * canvas.y;
}

/// Whether a node, or the part that it belongs to, holds a label of that text: the look of another state laid over a
/// part with its own copy of the text, as a locked stage's grey stone over its coloured one, or a button's lifted copy.
bool HoldsText(const Node& node, const std::string& text) {
  const auto* label = dynamic_cast<const Label*>(&node);
  if (label && label->PlainText() == text) return true;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (HoldsText(node.Child(i), text)) return true;
  }
  return false;
}

/// How far two texts may touch, and how far a shape may lie over a text's letters, in the world.
constexpr float kSliver = 5, kCoveredSliver = 3;

Rect Union(const Rect& one, const Rect& other) {
  return {{std::min(one.min.x, other.min.x), std::min(one.min.y, other.min.y)},
          {std::max(one.max.x, other.max.x), std::max(one.max.y, other.max.y)}};
}

float Area(const Rect& box) { return box.IsEmpty() ? 0 : box.Size().x * box.Size().y; }

/// A box in a frame of its own, which may be turned, as a wheel's cells are.
struct Quad {
  Transform toWorld;
  Rect box;

  std::array<Vec2, 4> Corners() const {
    return {toWorld.Point(box.min), toWorld.Point({box.max.x, box.min.y}), toWorld.Point(box.max),
            toWorld.Point({box.min.x, box.max.y})};
  }
  bool Holds(const Quad& other, float margin) const {
    const Transform toLocal = toWorld.Inverse();
    const float grown = margin / std::max(toWorld.Scale().y, 1e-3f);
    return std::ranges::all_of(other.Corners(),
                               [&](Vec2 corner) { return box.Grown(grown).Contains(toLocal.Point(corner)); });
  }
};

/// How far two boxes reach into each other, in the world, along the way in which they overlap least: at most 0 when
/// a line runs between them.
float Depth(const Quad& one, const Quad& other) {
  if (one.box.IsEmpty() || other.box.IsEmpty()) return 0;
  const auto a = one.Corners(), b = other.Corners();
  float least = std::numeric_limits<float>::max();
  for (const Vec2 axis : {one.toWorld.xAxis, one.toWorld.yAxis, other.toWorld.xAxis, other.toWorld.yAxis}) {
    const Vec2 along = axis.Normalized();
    if (along == Vec2{}) return 0;
    const auto span = [&](const std::array<Vec2, 4>& corners) {
      const auto [low, high] =
          std::ranges::minmax(corners | std::views::transform([&](Vec2 c) { return Dot(c, along); }));
      return std::pair{low, high};
    };
    const auto [aLow, aHigh] = span(a);
    const auto [bLow, bHigh] = span(b);
    least = std::min(least, std::min(aHigh, bHigh) - std::max(aLow, bLow));
  }
  return least;
}

/// Where a small picture, such as a coin, a flag or a button's symbol, shows in its own frame: the part of its box
/// that it fills, less the clear rim that most pictures keep. Empty for any other node, for a picture stretched over
/// its box, as a card's or a plate's, and for a large one, such as a backdrop or a photograph, on which texts are
/// meant to stand.
Rect IconOf(const Placement& entry) {
  constexpr float kLargest = 0.3f, kRim = 0.1f;
  const auto* image = dynamic_cast<const engine::Image*>(entry.node);
  if (!image || image->Mode() != engine::ImageMode::Fit || !image->IsVisible() || !image->GetSprite() ||
      entry.box.IsEmpty())
    return {};
  const Vec2 picture = image->GetSprite()->Size();
  if (picture.x <= 0 || picture.y <= 0) return {};
  const Rect box = entry.box;
  const Rect fitted =
      Rect::Around(box.Center(), picture * std::min(box.Size().x / picture.x, box.Size().y / picture.y));
  const Vec2 size = entry.toWorld.Bounds(fitted).Size();
  if (std::max(size.x, size.y) > kLargest * Screen::CanvasSize().x) return {};
  return Rect::Around(fitted.Center(), fitted.Size() * (1 - 2 * kRim));
}

/// Whether two nodes that overlap belong to one control, as a count on its icon or a badge on its button's corner,
/// rather than to two that the layout put in one place: they lie within one button, or what their nearest common
/// ancestor draws is little more than the two of them.
bool OneControl(const Node& one, const Rect& oneBox, const Node& other, const Rect& otherBox,
                const std::vector<Placement>& visible) {
  constexpr float kLittleMore = 3;
  const Node* common = &one;
  while (common && !other.IsWithin(*common)) common = common->Parent();
  if (!common || !common->Parent()) return false;
  if (const_cast<Node*>(common)->GetInParents<engine::Button>()) return true;
  Rect drawn = Union(oneBox, otherBox);
  const float both = Area(drawn);
  for (const Placement& entry : visible) {
    if (!entry.node->IsWithin(*common) || entry.box.IsEmpty()) continue;
    const Rect box = entry.toWorld.Bounds(entry.box).Intersection(entry.clip);
    if (!box.IsEmpty()) drawn = Union(drawn, box);
  }
  return Area(drawn) <= kLittleMore * both;
}

/// Whether two boxes in one frame share more than a sliver each way.
bool Overlap(const Rect& one, const Rect& other, float scale, float sliver = kSliver) {
  const Rect common = one.Intersection(other);
  return common.Size().x * scale > sliver && common.Size().y * scale > sliver;
}

bool IsOffline() { return AppSettings::Server().empty() || !Network::IsReachable(); }

bool Matches(Node& node, std::string_view name) {
  if (node.Name() == name) return true;
  if (auto* label = dynamic_cast<Label*>(&node); label && label->PlainText() == name) return true;
  const size_t slash = name.rfind('/');
  if (slash == name.npos || node.Name() != name.substr(slash + 1)) return false;
  for (Node* ancestor = node.Parent(); ancestor; ancestor = ancestor->Parent()) {
    if (Matches(*ancestor, name.substr(0, slash))) return true;
  }
  return false;
}

Node* FindTopmost(std::string_view name, bool (*accepts)(Node&)) {
  const auto visible = Driver::Visible();
  for (auto entry = visible.rbegin(); entry != visible.rend(); ++entry) {
    auto& node = const_cast<Node&>(*entry->node);
    if (Matches(node, name) && accepts(node)) return &node;
  }
  return nullptr;
}

}  // namespace

void Fail(const std::string& message) { throw std::runtime_error(message); }

Driver::Driver(Options options) : options_(std::move(options)) {
  Log::SetLevel(LogLevel::Error);
  Log::SetSink([this](LogLevel, std::string_view text) {
    const auto mentions = [&](std::string_view part) { return Text::Contains(text, part); };
    if (mentions(kServerDown) || (std::ranges::any_of(kOfflineComplaints, mentions) && IsOffline())) return;
    std::lock_guard lock(errorMutex_);
    errors_.emplace_back(text);
  });
  Analysis::Logger::Observe(this, [this](const std::string& name, const Analysis::Params& params) {
    events_[name].push_back(params.ToJsonText());
  });
}

Driver::Options& Driver::Setup() {
  if (launched_) Fail("this step must come before the game is launched");
  return options_;
}

void Driver::LaunchOnce() {
  if (std::exchange(launched_, true)) return;
  Screen::Resize(options_.size);
  SystemInfo::SetLocale(options_.locale);
  if (!options_.casesFile.empty()) QvMain::Instance().UseCases(options_.casesFile);
  if (options_.drawsInParts) OpenWindow();
  Boot::Start();
  if (!WaitUntil([] { return Word::GameEntry::Instance().IsRunning(); })) Fail("start-up does not end");
}

void Driver::Frame() {
  Clock::Advance(kFrameStep);
  using Kind = BackgroundWork::Kind;
  // Only what waits for a server is given up on, for a server may never answer; then what its answers started.
  const auto wait = requestsMayHang_ || !options_.boot.serverUrl.empty() ? kHangingWorkerWait : kWorkerWait;
  workersBusy_ = !BackgroundWork::WaitUntilIdle(workersBusy_ ? kBusyWorkerWait : wait, Kind::Network);
  if (!BackgroundWork::WaitUntilIdle(kLocalWorkHangs, Kind::Local)) Fail("a worker's task has not ended in 3 minutes");
  if (!Engine::IsPaused()) {
    if (watcher_) Timer::EndOfFrame(this, watcher_);
    const bool draws = DrawsFrames();
    if (draws) Window::Open({}).BeforeStep();
    const auto start = std::chrono::steady_clock::now();
    Engine::Step(kFrameStep);
    if (stepTimes_)
      stepTimes_->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (draws) Window::Open({}).AfterStep();
  }
  if (watcher_) watcher_();
  if (!options_.shotsDir.empty()) ShootSettledPanels();
  CheckErrors();
  if (Engine::QuitRequest().value_or(0) != 0) Fail("the game gave up");
}

void Driver::Wait(Seconds time) {
  WaitUntil([] { return false; }, time);
}

bool Driver::WaitUntil(const std::function<bool()>& condition, Seconds limit) {
  const auto end = Clock::Monotonic() + std::chrono::duration_cast<std::chrono::microseconds>(limit);
  while (!condition()) {
    if (Clock::Monotonic() >= end) return false;
    Frame();
  }
  return true;
}

void Driver::Settle() {
  Frame();
  WaitUntil([] { return !Tween::AnyEnding(); }, kSettleLimit);
}

std::vector<Placement> Driver::Visible() {
  auto all = Scene::Flatten();
  std::erase_if(all, [](const Placement& entry) {
    return entry.alpha < 0.3f || entry.toWorld.Bounds(entry.box).Grown(0.5f).Intersection(entry.clip).IsEmpty();
  });
  return all;
}

Node* Driver::FindVisible(std::string_view name) {
  return FindTopmost(name, [](Node&) { return true; });
}

Node* Driver::FindTappable(std::string_view name) { return FindTopmost(name, CanReach); }

bool Driver::CanReach(Node& node) {
  Node* hit = Scene::HitTest(node.WorldRect().Center());
  if (!hit) return false;
  auto* button = hit->GetInParents<Button>();
  if (button && !button->IsInteractable()) return false;
  return hit == &node || (button && (node.IsWithin(*button) || button->IsWithin(node)));
}

void Driver::Tap(Vec2 position) { Drag({position}, 0); }

void Driver::Drag(const std::vector<Vec2>& points, int framesPerLeg) {
  Press(points, framesPerLeg);
  Release();
}

void Driver::Press(const std::vector<Vec2>& points, int framesPerLeg) {
  Input::PointerDown(points.front());
  Frame();
  for (size_t leg = 1; leg < points.size(); ++leg) {
    for (int frame = 1; frame <= framesPerLeg; ++frame) {
      Input::PointerMove(Lerp(points[leg - 1], points[leg], static_cast<float>(frame) / framesPerLeg));
      Frame();
    }
  }
}

void Driver::Release() {
  Input::PointerUp(Input::LastEvent().position);
  Frame();
}

void Driver::Back() {
  Input::OnBackKey()();
  Frame();
}

void Driver::Resize(Vec2 size) {
  // The offscreen window draws into a surface of a fixed size: once it is open, no picture is taken after a resize.
  if (windowOpen_) {
    sizeFixed_ = true;
    options_.shotsDir.clear();
  }
  options_.size = size;
  Screen::Resize(size);
  Frame();
}

engine::Window& Driver::OpenWindow() {
  if (sizeFixed_) Fail("the offscreen window cannot take pictures at a size other than its first");
  windowOpen_ = true;
  engine::Window& window = Window::Open({.title = "playtest", .size = options_.size, .offscreen = true});
  // A picture let go of is made again at once, as the window shows it, rather than from its small copy while a worker
  // decodes it, which would show for as many frames as the machine is slow.
  window.GetPainter().Store().WaitWhenMadeAgain(true);
  return window;
}

void Driver::CheckDrawnInParts() {
  // Past what the painter's pictures may differ by at an edge: a level a texel and a few at rounded corners.
  constexpr int kLevels = 16;
  /// More such pixels than this are a piece of the screen shown as it was.
  constexpr int kMostPixels = 24;
  if (!DrawsFrames()) return;
  engine::Window& window = OpenWindow();
  const engine::Pixels held = window.Held();
  if (held.rgba.empty()) return;
  const engine::Pixels whole = window.DrawnWhole();
  if (whole.width != held.width || whole.height != held.height) Fail("the whole redraw could not be read");
  // A layer that moves as one is shown at the nearest whole pixel, where the whole redraw draws it where it lies; a
  // clip moves by itself, and its frame is in no store of the whole redraw's painter.
  std::vector<Rect> moving;
  const Transform toWindow = Screen::WorldToWindow();
  const auto all = Scene::Flatten();
  for (const Placement& entry : all) {
    const auto* image = dynamic_cast<const engine::Image*>(entry.node);
    if (image && image->GetSprite() && image->GetSprite()->IsStreaming())
      moving.push_back((toWindow * entry.toWorld).Bounds(entry.box).Grown(2));
    for (const Node* node = entry.node; node; node = node->Parent()) {
      if (!node->IsMoving()) continue;
      // A label's letters may reach past its box.
      const auto* label = dynamic_cast<const Label*>(entry.node);
      const Rect text = label ? label->TextRect() : entry.box;
      const Rect drawn{{std::min(text.min.x, entry.box.min.x), std::min(text.min.y, entry.box.min.y)},
                       {std::max(text.max.x, entry.box.max.x), std::max(text.max.y, entry.box.max.y)}};
      moving.push_back((toWindow * entry.toWorld).Bounds(drawn).Grown(2));
      break;
    }
  }
  const auto differenceAt = [&](int x, int y) {
    const size_t at = (static_cast<size_t>(y) * held.width + x) * 4;
    int difference = 0;
    for (size_t c = 0; c < 3; ++c) difference = std::max(difference, std::abs(held.rgba[at + c] - whole.rgba[at + c]));
    return difference;
  };
  int differing = 0, largest = 0;
  Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (int y = 0; y < held.height; ++y) {
    for (int x = 0; x < held.width; ++x) {
      const int difference = differenceAt(x, y);
      if (difference <= kLevels) continue;
      const Vec2 pixel{x + 0.5f, y + 0.5f};
      if (std::ranges::any_of(moving, [&](const Rect& part) { return part.Contains(pixel); })) continue;
      ++differing;
      largest = std::max(largest, difference);
      box = {{std::min(box.min.x, pixel.x), std::min(box.min.y, pixel.y)},
             {std::max(box.max.x, pixel.x), std::max(box.max.y, pixel.y)}};
    }
  }
  if (differing <= kMostPixels) return;
  // What is drawn there, the smallest first, to tell which node changed without raising its count.
  std::vector<std::pair<float, std::string>> there;
  for (const Placement& entry : all) {
    const Rect drawn = (toWindow * entry.toWorld).Bounds(entry.box).Intersection(toWindow.Bounds(entry.clip));
    if (entry.alpha > 0.05f && !drawn.Intersection(box.Grown(1)).IsEmpty())
      there.emplace_back(drawn.Size().x * drawn.Size().y, entry.node->Path());
  }
  std::ranges::sort(there);
  std::vector<std::string> names;
  for (size_t i = 0; i < there.size() && i < 4; ++i) names.push_back(there[i].second);
  if (!options_.shotsDir.empty()) {
    // Both, for a look at what differs.
    engine::Window::SavePixels(held, options_.shotsDir / "drawn-in-parts.png");
    engine::Window::SavePixels(whole, options_.shotsDir / "drawn-whole.png");
  }
  Fail(
      fmt::format("drawn in parts, the window shows {} pixels otherwise than a whole redraw of the frame, by up to {} "
                  "levels, within {:.0f},{:.0f} {:.0f}x{:.0f}, where {} lie",
                  differing, largest, box.min.x, box.min.y, box.Size().x + 1, box.Size().y + 1,
                  names.empty() ? "no nodes" : Text::Join(names, ", ")));
}

void Driver::Shot(const std::filesystem::path& file) {
  engine::Window& window = OpenWindow();
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  if (!window.SavePicture(file)) Fail("cannot write " + file.string());
}

void Driver::Remember(const std::string& name) {
  engine::Pixels pixels = OpenWindow().Capture();
  if (pixels.rgba.empty()) Fail("cannot read the screen");
  remembered_[name] = std::move(pixels);
}

bool Driver::Differ(const std::string& first, const std::string& second) {
  constexpr int kVisible = 24;
  constexpr double kShare = 0.05;
  const auto a = remembered_.find(first), b = remembered_.find(second);
  if (a == remembered_.end() || b == remembered_.end()) Fail("no screen is remembered as " + first + " or " + second);
  const engine::Pixels &one = a->second, &other = b->second;
  if (one.width != other.width || one.height != other.height) return true;
  size_t differing = 0;
  for (size_t pixel = 0; pixel < one.rgba.size(); pixel += 4) {
    for (size_t channel = 0; channel < 3; ++channel) {
      if (std::abs(one.rgba[pixel + channel] - other.rgba[pixel + channel]) > kVisible) {
        ++differing;
        break;
      }
    }
  }
  return static_cast<double>(differing) > kShare * static_cast<double>(one.rgba.size() / 4);
}

void Driver::Picture(const std::string& name) {
  CheckDrawnInParts();
  shot_.insert(name);
  if (!options_.shotsDir.empty()) AddToShots(name, /*replace=*/true);
}

void Driver::AddToShots(const std::string& name, bool replace) {
  const auto file = options_.shotsDir / (name + ".png");
  const auto isWanted = [&] { return replace || !std::filesystem::exists(file); };
  if (!isWanted()) return;
  const auto draft = options_.shotsDir / fmt::format(".draft-{}", getpid());
  Shot(draft);
  if (replace) {
    std::filesystem::rename(draft, file);
    return;
  }
  // Taken in passing, a picture goes only where none is yet, at once, so that the journey whose `picture` step names
  // it replaces it whichever of the two ends first.
  const bool linked = link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST;
  std::error_code ignored;
  std::filesystem::remove(draft, ignored);
  if (!linked) Fail("cannot write " + file.string());
}

void Driver::ShootLaunchScreen() {
  const bool asking = LoadingComponet::Instance().IsLoading() && FindTappable("confirm") && FindVisible("default");
  if (!asking || Tween::AnyEnding() || !shot_.insert("LoadingUI").second) return;
  AddToShots("LoadingUI", /*replace=*/false);
}

void Driver::ShootSettledPanels() {
  ShootLaunchScreen();
  std::map<std::string, double> open;
  for (UIPanel* panel : UI().OpenPanels()) {
    const std::string& name = panel->Type().Name;
    if (!panel->IsVisible() || panel->IsClosing() || shot_.contains(name)) continue;
    open[name] = openSince_.contains(name) ? openSince_[name] : Time::Now();
    if (Time::Now() - open[name] < (Tween::AnyEnding() ? kShotAtLatest : kShotAfter)) continue;
    shot_.insert(name);
    AddToShots(name, /*replace=*/false);
  }
  openSince_ = std::move(open);
}

void Driver::PrintTree() const {
  for (const Placement& entry : Visible()) {
    auto& node = const_cast<Node&>(*entry.node);
    auto* label = dynamic_cast<Label*>(&node);
    if (label ? label->GetText().empty() : !node.IsHitTarget()) continue;
    const Rect box = (Screen::WorldToWindow() * entry.toWorld).Bounds(label ? label->TextRect() : entry.box);
    fmt::print("{} [{:.0f},{:.0f} {:.0f}x{:.0f}]{}{}\n", node.Path(), box.min.x, box.min.y, box.Size().x, box.Size().y,
               label ? " \"" + label->PlainText() + '"' : "", node.IsHitTarget() && CanReach(node) ? " tappable" : "");
  }
}

std::string Driver::DescribeTop() {
  /// Enough to tell the screen by, in one message.
  constexpr size_t kMostTexts = 24, kMostButtons = 16;
  const UIPanel* top = nullptr;
  for (const UIPanel* panel : UI().OpenPanels()) {
    if (panel->IsVisible() && !panel->IsClosing()) top = panel;
  }
  if (!top) return "no panel";
  std::vector<std::string> texts, buttons;
  const auto visible = Visible();
  for (const Placement& entry : visible) {
    if (!entry.node->IsWithin(*top)) continue;
    const auto* label = dynamic_cast<const Label*>(entry.node);
    if (label && !Text::IsBlank(label->PlainText()) && texts.size() < kMostTexts)
      texts.push_back('"' + label->PlainText() + '"');
    const auto* button = dynamic_cast<const engine::Button*>(entry.node);
    if (!button || buttons.size() >= kMostButtons) continue;
    std::string said;
    for (const Placement& inner : visible) {
      const auto* text = dynamic_cast<const Label*>(inner.node);
      if (text && inner.node->IsWithin(*button) && !Text::IsBlank(text->PlainText())) {
        said = " \"" + text->PlainText() + '"';
        break;
      }
    }
    const bool reachable = button->IsInteractable() && CanReach(const_cast<engine::Button&>(*button));
    buttons.push_back(button->Name() + said + (reachable ? "" : " (not tappable)"));
  }
  return fmt::format("{} says {}; its buttons: {}", top->Type().Name,
                     texts.empty() ? "nothing" : Text::Join(texts, ", "),
                     buttons.empty() ? "none" : Text::Join(buttons, ", "));
}

void Driver::CheckLabels() const {
  constexpr Vec2 kSmallPhone{540, 960};
  const float smallPhoneScale = std::min(kSmallPhone.x / Screen::kDesignSize.x, kSmallPhone.y / Screen::kDesignSize.y);
  constexpr float kLeastCaps = 9;
  /// Sizes this close count as one.
  constexpr float kSameSize = 0.98f;
  struct Drawn {
    const Label* label;
    std::string text;
  };
  std::map<std::tuple<const Node*, std::string, float, int>, std::vector<Drawn>> kinds;
  std::vector<std::string> faults;
  for (const Placement& entry : Visible()) {
    const auto* label = dynamic_cast<const Label*>(entry.node);
    if (!label || entry.alpha < 0.05f) continue;
    const std::string text = label->PlainText();
    const Rect box = entry.toWorld.Bounds(label->TextRect());
    if (Text::IsBlank(text) || box.Intersection(entry.clip).IsEmpty()) continue;
    const float caps = label->FittedSize() * entry.toWorld.Scale().y * Font::kCapHeight * smallPhoneScale;
    if (caps < kLeastCaps - 0.05f)
      faults.push_back(fmt::format("{} \"{}\" has capitals of {:.1f} px", label->Path(), text, caps));
    const Node* parent = label->Parent();
    const Node* row = parent && parent->Parent() ? parent->Parent() : parent;
    if (label->Name().empty()) continue;
    const float size = label->Style().size;
    const int weight = static_cast<int>(label->Style().weight);
    kinds[{row, label->Name(), size, weight}].push_back({label, text});
    // At one place on sibling buttons: a text button's label lies in a row on its face.
    std::string place = label->Name();
    const Node* button = parent;
    for (int depth = 0; button && depth < 3 && !dynamic_cast<const engine::Button*>(button); ++depth) {
      place = button->Name() + '/' + place;
      button = button->Parent();
    }
    const bool onButton = button && dynamic_cast<const engine::Button*>(button);
    if (onButton && button->Parent())
      kinds[{button->Parent(), "button/" + place, size, weight}].push_back({label, text});
    // A button's label that its style keeps on one line takes a second only where it cannot shrink any further.
    const float lines = label->TextRect().Size().y / (label->FittedSize() * Font::kLineHeight);
    if (onButton && !label->Style().wrap && lines > 1.5f && text.find('\n') == std::string::npos)
      faults.push_back(fmt::format("{} \"{}\" takes {:.0f} lines on its button", label->Path(), text, lines));
  }
  for (const auto& [kind, labels] : kinds) {
    const auto largest = std::ranges::max_element(labels, {}, [](const Drawn& d) { return d.label->FittedSize(); });
    for (const Drawn& drawn : labels) {
      if (drawn.label->FittedSize() >= largest->label->FittedSize() * kSameSize) continue;
      faults.push_back(fmt::format("{} \"{}\" is drawn at {:.0f}% of \"{}\" beside it", drawn.label->Path(), drawn.text,
                                   100 * drawn.label->FittedSize() / largest->label->FittedSize(), largest->text));
    }
  }
  CheckOverlaps(faults);
  if (!faults.empty()) Fail("labels too small, broken or overlapping at 540x960:\n  " + Text::Join(faults, "\n  "));
}

void Driver::CheckOverlaps(std::vector<std::string>& faults) {
  const auto visible = Visible();
  struct Written {
    size_t order;
    const Label* label;
    Rect ink;
    const Node* group;
  };
  std::vector<Written> texts;
  for (size_t i = 0; i < visible.size(); ++i) {
    const auto* label = dynamic_cast<const Label*>(visible[i].node);
    if (!label || visible[i].alpha < 0.05f || Text::IsBlank(label->PlainText())) continue;
    // Only what its clip leaves of it.
    const Transform toLocal = visible[i].toWorld.Inverse();
    const Rect ink = InkOf(*label).Intersection(toLocal.Bounds(visible[i].clip));
    if (!ink.IsEmpty()) texts.push_back({i, label, ink, GroupOf(*label)});
  }
  const auto quoted = [](const Label& label) { return fmt::format("{} \"{}\"", label.Path(), label.PlainText()); };
  // Another's box in the frame of the text, within its clip.
  const auto inFrameOf = [&](const Written& text, const Placement& other, const Rect& box) {
    const Transform toLocal = visible[text.order].toWorld.Inverse();
    return (toLocal * other.toWorld).Bounds(box).Intersection(toLocal.Bounds(other.clip));
  };
  const auto inWorld = [&](size_t order, const Rect& box) {
    return visible[order].toWorld.Bounds(box).Intersection(visible[order].clip);
  };
  // A box of a node within its clip, in its own frame.
  const auto quad = [&](size_t order, const Rect& box) {
    const Transform& toWorld = visible[order].toWorld;
    return Quad{toWorld, box.Intersection(toWorld.Inverse().Bounds(visible[order].clip))};
  };
  // Whether what is drawn first is hidden on purpose by what stands over it: a plate drawn between the two lies over
  // the first, as a bubble's over a dialog.
  const auto layered = [&](size_t lower, const Rect& lowerBox, size_t upper) {
    const Node& under = *visible[lower].node;
    for (size_t i = lower + 1; i <= upper; ++i) {
      const Node& node = *visible[i].node;
      if (node.IsWithin(under) || under.IsWithin(node)) continue;
      const Rect cover = CoverOf(visible[i]);
      if (!cover.IsEmpty() && Overlap(lowerBox, inWorld(i, cover), 1, kCoveredSliver)) return true;
    }
    return false;
  };
  // Whether a text and a label or an icon of another control lie one over the other, wherever on the screen they
  // stand, as a badge's count over a counter's: `first` is drawn first.
  const auto clash = [&](size_t first, const Quad& firstBox, size_t second, const Quad& secondBox, float sliver) {
    const Node &lower = *visible[first].node, &upper = *visible[second].node;
    if (lower.IsWithin(upper) || upper.IsWithin(lower) || Depth(firstBox, secondBox) <= sliver) return false;
    const Rect lowerBox = firstBox.toWorld.Bounds(firstBox.box), upperBox = secondBox.toWorld.Bounds(secondBox.box);
    return !OneControl(lower, lowerBox, upper, upperBox, visible) && !layered(first, lowerBox, second);
  };
  for (size_t a = 0; a < texts.size(); ++a) {
    const Written& text = texts[a];
    const float scale = visible[text.order].toWorld.Scale().y;
    const Quad ink{visible[text.order].toWorld, text.ink};
    for (size_t b = a + 1; b < texts.size(); ++b) {
      const Written& other = texts[b];
      if (other.group != text.group || other.label->PlainText() == text.label->PlainText()) continue;
      if (!ShareAPart(*text.label, *other.label)) {
        if (clash(text.order, ink, other.order, {visible[other.order].toWorld, other.ink}, kSliver))
          faults.push_back(fmt::format("{} lies under {}", quoted(*text.label), quoted(*other.label)));
        continue;
      }
      if (Overlap(text.ink, inFrameOf(text, visible[other.order], other.ink), scale))
        faults.push_back(fmt::format("{} runs into {}", quoted(*text.label), quoted(*other.label)));
    }
    for (size_t i = 0; i < visible.size(); ++i) {
      const Quad icon = quad(i, IconOf(visible[i]));
      // A picture that holds the whole text is its backing, as a card's or a bubble's.
      if (icon.box.IsEmpty() || GroupOf(*visible[i].node) != text.group || icon.Holds(ink, kSliver)) continue;
      const bool under = i < text.order;
      if (under ? clash(i, icon, text.order, ink, kCoveredSliver) : clash(text.order, ink, i, icon, kCoveredSliver))
        faults.push_back(fmt::format("{} lies {} the icon {}", quoted(*text.label), under ? "over" : "under",
                                     visible[i].node->Path()));
    }
    // What is drawn after it, over it, hides it.
    for (size_t i = text.order + 1; i < visible.size(); ++i) {
      const Node& node = *visible[i].node;
      if (GroupOf(node) != text.group || node.IsWithin(*text.label) || text.label->IsWithin(node)) continue;
      const Rect cover = CoverOf(visible[i]);
      const Rect hidden = inFrameOf(text, visible[i], cover);
      if (cover.IsEmpty() || !ShareAPart(*text.label, node) || !Overlap(text.ink, hidden, scale, kCoveredSliver))
        continue;
      const Node* part = node.Parent() ? node.Parent() : &node;
      if (HoldsText(*part, text.label->PlainText())) continue;
      faults.push_back(fmt::format("{} lies under {}", quoted(*text.label), node.Path()));
      break;
    }
    // The shape that it lies on holds it.
    for (const Node* holder = text.label->Parent(); holder && holder != text.group; holder = holder->Parent()) {
      if (!dynamic_cast<const engine::Shape*>(holder)) continue;
      const Transform toLocal = visible[text.order].toWorld.Inverse();
      const Rect backing = (toLocal * holder->LocalToWorld()).Bounds(holder->LocalRect()).Grown(kSliver / scale);
      if (!backing.Contains(text.ink.min) || !backing.Contains(text.ink.max))
        faults.push_back(fmt::format("{} runs over its backing {}", quoted(*text.label), holder->Path()));
      break;
    }
  }
}

void Driver::AllowError(std::string part) { allowed_.push_back(std::move(part)); }

bool Driver::HasLogged(std::string_view part) {
  std::lock_guard lock(errorMutex_);
  return std::ranges::any_of(errors_, [&](const std::string& error) { return Text::Contains(error, part); });
}

size_t Driver::CountLogged(std::string_view part) {
  std::lock_guard lock(errorMutex_);
  return std::ranges::count_if(errors_, [&](const std::string& error) { return Text::Contains(error, part); });
}

void Driver::CheckErrors() {
  std::lock_guard lock(errorMutex_);
  while (checkedErrors_ < errors_.size()) {
    const std::string& error = errors_[checkedErrors_++];
    const auto allows = [&](const std::string& part) { return part == "*" || Text::Contains(error, part); };
    if (std::ranges::none_of(allowed_, allows)) Fail("the game logged an error: " + error);
  }
}

}  // namespace playtest
