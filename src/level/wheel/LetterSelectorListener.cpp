/*
 * Picks the disc's measurements for a letter count and gates touches on their way to the selector.
 * Init has to come before a press can choose anything, because the selector starts with no slots.
 * The selector calls back through the private overrides, which log each decision and raise the
 * matching signal.
 */
#include "level/wheel/LetterSelectorListener.h"

#include "core/Logging.h"

namespace {

constexpr LetterSelectorArgs Entry(int letterCount, float letterRadius, float safeAreaRadius) {
  return {.LetterCount = letterCount,
          .LetterRadius = letterRadius,
          .DiscRadius = 225,
          .DiscExtRadius = 255,
          .SafeAreaRadius = safeAreaRadius};
}

/// The dead zone ends a little short of the letters, so a finger that crosses the middle or wavers there picks nothing.
constexpr LetterSelectorArgs kDefaultArgs[] = {Entry(3, 66, 78), Entry(4, 60, 88), Entry(5, 52, 100), Entry(6, 48, 106),
                                               Entry(7, 44, 112)};

}  // namespace

void LetterSelectorListener::Init(int letterCount, Vec2 center,
                                  const std::function<void(LetterSelectorArgs&)>& modifier) {
  // Counts 3 to 7 have an entry; others fall back on the struct's defaults, such as a DiscRadius
  // of 240 instead of 225.
  const auto entry = std::ranges::find(kDefaultArgs, letterCount, &LetterSelectorArgs::LetterCount);
  LetterSelectorArgs args = entry != std::end(kDefaultArgs) ? *entry : LetterSelectorArgs{.LetterCount = letterCount};
  args.DiscCenter = center;
  // Runs after the other values are set, so it can override any of them, the centre included.
  if (modifier) modifier(args);
  selector_.Init(args);
  selectorEnable_ = false;
  Logging::Debug("selector init success letterCount={0}", letterCount);
}

void LetterSelectorListener::OnPress(Vec2 point) {
  // The answer holds for the whole gesture, so a change of permission midway neither starts nor
  // cuts off a trace.
  selectorEnable_ = !IsSelectorEnable || IsSelectorEnable();
  if (selectorEnable_) selector_.OnTouchDown(point);
}

void LetterSelectorListener::OnDrag(Vec2 point) {
  if (selectorEnable_) selector_.OnTouchMove(point);
}

void LetterSelectorListener::OnRelease() {
  if (selectorEnable_) selector_.OnTouchUp();
}

void LetterSelectorListener::OnSelectedLetter(int slot) {
  Logging::Debug("LetterSelector OnSelectedLetter {0}", slot);
  OnLetterSelected(slot);
}

void LetterSelectorListener::OnUnSelectedLetter(int slot) {
  Logging::Debug("LetterSelector OnUnSelectedLetter {0}", slot);
  OnLetterUnSelected(slot);
}

void LetterSelectorListener::OnSelectedEnd() {
  Logging::Debug("LetterSelector OnSelectedEnd");
  OnLetterSelectedEnd();
}
