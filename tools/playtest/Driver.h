#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "app/Boot.h"
#include "core/Prelude.h"
#include "engine/Engine.h"
#include "engine/Window.h"
#include "engine/draw/Picture.h"
#include "engine/scene/Scene.h"

namespace playtest {

/// Ends the script with this message.
[[noreturn]] void Fail(const std::string& message);

/// The device under test: its clock, its screen and the finger on it.
class Driver : public Owner {
 public:
  struct Options {
    Boot::Options boot;
    std::filesystem::path casesFile, shotsDir;
    Vec2 size = Screen::kDesignSize;
    std::string locale = "en_US";
    /// Opens the window at the launch and draws every frame into it in parts, as the real window does, holding each
    /// picture's frame against a whole redraw of it (`CheckDrawnInParts`).
    bool drawsInParts = false;
  };
  /// How long a step waits for something, in game time.
  static constexpr Seconds kPatience = 30s;

  explicit Driver(Options options);

  /// May be changed until the launch.
  Options& Setup();
  const Options& Settings() const { return options_; }
  /// Runs start-up as far as the launch screen's bar.
  void LaunchOnce();
  bool IsLaunched() const { return launched_; }
  /// After the launch: the window's new size, heard by the game between two frames.
  void Resize(Vec2 size);

  void Frame();
  /// Is told as each frame ends: once just ahead of the commit of its saves, and once after it.
  void WatchFrames(Action watcher) { watcher_ = std::move(watcher); }
  /// Adds the real time that each coming frame's `Engine::Step` takes, the game's own work, to `times`; null stops.
  void TimeSteps(std::vector<double>* times) { stepTimes_ = times; }
  /// A frame waits for the worker threads however slow the machine is, so that a run repeats from its seed. That
  /// cannot hold once a server may leave a request unanswered.
  void ExpectHangingRequests() { requestsMayHang_ = true; }
  void Wait(Seconds time);
  /// Runs frames until `condition` holds; false when `limit` has passed first.
  bool WaitUntil(const std::function<bool()>& condition, Seconds limit = kPatience);
  /// Waits until nothing but endless animations moves, for a few seconds at most.
  void Settle();

  /// What is on the screen now, in drawing order.
  static std::vector<Placement> Visible();
  /// The topmost visible node with that name, "Ancestor/name" or text; null when there is none.
  static Node* FindVisible(std::string_view name);
  /// The same among those that a finger can reach.
  static Node* FindTappable(std::string_view name);
  /// Whether a press on the middle of `node` arrives at it, or at the control it is part of.
  static bool CanReach(Node& node);

  // Positions are in the world.
  void Tap(Vec2 position);
  void Tap(Node& node) { Tap(node.WorldRect().Center()); }
  /// Presses at the first point, moves through the others and lets go.
  void Drag(const std::vector<Vec2>& points, int framesPerLeg);
  /// The two halves of a drag.
  void Press(const std::vector<Vec2>& points, int framesPerLeg);
  void Release();
  void Back();

  void Shot(const std::filesystem::path& file);
  /// Saves NAME.png among the shots, if any are wanted, in place of one taken in passing.
  void Picture(const std::string& name);
  void PrintTree() const;
  /// What the topmost panel shows, for a failure's message: its texts, and its buttons with their texts.
  static std::string DescribeTop();
  /// Fails unless every label on the screen would have capitals at least 9 pixels high on a 540 x 960 window, each is
  /// drawn at the size of its kind (`Label`) beside it, and none overlaps (`CheckOverlaps`).
  void CheckLabels() const;
  /// Adds a fault for each label whose letters run into another's of the same part of the screen, lie under or over
  /// another control's label or small picture wherever on the screen they stand, lie under an opaque shape of their
  /// part, or run over the shape that they lie on.
  static void CheckOverlaps(std::vector<std::string>& faults);
  /// Fails when what the window holds, drawn in parts frame after frame, differs from a whole redraw of the same frame
  /// by more than the painter's pictures may, outside the layers that move as one (which are shown at whole pixels).
  /// Nothing to hold it against until a frame has been drawn in parts.
  void CheckDrawnInParts();
  /// Keeps the screen as it is now under `name`.
  void Remember(const std::string& name);
  /// Whether the screens kept under those names differ visibly, over more than a twentieth of them.
  bool Differ(const std::string& first, const std::string& second);

  /// The parameters, as JSON text, of each analytics event of that name since the launch.
  const std::vector<std::string>& Events(const std::string& name) { return events_[name]; }
  void AllowError(std::string part);
  bool HasLogged(std::string_view part);
  /// How many logged errors hold `part`.
  size_t CountLogged(std::string_view part);
  /// Fails for a logged error that is not allowed.
  void CheckErrors();

 private:
  engine::Window& OpenWindow();
  /// Whether each frame is drawn into the window as it is stepped.
  bool DrawsFrames() const { return options_.drawsInParts && windowOpen_ && !sizeFixed_; }
  /// It is no panel, but a screen all the same.
  void ShootLaunchScreen();
  void ShootSettledPanels();
  /// Saves NAME.png among the shots: in place of any there when `replace`, and else only where none is yet. Several
  /// runs may share the folder, so a picture appears there whole or not at all.
  void AddToShots(const std::string& name, bool replace);

  Options options_;
  bool windowOpen_ = false, sizeFixed_ = false;
  bool launched_ = false, workersBusy_ = false, requestsMayHang_ = false;
  Action watcher_;
  std::vector<double>* stepTimes_ = nullptr;
  std::map<std::string, std::vector<std::string>> events_;
  std::map<std::string, double> openSince_;
  std::set<std::string> shot_;
  std::map<std::string, engine::Pixels> remembered_;

  std::mutex errorMutex_;
  std::vector<std::string> errors_, allowed_;
  size_t checkedErrors_ = 0;
};

}  // namespace playtest
