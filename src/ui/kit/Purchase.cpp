/*
 * Tags buttons with a component and disables the tagged ones near a point for a short time. The
 * condition lives on the button itself and is asked anew at each check, so a row that changes
 * state needs no second marking.
 */
#include "ui/kit/Purchase.h"

#include <algorithm>

#include "engine/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Button.h"

namespace kit {
namespace {

/// Carried by a purchase button.
class PurchaseMark : public Component {
 public:
  std::function<bool()> buysNow;
};

}  // namespace

// Marking a button again replaces its condition; an empty one makes it a purchase in every state.
void MarkPurchase(engine::Button& button, std::function<bool()> buysNow) {
  auto* mark = button.Get<PurchaseMark>();
  if (!mark) mark = &button.AddComponent<PurchaseMark>();
  mark->buysNow = std::move(buysNow);
}

bool IsPurchase(const engine::Button& button) {
  const auto* mark = const_cast<engine::Button&>(button).Get<PurchaseMark>();
  return mark && (!mark->buysNow || mark->buysNow());
}

int HoldPurchasesUnder(Node& root, Vec2 spot) {
  std::vector<engine::Button*> held;
  root.ForEach([&](Node& node) {
    auto* button = dynamic_cast<engine::Button*>(&node);
    // A button that is already off is skipped, or the timer below would switch it on.
    if (!button || !button->IsInteractable() || !IsPurchase(*button)) return;
    const Rect box = button->LocalRect();
    const Vec2 at = button->ToLocal(spot);
    // The nearest point of the box, which is the spot itself when that lies inside. A spot 50
    // beyond a corner both ways is about 71 off, so it is out of reach.
    const Vec2 near{std::clamp(at.x, box.min.x, box.max.x), std::clamp(at.y, box.min.y, box.max.y)};
    if ((at - near).Length() <= kStrayTapReach) held.push_back(button);
  });
  for (engine::Button* button : held) {
    button->SetInteractable(false);
    Tween::Fade(button->Face(), 1, kPurchaseHold).From(0.35f);
    // Owned by the button, not by the visit: a panel kept for its next opening must not keep it held.
    Timer::After(button, kPurchaseHold, [button] { button->SetInteractable(true); });
  }
  return static_cast<int>(held.size());
}

}  // namespace kit
