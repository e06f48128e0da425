/*
 * Celebrates a gain in a race with a "+n" text and n icons that fly to the race value. SetUp sets
 * the kind and SetFlyTarget the goal before a change arrives; each change then plays the text clip
 * and, after a short delay, makes one icon per point from the template's settings. Each icon
 * destroys itself when its flight ends.
 */
#include "activities/race/RankMainValue.h"

#include "activities/race/RankUtil.h"
#include "core/Logging.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "resources/GameDynamicRes.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/UGUIExtensions.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 addText{0, 56}; } kPlaces;

}  // namespace

void RankMainValueFly::Build() {
  Sized(40, 40);
  icon_ = &kit::Icon(*this, "icon", "", 40);
  tweenGraphView_ = &AddComponent<TweenGraphView>("RaceValueFly");
}

void RankMainValueFly::SetUp(RankEnum kind) {
  try {
    // Loaded synchronously so that the icon has its picture before it starts to fly. An unknown
    // kind is only logged and leaves the sprite as it was.
    UGUIExtensionImage::SetSprite(*icon_, GameDynamicRes::GetRankIconPath(kind, small), {.useAsync = false});
  } catch (const std::invalid_argument& error) {
    Logging::Error(error.what());
  }
}

void RankMainValueFly::SetTarget(Node* target) {
  // The graph takes its properties once it is read, which an icon made under a hidden parent has not been yet.
  tweenGraphView_->Init();
  tweenGraphView_->SetPropertyValue("_Target", target);
}

void RankMainValueFly::Fly(Seconds delayTime, Action callBack) {
  tweenGraphView_->Init();
  tweenGraphView_->SetPropertyValue("_Delay", delayTime.count());
  tweenGraphView_->Play("Fly", std::move(callBack));
}

void RankMainValue::Build() {
  start_ = &Add("start");
  template_ = &Add<RankMainValueFly>("fly");
  // The template never flies itself; it supplies the parent and the `small` setting for the
  // copies.
  template_->SetActive(false);
  addText_ = &kit::Text(*this, "add", "", kit::Headline(44, kit::Blue));
  addText_->SetPosition(kPlaces.addText).SetAlpha(0);
  AddClip(*addText_, "add_show", [this](Tween clip) {
    // After the pop-in the text rises by 40 in 0.6 s; the fade starts 0.3 s into the rise, so the
    // number stays readable at first.
    clip.Append(kit::PopIn(*addText_))
        .Append(Tween::Shift(*addText_, {0, 40}, 0.6s).SetRelative())
        .Join(Tween::Fade(*addText_, 0, 0.6s).SetDelay(0.3s));
  });
}

void RankMainValue::SetUp(RankEnum kind) {
  // Clearing the pair lets the first change after a set-up play even if it equals the last one
  // before it.
  startValue_ = endValue_ = 0;
  rankEnum_ = kind;
}

void RankMainValue::DoRankValueChange(int startValue, int endValue) {
  // The same change delivered twice is celebrated once.
  if (startValue == startValue_ && endValue == endValue_) return;
  startValue_ = startValue;
  endValue_ = endValue;
  const int gain = endValue - startValue;
  // A loss is remembered as the last change but shows nothing.
  if (gain < 0) return;
  addText_->SetText(fmt::format("+{0}", gain));
  // The clip shifts the text relative to where it is, so the offset of an earlier play is cleared
  // first.
  addText_->SetOffset({});
  PlayClip(*addText_, "add_show");
  Timer::After(this, flyTotalDelay, [this, gain] {
    // Each icon starts near the one before it, which makes the chain. A gain of 3 gives flights
    // delayed by 0, 0.08 and 0.16 s, counted from the end of flyTotalDelay.
    Vec2 position = start_->WorldPosition();
    for (int i = 0; i < gain; ++i) {
      RankMainValueFly& icon = GetFlyObject(position);
      icon.Fly(flyInterval * i, [flown = Weak<Node>(&icon)] {
        if (flown) flown->Destroy();
      });
      position = icon.WorldPosition();
    }
  });
}

RankMainValueFly& RankMainValue::GetFlyObject(Vec2 position) {
  auto& icon = template_->Parent()->Add<RankMainValueFly>("fly_copy");
  // Must precede SetUp, which picks the icon path by `small`.
  icon.small = template_->small;
  icon.SetActive(true);
  // Maps a unit value to the range around the given point: with startRange 26, 0 gives -26, 0.5
  // gives 0 and 1 gives 26.
  const float dx = (RankUtil::RandomUnit() * 2 - 1) * startRange, dy = (RankUtil::RandomUnit() * 2 - 1) * startRange;
  icon.SetWorldPosition(position + Vec2{dx, dy});
  icon.SetUp(rankEnum_);
  icon.SetTarget(flyTarget_);
  return icon;
}
