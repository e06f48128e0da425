#include "playtest/Driver.h"

#include <unistd.h>

#include "app/GameEntry.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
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
constexpr Seconds kSettleLimit = 4s;
/// A panel is photographed when it stands still after the first time, or moving after the second.
constexpr double kShotAfter = 0.3, kShotAtLatest = 1.2;

/// What the game ordinarily says when it cannot reach a server.
constexpr auto kOfflineComplaints =
    std::to_array<std::string_view>({"offline", "dictionary: ", "RequestConnection = requestError"});
/// A server that is down is as good as none.
constexpr std::string_view kServerDown = "Couldn't connect to server";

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
  Boot::Start();
  if (!WaitUntil([] { return Word::GameEntry::Instance().IsRunning(); })) Fail("start-up does not end");
}

void Driver::Frame() {
  Clock::Advance(kFrameStep);
  const auto wait = requestsMayHang_ || !options_.boot.serverUrl.empty() ? kHangingWorkerWait : kWorkerWait;
  workersBusy_ = !BackgroundWork::WaitUntilIdle(workersBusy_ ? kBusyWorkerWait : wait);
  if (!Engine::IsPaused()) {
    if (watcher_) Timer::EndOfFrame(this, watcher_);
    const auto start = std::chrono::steady_clock::now();
    Engine::Step(kFrameStep);
    if (stepTimes_)
      stepTimes_->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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

void Driver::Shot(const std::filesystem::path& file) {
  Window& window = Window::Open({.title = "playtest", .size = options_.size, .offscreen = true});
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  if (!window.SavePicture(file)) Fail("cannot write " + file.string());
}

void Driver::Remember(const std::string& name) {
  engine::Pixels pixels = Window::Open({.title = "playtest", .size = options_.size, .offscreen = true}).Capture();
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
  shot_.insert(name);
  if (!options_.shotsDir.empty()) AddToShots(name, /*replace=*/true);
}

void Driver::AddToShots(const std::string& name, bool replace) {
  const auto file = options_.shotsDir / (name + ".png");
  const auto isWanted = [&] { return replace || !std::filesystem::exists(file); };
  if (!isWanted()) return;
  const auto draft = options_.shotsDir / fmt::format(".draft-{}", getpid());
  Shot(draft);
  if (isWanted()) std::filesystem::rename(draft, file);
  std::filesystem::remove(draft);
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
  if (!faults.empty()) Fail("labels too small or broken at 540x960:\n  " + Text::Join(faults, "\n  "));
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
