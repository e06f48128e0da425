/*
 * Moves a progress bar by time, as the real progress is unknown. Update creeps while the game is
 * not ready, then works out what is missing, fills it and completes; nothing moves before
 * StartLoading has set a callback.
 */
#include "ui/loading/LoadingPanel.h"

#include "engine/Engine.h"

namespace {

constexpr float kCreepPerSecond = 0.1f, kCreepSeconds = 9.5f, kFinishSeconds = 1;

}  // namespace

void LoadingPanel::Build() { bar_ = &Add<kit::Bar>("progress", Vec2{520, 48}); }

void LoadingPanel::StartLoading(Action onProgressComplete, std::function<bool()> getGameInited) {
  onProgressComplete_ = std::move(onProgressComplete);
  getGameInited_ = std::move(getGameInited);
}

void LoadingPanel::Update() {
  if (!onProgressComplete_) return;
  if (getGameInited_ && !getGameInited_()) {
    // At 0.1 a second for 9.5 seconds, the bar halts near 0.95.
    if (timer_ <= kCreepSeconds) Fill(kCreepPerSecond);
  } else if (!completeDeltaValue_) {
    timer_ = 0;
    // The missing part serves as the speed: from 0.4, a rate of 0.6 a second fills the bar in one
    // second.
    completeDeltaValue_ = 1 - curValue_;
  } else if (timer_ > kFinishSeconds) {
    OnLoadComplete();
  } else {
    Fill(*completeDeltaValue_);
  }
}

void LoadingPanel::Fill(float perSecond) {
  timer_ += Time::Delta();
  curValue_ += perSecond * Time::Delta();
  SetValue(curValue_);
}

void LoadingPanel::SetValue(float value) {
  bar_->SetValue(value);
  bar_->GetLabel().SetText(value > 1 ? "LOADING  100%" : fmt::format("LOADING {}%", static_cast<int>(value * 100)));
}

void LoadingPanel::OnLoadComplete() {
  bar_->GetLabel().SetText("LOADING 100%");
  Destroy();
  // Taken out before it runs, so that it cannot run twice.
  std::exchange(onProgressComplete_, {})();
}
