#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Button.h"

/// Purchase buttons, which spend the player's money, and what keeps a stray tap off them.
namespace kit {

/// How long a purchase button that came up under the finger takes no tap.
constexpr Seconds kPurchaseHold = 1.2s;
/// How far from a button's edge a tap still counts as under it: fingers are blunt, and aim where they last went.
constexpr float kStrayTapReach = 60;

/// Marks a button as one whose tap starts a purchase at the store. One that comes up under the spot of the tap before
/// it is held back a while, as a second tap meant for what stood there would land on it. A button whose tap buys only
/// in some of its states (a row that is free, shown for an ad or bought) gives `buysNow`, asked when it comes up.
void MarkPurchase(engine::Button& button, std::function<bool()> buysNow = {});
/// Its tap would start a purchase now.
bool IsPurchase(const engine::Button& button);
/// Holds back, for `kPurchaseHold`, the purchase buttons of `root` that lie within reach of `spot` (world
/// coordinates): they take no tap, and fade in meanwhile. Answers how many it held.
int HoldPurchasesUnder(Node& root, Vec2 spot);

}  // namespace kit
