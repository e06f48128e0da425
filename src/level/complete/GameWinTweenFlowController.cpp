/*
 * Plays the entrance as one sequence of "show" clips and decides when the next button may appear.
 * OnEnable hides every group, PlayTween brings them in, and ShowNext ends the visit's entrance,
 * called by the flow or by a part's Enter hook.
 */
#include "level/complete/GameWinTweenFlowController.h"

#include "engine/anim/Animator.h"

namespace {

// Each counts from the step before.
constexpr Seconds kDelayShowLevel = 0s, kDelayShowCompleted = 0.06s, kDelayShowLight = 0.12s;
constexpr Seconds kDelayShowProgress = 0.12s, kDelayShowBeside = 0.1s, kDelayShowNext = 0.3s;

bool IsBeside(const GameWinTweenFlowController::Part& part) { return part.hooks->Place == WinPlace::BesideCrowns; }

}  // namespace

std::vector<Node*> GameWinTweenFlowController::Stage() const {
  // Parts above the crowns are missing here because they are children of progress and fade with
  // it.
  std::vector<Node*> stage{groups_.level, groups_.completed, groups_.light, groups_.progress};
  for (const Part& part : groups_.parts)
    if (IsBeside(part)) stage.push_back(part.view);
  return stage;
}

void GameWinTweenFlowController::OnEnable() {
  std::vector<Node*> groups = Stage();
  groups.push_back(groups_.next);
  for (Node* group : groups) {
    // A clip left running could raise the alpha again after it is set to 0.
    group->GetOrAdd<Animator>().StopAll();
    group->SetAlpha(0);
  }
  groups_.next->SetBlocksInput(false);
  nextShown_ = false;
}

void GameWinTweenFlowController::PlayTween(const WinVisit& visit) {
  const Tween flow = Tween::Sequence(WhileEnabled());
  const auto show = [&](Seconds delay, Node* group) {
    flow.AppendInterval(delay).AppendCallback([group] { PlayClip(*group, "show"); });
  };
  const auto enter = [this, visit](const Part& part) {
    if (part.hooks->Enter) part.hooks->Enter(*part.view, visit, [this] { ShowNext(); });
  };
  show(kDelayShowLevel, groups_.level);
  show(kDelayShowCompleted, groups_.completed);
  show(kDelayShowLight, groups_.light);
  show(kDelayShowProgress, groups_.progress);
  flow.AppendCallback([this, enter] {
    for (const Part& part : groups_.parts)
      if (!IsBeside(part)) enter(part);
  });
  if (visit.levelGroup) return;
  // The last part that comes sets the wait. With none, next starts 0.3 s after progress, which
  // itself starts at 0.06 + 0.12 + 0.12 = 0.3 s, so at 0.6 s.
  std::optional<Seconds> nextWaits;
  for (const Part& part : groups_.parts) {
    if (!IsBeside(part) || (part.hooks->Comes && !part.hooks->Comes())) continue;
    flow.AppendInterval(kDelayShowBeside).AppendCallback([part, enter] {
      PlayClip(*part.view, "show", [part, enter] { enter(part); });
    });
    nextWaits = part.hooks->NextWaits;
  }
  flow.AppendInterval(nextWaits.value_or(kDelayShowNext)).AppendCallback([this] { ShowNext(); });
}

void GameWinTweenFlowController::ClearStage() {
  for (Node* group : Stage()) Tween::Sequence(WhileEnabled()).Append(Tween::Fade(*group, 0, 0.3s));
}

void GameWinTweenFlowController::ShowNext() {
  // Several callers may ask; the first one wins until OnEnable resets the flag.
  if (std::exchange(nextShown_, true)) return;
  PlayClip(*groups_.next, "show", [this] { groups_.next->SetBlocksInput(true); });
}
