/*
 * Small pieces for reward flights and celebrations, most of them moved by tweens or particles. A
 * tween writes straight to its node, so stopping or restarting one has to put the node's scale or
 * visibility right again. The two flights at the end differ in ownership: the letter tile is one
 * node used for flight after flight, while a star is made for its flight and destroyed on arrival.
 */
#include "ui/fly/FlyWidgets.h"

#include "core/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(UIFlyCoinAniNode, fmt::format("UIPrefab/Elements/CoinBank/{}", UIFlyCoinAniNode::UIName));
static const bool kCoinsPooled =
    Word::ObjectPool::Standing<UIFlyCoinAniNode>("UIPrefab/Elements/CoinBank/RollCoinItem", 32);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 ribbon{0, 20}; } kPlaces;

/// Half a turn, over and over.
Animator::Builder Spin(Node& face, Seconds halfTurn) {
  // The width follows the size of the cosine: 1 at 0 degrees, 0.5 at 60, and held at 0.15 around
  // 90, where the face would vanish. At 180 degrees it is 1 again, so the endless loop shows no
  // seam.
  return [&face, halfTurn](Tween clip) {
    static constexpr float kEdgeWidth = 0.15f;
    const auto turn = [&face](float angle) { face.SetScale({std::max(std::abs(std::cos(angle)), kEdgeWidth), 1}); };
    clip.Append(Tween::Number(&face, 0, kPi, halfTurn, turn).SetEase(Ease::Linear)).SetLoops(-1);
  };
}

}  // namespace

RollDiamond::RollDiamond(std::string_view picture) : face_(&kit::Icon(*this, "face", picture, 62)) {
  AddClip(*this, "roll_coin", Spin(*face_, 0.28s));
  AddClip(*this, "roll_diamond", Spin(*face_, 0.45s));
}

void RollDiamond::SetAnimatorTrigger(std::string_view name) {
  if (IsActiveInHierarchy()) PlayClip(*this, name);
}

// The spin can stop at any width, so the face is set back to full for the next time it is shown.
void RollDiamond::OnDisable() {
  GetOrAdd<Animator>().StopAll();
  face_->SetScale(1);
}

void UIFlyCoinAniNode::Unspawn() { Word::ObjectPool::Set(this); }

void CoinsNumAdd::Build() {
  part_ = &kit::Twinkle(*this, {90, 40});
  number_ = &kit::Text(*this, "number", "", kit::Headline(38));
}

void CoinsNumAdd::SetTextCoinNumber(int number) { number_->SetText(fmt::format("+{}", number)); }

void CoinsNumAdd::SetPartActive(bool show) {
  part_->SetActive(show);
  if (show) part_->Burst(4);
}

void CoinFlyParticle::Build() {
  light_ = &kit::Icon(*this, "light", "Kit/glow", 200).SetColor(kit::Gold.top).SetAdditive(true).SetActive(false);
  sparks_ = &Add<Particles>("sparks", ParticleStyle{.picture = "Kit/sparkle",
                                                    .colors = {kWhite, kit::Gold.top},
                                                    .life = {0.3f, 0.6f},
                                                    .speedKept = 0.05f,
                                                    .endScale = 0.3f});
}

void CoinFlyParticle::PlayLight() {
  // Without this, an earlier flash that is still running would end first and switch the light off
  // in the middle of the new one.
  flash_.Kill();
  light_->SetActive(true);
  flash_ = Tween::Fade(*light_, 0, 0.7s).From(1).OnComplete([this] { light_->SetActive(false); });
}

void EffectColorful::Build() {
  ribbon_ =
      &Add<Particles>("ribbon", ParticleStyle{.colors = {kit::Gold.top, kit::Coral.top, kit::Blue.top, kit::Green.top},
                                              .rate = 9,
                                              .life = {3.5f, 5.5f},
                                              .speed = {120, 240},
                                              .size = {14, 24},
                                              .direction = {250, 290},
                                              .spin = {-240, 240}});
  ribbon_->SetAnchors(Align::TopLeft, Align::TopRight).SetPosition(kPlaces.ribbon).SetActive(false);
  lights_ = &kit::Twinkle(*this, {}).Stretch().SetActive(false);
}

// From 90 to 270 degrees gives a start of 0.25 and a ratio of 0.5, so SetPercent(0.5) fills to
// 0.25 + 0.5 * 0.5 = 0.5. The image keeps its old fill until the next SetPercent.
void CircleProgress::InitFillRange(int fromDegrees, int toDegrees) {
  startAmount_ = static_cast<float>(fromDegrees) / 360;
  ratio_ = static_cast<float>(toDegrees - fromDegrees) / 360;
}

void CircleProgress::SetPercent(float percent) {
  auto* image = GetNode().Get<Image>();
  if (!image) return;
  percent_ = percent;
  image->SetFill(startAmount_ + ratio_ * percent, FillMethod::Radial);
}

void RewardFlyManager::Build() {
  letterBox_ = &kit::Plate(*this, "letterBox", kit::Paper(14), {80, 80}).SetActive(false);
}

void RewardFlyManager::LetterBoxFly(OwnerRef owner, Vec2 start, Vec2 end, float scale, Seconds time, Action onEnd) {
  const Node& frame = *Parent();
  // Worked out in the parent's own space, so the node must have a parent. A start at (200, -300)
  // and an end at (-100, 600) bend at (-50, -200).
  const Vec2 bend = frame.ToWorld({frame.ToLocal(end).x / 2, frame.ToLocal(start).y * 2 / 3});
  letterBox_->SetActive(true).SetScale(1).SetWorldPosition(start);
  Tween::Sequence(this)
      .Append(Tween::Path(*letterBox_, {bend, bend, end}, time))
      .Join(Tween::Scale(*letterBox_, scale, time))
      .OnComplete([this, owner, onEnd] {
        // Hidden before onEnd, which may start the next flight with this same tile.
        letterBox_->SetActive(false);
        if (onEnd && owner.IsAlive()) onEnd();
      });
}

void RewardFlyManager::RewardHintFly(OwnerRef owner, Vec2 start, Vec2 end, float scale, Seconds time, Action onEnd) {
  Node& star = kit::Icon(*this, "star", "Kit/star", 80).SetWorldPosition(start);
  Tween::Sequence(this)
      .Append(Tween::MoveWorld(star, end, time))
      .Join(Tween::Scale(star, scale, time))
      .OnComplete([&star, owner, onEnd] {
        // The star goes even when the owner has gone; the callback alone depends on the owner.
        star.Destroy();
        if (onEnd && owner.IsAlive()) onEnd();
      });
}
