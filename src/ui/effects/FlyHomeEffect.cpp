/*
 * Runs one flight from a delayed start to the landing: OnPlay waits, Launch builds the token and
 * its tween sequence, and the end of that sequence calls Finish, which leads back to OnFinish for
 * the clearing up. A forced finish takes the same way out at any moment, so OnFinish has to cope
 * with a timer still waiting, a flight half done or no token yet.
 */
#include "ui/effects/FlyHomeEffect.h"

#include "resources/sound/SoundManager.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/panel/HomeRoute.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr Seconds kCreateDelay = 0.2s, kHoverTime = 0.1s, kPathTime = 0.55s;
/// The home screen mostly opens under clouds, which must part first.
constexpr Seconds kCreateDelayUnderClouds = 0.7s;
constexpr float kLandingScale = 0.55f;
constexpr Vec2 kStart{0, 100};
/// How far to the side the path swings out.
constexpr float kSwing = 140;
/// Where the "+N" stands beside a score's icon.
constexpr Vec2 kScoreText{72, -24};

}  // namespace

Node* FlyHomeEffect::Entry(std::string_view name) { return HomeRoute::FindEntry(name); }

void FlyHomeEffect::AddEntryArrival(Tween flight, Node& token, Node& target) {
  flight
      .AppendCallback([this, &token] {
        SoundManager::PlaySound(SOUND_NAME::AirShipCoinPrepare);
        kit::Sparkle(*this, token.WorldPosition(), 10, 160);
      })
      .Append(kit::PopOut(token))
      .Join(Tween::Punch(target, 0.15f, 0.3s));
}

void FlyHomeEffect::BuildScoreToken(Node& token, std::string_view icon, int count) {
  kit::Icon(token, "icon", icon, kTokenSize * 0.8f);
  kit::Text(token, "score", fmt::format("+{0}", count), kit::Headline(56)).At(kScoreText.x, kScoreText.y);
  SoundManager::PlaySound(SOUND_NAME::CommonFlyProgress);
}

void FlyHomeEffect::OnPlay() {
  const Seconds delay = UI().IsPanelShow<CloudTransitionPop>() ? kCreateDelayUnderClouds : kCreateDelay;
  createPathTimer_ = Timer::After(this, delay, [this] { Launch(); });
}

void FlyHomeEffect::Launch() {
  Node* target = Target();
  if (!target) {
    HomeEffectManager::Log("effectId={0} has nowhere to fly", EffectId());
    // Returning without Finish would leave the effect among the playing ones, and its group would
    // not end.
    return Finish(/*forceFinish=*/false);
  }
  Node& token = Add("token").SetPosition(kStart);
  cloneObj_ = &token;
  kit::Icon(token, "glow", "Kit/glow", kTokenSize * 2).SetColor(kit::Gold.top);
  BuildToken(token);

  const Vec2 from = token.WorldPosition(), to = target->WorldPosition();
  // The path first swings away from the target. From (0, 100) to (-300, 500) the bend is (140,
  // 300): 140 to the right, at half the height.
  const Vec2 bend{from.x + (to.x < from.x ? kSwing : -kSwing), (from.y + to.y) / 2};
  pathTween_ = Tween::Sequence(this)
                   .Append(kit::PopIn(token))
                   .AppendInterval(kHoverTime)
                   .Append(Tween::Path(token, {bend, to}, kPathTime).SetEase(Ease::InOutSine))
                   .Join(Tween::Scale(token, kLandingScale, kPathTime).SetEase(Ease::InQuad));
  // The arrival joins the same sequence, so Finish waits for it too.
  AddArrival(pathTween_, token, *target);
  pathTween_.OnComplete([this] { Finish(/*forceFinish=*/false); });
}

void FlyHomeEffect::OnFinish(bool) {
  createPathTimer_.Cancel();
  // Killed before the token is destroyed, since callbacks in the sequence may hold the token by
  // reference.
  pathTween_.Kill();
  if (cloneObj_) cloneObj_->Destroy();
  ShowCurrentValue();
}
