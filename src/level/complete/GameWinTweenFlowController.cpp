#include "level/complete/GameWinTweenFlowController.h"

#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/coinbank/PiggyBankBtn.h"
#include "activities/footprints/GameWinFootPrintProgress.h"
#include "engine/anim/Animator.h"

namespace {

// Each counts from the step before.
constexpr Seconds kDelayShowLevel = 0s, kDelayShowCompleted = 0.06s, kDelayShowLight = 0.12s;
constexpr Seconds kDelayShowProgress = 0.12s, kDelayShowPiggy = 0.1s, kDelayShowNext = 0.3s;
// Next waits for the piggy's count, counted from the piggy's entrance.
constexpr Seconds kDelayShowNextAfterPiggy = 1.9s;

}  // namespace

void GameWinTweenFlowController::OnEnable() {
  for (Node* group : {groups_.level, groups_.completed, groups_.light, groups_.progress, groups_.piggy, groups_.next}) {
    group->GetOrAdd<Animator>().StopAll();
    group->SetAlpha(0);
  }
  groups_.next->SetBlocksInput(false);
  nextShown_ = false;
}

void GameWinTweenFlowController::PlayTween(bool isLevelGroup) {
  const Tween flow = Tween::Sequence(WhileEnabled());
  const auto show = [&](Seconds delay, Node* group) {
    flow.AppendInterval(delay).AppendCallback([group] { PlayClip(*group, "show"); });
  };
  show(kDelayShowLevel, groups_.level);
  show(kDelayShowCompleted, groups_.completed);
  show(kDelayShowLight, groups_.light);
  show(kDelayShowProgress, groups_.progress);
  flow.AppendCallback([this, isLevelGroup] { groups_.footPrintProgress->DoProgressTween(isLevelGroup); });
  if (isLevelGroup) return;
  ActivityCoinBank* bank = ActivityManager::Instance().CoinBank();
  if (!bank || !bank->NeedShowCoinBank()) {
    flow.AppendInterval(kDelayShowNext).AppendCallback([this] { ShowNext(); });
    return;
  }
  flow.AppendInterval(kDelayShowPiggy).AppendCallback([this] {
    PlayClip(*groups_.piggy, "show", [this] {
      groups_.coinBank->OnShowPiggyBank([this] {
        if (!groups_.coinBank->CanShowGuide()) return;
        groups_.coinBank->SetBtnClickState(true);
        groups_.coinBank->ShowGuide();
      });
    });
  });
  flow.AppendInterval(kDelayShowNextAfterPiggy).AppendCallback([this] { ShowNext(); });
}

void GameWinTweenFlowController::ClearStage() {
  for (Node* group : {groups_.level, groups_.completed, groups_.light, groups_.progress, groups_.piggy}) {
    Tween::Sequence(WhileEnabled()).Append(Tween::Fade(*group, 0, 0.3s));
  }
}

void GameWinTweenFlowController::ShowNext() {
  if (std::exchange(nextShown_, true)) return;
  PlayClip(*groups_.next, "show", [this] { groups_.next->SetBlocksInput(true); });
}
