/*
 * Shows a row of star icons and keeps the ones it has made in lists by quality, so that a repeated
 * ShowStar reuses them. PlayStarTween works on the quality set last, so ShowStar has to come
 * first. Hiding the row throws the icons away.
 */
#include "level/complete/QualityStar.h"

#include "resources/GameDynamicRes.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Seconds kStarTweenInterval = 0.12s;

}  // namespace

QualityStar::QualityStar(float starSize) : starSize_(starSize) {
  AddComponent<Stack>(StackLayout{.axis = Axis::Horizontal, .spacing = 4, .fitWidth = true, .fitHeight = true});
}

void QualityStar::ShowStar(int quality, int num, bool playTween) {
  quality_ = quality;
  num_ = num < 1 ? quality : num;
  routine_.Kill();
  for (Node* star : Children()) star->SetActive(false);

  std::vector<Node*>& stars = starDic_[quality];
  while (std::ssize(stars) < num_) {
    Node& star = kit::Icon(*this, "star", GameDynamicRes::GetStarPathByQuality(quality), starSize_);
    AddClip(star, "showStar",
            [&star](Tween clip) { clip.Append(Tween::Scale(star, 1, 0.25s).From(2).SetEase(Ease::OutBack)); });
    stars.push_back(&star);
  }
  // A pop-in that was cut short can have left a star at alpha 0, so alpha is set again here.
  for (int i = 0; i < num_; ++i) stars[i]->SetActive(true).SetAlpha(1);
  if (playTween) PlayStarTween(0s);
}

void QualityStar::PlayStarTween(Seconds delayTime) {
  routine_.Kill();
  routine_ = Tween::Sequence(this).AppendInterval(delayTime);
  for (Node* star : starDic_[quality_]) {
    // This runs at once, while the sequence is still being built, so the whole row is blank before
    // the first star pops in.
    star->SetAlpha(0);
    routine_.AppendInterval(kStarTweenInterval).AppendCallback([star] { PlayClip(star->SetAlpha(1), "showStar"); });
  }
}

void QualityStar::OnDisable() {
  // The sequence goes first, as its callbacks hold plain pointers to the stars destroyed below.
  routine_.Kill();
  starDic_.clear();
  DestroyChildren();
}
