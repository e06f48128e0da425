/*
 * Draws clouds over the screen, changes what lies behind them and parts them again. Play hands a
 * request to the panel that is already open, or opens one. PlayAni keeps the request in
 * `pending_`, and ChangeScreen takes it out once the clouds have closed, so a request is carried
 * out at most once. A newer request or an early close goes through ChangeScreen too, so a change
 * still waiting is not lost.
 */
#include "ui/loading/CloudTransitionPop.h"

#include "level/screen/MainPlayGround.h"
#include "puzzle/play/GameManager.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(CloudTransitionPop, PanelLayer::Pop, PanelEffect::None, /*PauseCoverPanel=*/false);
PANEL_BACK_KEY(CloudTransitionPop, Refused, "it is already on its way to the next screen");

namespace {

constexpr int kPuffRows = 7;
constexpr float kPuffSize = 860, kPuffTravel = 1000;
constexpr Seconds kCloseTime = 0.36s, kPartTime = 0.42s, kMistTime = 0.16s, kStagger = 0.02s;
constexpr Color kMist = Color::Hex(0xe3eefb);

/// Where a puff waits: beyond the edge of its own side.
Vec2 OffStage(const Node& puff) { return {puff.AnchorMin().x < 0.5f ? -kPuffTravel : kPuffTravel, 0}; }

// Mixes the order of the puffs: indices 0 to 4 wait 0, 3, 1, 4 and 2 steps, so the longest wait is
// 4 * 0.02s = 0.08s.
Seconds StaggerOf(const Node& puff) { return kStagger * (puff.SiblingIndex() * 3 % 5); }

}  // namespace

void UICloud::Build() {
  Stretch();
  Node& mist = kit::Backing(*this, {.fill = kMist}).SetAlpha(0);
  Node& puffs = Add("puffs").Stretch();
  for (int i = 0; i < 2 * kPuffRows; ++i) {
    const float side = i % 2 == 0 ? -1 : 1, reach = i % 3 == 0 ? 0.2f : 0.29f;
    Node& puff = kit::Icon(puffs, "puff", "Launch/cloud", kPuffSize).SetScale({side, 1});
    // The 14 puffs run from the top, 1 at i = 0, to the bottom, 0 at i = 13, changing sides each
    // time: i = 0 stands at 0.3 across, i = 1 at 0.79. The anchor must be set before OffStage,
    // which reads the side from it.
    puff.SetAnchor({0.5f + side * reach, 1 - i / (2.0f * kPuffRows - 1)});
    puff.SetOffset(OffStage(puff));
  }
  AddClip(*this, "close", [&](Tween clip) {
    for (Node* puff : puffs.Children()) {
      clip.Insert(StaggerOf(*puff), Tween::Shift(*puff, {}, kCloseTime).From(OffStage(*puff)).SetEase(Ease::OutCubic));
    }
    // The mist starts at 0.2s and is full at 0.36s, while the last puffs are still arriving.
    clip.Insert(kCloseTime - kMistTime, Tween::Fade(mist, 1, kMistTime).From(0));
  });
  AddClip(*this, "part", [&](Tween clip) {
    clip.Append(Tween::Fade(mist, 0, kMistTime).From(1));
    for (Node* puff : puffs.Children()) {
      clip.Insert(StaggerOf(*puff), Tween::Shift(*puff, OffStage(*puff), kPartTime).From(0).SetEase(Ease::InQuad));
    }
  });
}

void UICloud::PlayShowAni(Action onClosed) { PlayClip(*this, "close", std::move(onClosed)); }

void UICloud::PlayHideAni(Action onParted) { PlayClip(*this, "part", std::move(onParted)); }

void UICloud::PrepareToHide() { Get<Animator>()->PoseAtStart("part"); }

void CloudTransitionPop::Play(CloudUIArgs args) {
  auto* showing = UI().GetPanel<CloudTransitionPop>();
  // A panel that is already closing is not reused, as its OnClose would cut the new run short.
  if (showing && !showing->IsClosing()) return showing->PlayAni(std::move(args));
  UI().ShowPanel<CloudTransitionPop>(std::move(args));
}

void CloudTransitionPop::Build() {
  SetHitTarget(true);
  clouds_ = &Add<UICloud>("clouds");
}

void CloudTransitionPop::OnOpen(const PanelData& data) {
  const auto* args = data.If<CloudUIArgs>();
  args ? PlayAni(*args) : Close();
}

void CloudTransitionPop::OnClose(const PanelData&) {
  run_.Renew();
  clouds_->Get<Animator>()->StopAll();
  ChangeScreen();  // Closed early by a pop-up over it: the player must still get to the next screen.
}

void CloudTransitionPop::PlayAni(CloudUIArgs args) {
  // A request still waiting is carried out now, before the new one overwrites it.
  ChangeScreen();
  run_.Renew();
  pending_ = std::move(args);
  clouds_->PlayShowAni([this] {
    // The delay is read before ChangeScreen empties `pending_`; in the other order this would read
    // an empty optional.
    Timer::After(&run_, pending_->delayTime, [this] { clouds_->PlayHideAni([this] { Close(); }); });
    ChangeScreen();
  });
}

void CloudTransitionPop::ChangeScreen() {
  // Emptied before the callback runs, so a call that comes back here finds nothing to do twice.
  const auto args = std::exchange(pending_, std::nullopt);
  if (!args) return;
  if (args->OnShowComplete) Guarded("cloud transition", args->OnShowComplete);
  // A request without a panel has still had its callback run.
  if (!args->nextPanel || !PanelType::Find(*args->nextPanel)) return;
  if (*args->nextPanel == typeid(MainPlayGround)) {
    GameManager::Instance().OnGameStart(GamePlayType::Normal);
  } else {
    UI().ShowPanel(*args->nextPanel);
  }
}
