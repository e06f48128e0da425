/*
 * Builds a round badge that swaps between a number, a broom and a green tick by turning child
 * nodes on and off. Build has to run first, since the other methods use its nodes unchecked.
 * PlayCompleteAnim chains two tween graphs, the tick's and then the broom's, before the caller's
 * action runs.
 */
#include "home/decoration/StoryItemStageVisual.h"

#include "resources/tweengraph/TweenGraphView.h"
#include "ui/kit/Kit.h"

namespace {

constexpr std::string_view kBesomPicture = "Decoration/besom";
constexpr float kTickSize = 60;

}  // namespace

void StoryItemStageVisual::Build() {
  SetSize({kSize, kSize});
  kit::Plate(*this, "badge", kit::Raised(kit::Blue, ShapeStyle::kRound, 6), {kSize, kSize});
  idxText_ = &kit::Text(*this, "idx", "", kit::Light(46), kSize - 24);
  besom_ = &kit::Icon(*this, "besom", kBesomPicture, kSize - 16);
  complete_ = &kit::Plate(*this, "complete", kit::Raised(kit::Green, ShapeStyle::kRound, 6), {kSize, kSize});
  kit::Icon(*complete_, "tick", "Kit/check", kTickSize);
  completeCanvasGroup_ = complete_;
  tweenGraph_ = &AddComponent<TweenGraphView>("StoryItemStage");
  besomTweenGraph_ = &besom_->AddComponent<TweenGraphView>("StoryItemBesom");
}

void StoryItemStageVisual::Setup(int id, bool isComplete, bool isBesom) {
  idxText_->SetText(fmt::format("{0}", id));
  idxText_->SetActive(!isBesom);
  // A finished clean-up shows neither number nor broom: Setup(3, true, true) leaves just the tick.
  besom_->SetActive(isBesom && !isComplete);
  complete_->SetActive(isComplete);
  completeCanvasGroup_->SetAlpha(1);
}

void StoryItemStageVisual::Refresh(bool isComplete) { complete_->SetActive(isComplete); }

void StoryItemStageVisual::PlayCompleteAnim(Action action) {
  complete_->SetActive(true);
  completeCanvasGroup_->SetAlpha(0);
  const Action then = [this, action = std::move(action)] { SweepBesom(action); };
  // A graph that cannot play has said so in the log; the badge ends as it would have.
  if (!tweenGraph_->Play("Complete_appear", then)) {
    completeCanvasGroup_->SetAlpha(1);
    then();
  }
}

void StoryItemStageVisual::SweepBesom(Action action) {
  const auto done = [this, action = std::move(action)] {
    besom_->SetActive(false);
    if (action) action();
  };
  // A hidden broom, or a graph that cannot play, goes straight to done, so the action still runs.
  if (!besom_->IsActive() || !besomTweenGraph_->Play("show", done)) done();
}
