#pragma once

#include <memory>

#include "core/Prelude.h"

struct Hint;
class UIPanel;
namespace engine {
class Node;
}  // namespace engine
namespace kit {
class Postcard;
}  // namespace kit

/// Where a feature's part of the level-complete panel stands. The parts of one place stand in a column, in the tables'
/// order, each as high as its node's size: those above the crowns rise from the postcards' bar, those beside them
/// go down from the crowns' line. A part with no height would stand over the next, which is a logged error.
enum class WinPlace {
  /// Just above the crowns, in the group that slides in with them; it enters as soon as they are in.
  AboveCrowns,
  /// Beside the crowns; it pops in after them, before next, and is left out at the end of a level group.
  BesideCrowns,
};

/// One visit of the level-complete panel, as its parts see it.
struct WinVisit {
  /// The level finished its group, or the whole journey: the entrance stops under the crowns, whose part leads on.
  bool levelGroup = false;
  /// Owns what a part starts for the visit.
  const Owner* whileOpen = nullptr;
};

/// A feature's part of the level-complete panel, which the panel builds once and leads through each visit.
struct WinPanelPart {
  WinPlace Place = WinPlace::AboveCrowns;
  /// Adds the part to the node of its place, where the panel then puts it.
  std::function<engine::Node&(engine::Node& place)> Init;
  /// At each opening, before the entrance; a part beside the crowns shows or hides itself here.
  std::function<void(engine::Node& part, const WinVisit& visit)> Open;
  /// Beside the crowns: whether the part enters at this visit. Next then waits `NextWaits` from its entrance, and
  /// otherwise comes at once.
  std::function<bool()> Comes;
  Seconds NextWaits{};
  /// Its turn in the entrance, beside the crowns once its group has popped in. `showNext` lets next in, once a visit,
  /// for a part that leads on by itself.
  std::function<void(engine::Node& part, const WinVisit& visit, const Action& showNext)> Enter;
  /// Next has been tapped.
  std::function<void(engine::Node& part)> Leave;
};

/// A feature's own display of some of the rewards that come out of a gift box, made for each visit of the box.
class GiftRewardShow {
 public:
  virtual ~GiftRewardShow() = default;

  /// The display, which the box moves, fades and hides.
  virtual engine::Node& View() = 0;
  /// Shows `hint` when it is the feature's, and says how many coins it has turned into, which fly from the display
  /// (0 for none); nothing for another reward. `later`: how many of the same item the box shows after it.
  virtual std::optional<int> Show(const Hint& hint, int later) = 0;
  /// The display's own motion once it is out; calls back at its end.
  virtual void PlayShow(Action onEnd) { onEnd(); }
  /// Collecting the reward leads on to a screen of the feature's, so the box offers no way round it.
  virtual bool LeadsOn(const Hint&) const { return false; }
  /// Collects a reward that leads on; `done` closes the box.
  virtual void Collect(UIPanel&, Action done) { done(); }
  /// The size of the reward on show, against the others'.
  virtual float Scale() const { return 1; }
  /// The box has closed.
  virtual void Closed() {}
};

/// What a feature adds to the screens of a won level: the level-complete panel, and the gift box that opens there at
/// the end of a level group (and elsewhere too).
struct WinScreenHooks {
  std::optional<WinPanelPart> Part;
  /// Dresses the panel's postcard as the card that the player is on the way to or, at the end of a level group, has
  /// just finished; false when the feature has none to show.
  std::function<bool(kit::Postcard& card, bool levelGroup)> DressPostcard;
  /// Adds the display of the feature's rewards to the gift box's `displays`.
  std::function<std::unique_ptr<GiftRewardShow>(engine::Node& displays)> GiftRewards;
};
