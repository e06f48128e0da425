#include "level/wheel/LetterSpelt.h"

#include "core/ObjectPool.h"
#include "engine/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Image.h"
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
/// The touch effect's ring grows to this much of the highlight.
constexpr float kRingGrowth = 1.55f;
constexpr int kGoldenTrack = 1;

struct TriggerRadii {
  int letterCount;
  float touch, leave;
};
constexpr TriggerRadii kTriggerRadii[] = {{3, 70, 50}, {4, 70, 50}, {5, 60, 50}, {6, 45, 47}, {7, 40, 45}};

/// A bead's disc, `side` pixels across, with its sheen and an edge smoothed over a pixel as a shape's is. The touch
/// effect's ring grows and fades over a third of a second, a new look each frame: as a shape it would be drawn again
/// each frame as hundreds of triangles, as this picture it is two. One is made for each size that the window needs.
Sprite RingPicture(int side) {
  static std::map<int, Sprite> made;
  Sprite& picture = made[side];
  if (picture) return picture;
  const Fill sheen = kit::Bead().fill;
  Pixels pixels{side, side, std::vector<uint8_t>(size_t{4} * side * side)};
  const float radius = static_cast<float>(side) / 2;
  const auto byte = [](float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f); };
  for (int row = 0; row < side; ++row) {
    const Color color = Lerp(sheen.top, sheen.bottom, (static_cast<float>(row) + 0.5f) / static_cast<float>(side));
    for (int column = 0; column < side; ++column) {
      const float cover =
          Clamp01(radius + 0.5f -
                  Vec2{static_cast<float>(column) + 0.5f - radius, static_cast<float>(row) + 0.5f - radius}.Length());
      uint8_t* pixel = pixels.rgba.data() + 4 * (size_t(side) * row + column);
      // With its alpha multiplied in.
      const float alpha = cover * color.a;
      pixel[0] = byte(color.r * alpha), pixel[1] = byte(color.g * alpha), pixel[2] = byte(color.b * alpha);
      pixel[3] = byte(alpha);
    }
  }
  return picture = Picture::FromPixels(std::move(pixels));
}

}  // namespace

void LetterSpeltBase::Build() {
  Sized(2 * kRadius, 2 * kRadius);
  touchRing_ = &Add<Image>("ring").SetMode(ImageMode::Stretch);
  touchRing_->Sized(kHighlightSize, kHighlightSize);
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
        .Join(Tween::Scale(*touchRing_, kRingGrowth, 0.35s).From(0.9f))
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
  // The ring's picture has the pixels of the window that it covers at its largest, so that it is drawn no smaller
  // than half its size, where its edge stays as smooth as a shape's.
  const Transform toWindow = Screen::WorldToWindow() * LocalToWorld();
  const float pixels = Distance(toWindow.Point({}), toWindow.Point({kHighlightSize * kRingGrowth, 0}));
  constexpr int kStep = 8, kLargest = 512;
  const int side = std::clamp((static_cast<int>(std::ceil(pixels)) + kStep - 1) / kStep * kStep, kStep, kLargest);
  touchRing_->SetSprite(RingPicture(side));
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
