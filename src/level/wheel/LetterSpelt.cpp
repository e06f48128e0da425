#include "level/wheel/LetterSpelt.h"

#include "core/ObjectPool.h"
#include "engine/scene/Templates.h"
#include "resources/GameDynamicRes.h"
#include "services/device/VibrateHelper.h"
#include "ui/kit/Motion.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Tiles.h"

REGISTER_TEMPLATE(UILetterSpeltNormal, GameDynamicRes::UILetterSpeltDailyV1Path);
static const bool kLettersPooled =
    Word::ObjectPool::Standing<UILetterSpeltNormal>(GameDynamicRes::UILetterSpeltDailyV1Path, 8);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 coin{30, -28}; } kPlaces;

constexpr float kHighlightSize = 94, kFontSize = 70;
constexpr int kGoldenTrack = 1;

struct TriggerRadii {
  int letterCount;
  float touch, leave;
};
constexpr TriggerRadii kTriggerRadii[] = {{3, 70, 50}, {4, 70, 50}, {5, 60, 50}, {6, 45, 47}, {7, 40, 45}};

}  // namespace

void LetterSpeltBase::Build() {
  Sized(2 * kRadius, 2 * kRadius);
  touchRing_ = &kit::Plate(*this, "ring", kit::Bead(), {kHighlightSize, kHighlightSize});
  bg_ = &kit::Plate(*this, "bg", kit::Bead(), {kHighlightSize, kHighlightSize});
  letterText_ = &kit::Text(*this, "text", "", kit::TileLetter(kFontSize, false));
  goldenText_ = &kit::Text(*this, "golden", "", kit::Headline(kFontSize));
  goldIcon_ = &kit::Icon(*this, "coin", "Kit/coin", 30).SetPosition(kPlaces.coin).SetActive(false);
  AddClips();
}

void LetterSpeltBase::AddClips() {
  AddClip(*this, "kuosan", [this](Tween clip) {
    clip.Append(Tween::Scale(*bg_, 1, 0.18s).From(0.6f).SetEase(Ease::OutBack))
        .Join(Tween::Punch(*letterText_, 0.2f, 0.25s))
        .Join(Tween::Scale(*touchRing_, 1.55f, 0.35s).From(0.9f))
        .Join(Tween::Fade(*touchRing_, 0, 0.35s).From(0.5f));
  });
  const auto addGolden = [this](const char* name, float alpha, Seconds duration) {
    AddClip(
        *this, name, [=, this](Tween clip) { clip.Append(Tween::Fade(*goldenText_, alpha, duration)); }, kGoldenTrack);
  };
  addGolden("VisibleGoldenLetter", 1, 0.3s);
  addGolden("DisableGoldenLetter", 0, 0.3s);
  addGolden("InitDisableGoldenLetter", 0, 0s);
}

void LetterSpeltBase::InitUI(int letterCount, std::string letter, const Look& look) {
  GetOrAdd<Animator>().StopAll();
  letterStr_ = std::move(letter);
  isTouched_ = fingerInside_ = false;
  SetScale(look.scale).SetAlpha(1);
  letterText_->SetText(Text::ToUpper(letterStr_)).SetScale(1);
  goldenText_->SetText(Text::ToUpper(letterStr_)).SetAlpha(0);
  bg_->SetColor(look.highlight);
  touchRing_->SetColor(look.highlight).SetAlpha(0);
  restingColor_ = look.onLightDisc ? kit::kInk : kWhite;
  SetBgShow(false);

  const auto radii = std::ranges::find(kTriggerRadii, letterCount, &TriggerRadii::letterCount);
  if (radii == std::end(kTriggerRadii)) return;
  touchRadius_ = radii->touch;
  leaveRadius_ = radii->leave;
}

void LetterSpeltBase::SetTouched(bool touched) {
  isTouched_ = touched;
  touched ? OnSelect() : OnReleaseSelect();
}

void LetterSpeltBase::SetBgShow(bool show) {
  bg_->SetActive(show);
  letterText_->SetColor(show ? kWhite : restingColor_);
}

bool LetterSpeltBase::TrackFinger(Vec2 finger, float fingerRadius) {
  const float radius = (isTouched_ ? leaveRadius_ : touchRadius_) * Scale().x;
  const bool wasInside = std::exchange(fingerInside_, Distance(finger, Position()) <= radius + fingerRadius);
  return fingerInside_ && !wasInside;
}

void LetterSpeltBase::SetGoldenLetterVisible(bool visible, bool isInit) {
  PlayClip(*this, visible ? "VisibleGoldenLetter" : isInit ? "InitDisableGoldenLetter" : "DisableGoldenLetter");
}

void LetterSpeltBase::OnSelect() {
  VibrateHelper::PlayVibrationModule(VibrationModule::TouchLetter);
  PlayClip(*this, "kuosan");
}

void UILetterSpeltNormal::UnSpawn() {
  isLuckyLetter_ = false;
  ShowLuck();
  Word::ObjectPool::Set(this);
}

void UILetterSpeltNormal::SetBgShow(bool show) {
  LetterSpeltBase::SetBgShow(show);
  if (isLuckyLetter_) ShowLuck();
}

void UILetterSpeltNormal::SetLuckyLetter() {
  isLuckyLetter_ = true;
  ShowLuck();
}

void UILetterSpeltNormal::OnSelect() {
  LetterSpeltBase::OnSelect();
  ShowLuck();
}

void UILetterSpeltNormal::ShowLuck() {
  constexpr Fill kSelected{kit::kCream, kit::Gold.top}, kReleased{kit::Gold.bottom, kit::Gold.lip};
  GoldIcon().SetActive(isLuckyLetter_);
  LetterText().EditStyle().fill = !isLuckyLetter_ ? Fill{} : Touched() ? kSelected : kReleased;
  if (isLuckyLetter_) LetterText().SetColor(kWhite);
}
