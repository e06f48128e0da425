/*
 * Runs the step trees of one id. PlayFlowNode has the parser build a step's tween, records it in
 * `run_` and hooks its completion, which starts the children in the same way until no finite tween
 * is left. The other operations work on `run_`, the steps started since the last Play.
 */
#include "resources/tweengraph/DoTweenHandle.h"

void DoTweenHandle::Play(Action finishCallBack) {
  run_.clear();
  callBack_ = std::move(finishCallBack);
  for (const DoTweenFlowNode* flow : flows_) PlayFlowNode(*flow);
}

void DoTweenHandle::Restart(Action finishCallBack) {
  Rewind();
  Play(std::move(finishCallBack));
}

void DoTweenHandle::PlayFlowNode(const DoTweenFlowNode& node) {
  if (!IsAlive()) return;
  const auto parsed = parser_.ParseTweenFlowNode(node);
  // A step without a tween counts as completed, so its children still start.
  if (!parsed) return OnTweenFlowNodeCompleted(node);
  // Recorded before Complete may be called below, since the completion handler consults `run_`.
  // The pointer leads into the asset, which must outlive the run.
  run_.push_back({parsed->tween, &*node.reference, parsed->isFrom});
  parsed->tween.OnComplete([self = Weak(this), &node] {
    if (self) self->OnTweenFlowNodeCompleted(node);
  });
  if (finishRightNowMark_ || parsed->needFinishRightNow) parsed->tween.Complete();
}

void DoTweenHandle::OnTweenFlowNodeCompleted(const DoTweenFlowNode& node) {
  for (const DoTweenFlowNode& child : node.children) PlayFlowNode(child);
  // A last step ends the run only if no other finite tween is playing: of two branches lasting 0.2
  // and 0.5 seconds, the second reports.
  if (!node.children.empty() || IsPlaying(/*includeInfiniteLoop=*/false)) return;
  reachedEnd_ = true;
  // `Finish` reports the end itself, once, when every branch is through.
  if (!finishRightNowMark_) OnTweenFinish();
}

void DoTweenHandle::OnTweenFinish() const {
  // Calls a copy, since the callback may itself replay or dispose of this handle and so replace
  // `callBack_`.
  if (callBack_) Guarded("tween graph", Action(callBack_));
}

bool DoTweenHandle::IsPlaying(bool includeInfiniteLoop) const {
  return std::ranges::any_of(run_, [&](const Started& step) {
    return step.tween.IsPlaying() && (includeInfiniteLoop || step.tween.Loops() >= 0);
  });
}

void DoTweenHandle::Pause() {
  for (const Started& step : run_) step.tween.Pause();
}

void DoTweenHandle::Resume() {
  for (const Started& step : run_) step.tween.Play();
}

void DoTweenHandle::Finish() {
  finishRightNowMark_ = true;
  reachedEnd_ = false;
  // By index: completing a step starts its children, which join the list.
  for (size_t i = 0; i < run_.size(); ++i) run_[i].tween.Complete();
  finishRightNowMark_ = false;
  if (reachedEnd_) OnTweenFinish();
}

void DoTweenHandle::Rewind() {
  constexpr Seconds kJustBefore{0.00001f};
  // Later steps started from what earlier ones left. After moves from 0 to 10 and 10 to 30,
  // undoing the second first gives 10, then 0.
  const std::vector<Started> steps(run_.rbegin(), run_.rend());
  for (const Started& step : steps) {
    // A from-tween is undone at its end, which is the node's own state.
    if (!step.isFrom) {
      step.tween.Rewind();
    } else if (step.tween.Loops() == 1) {
      step.tween.Complete();
    } else {
      step.tween.Goto(step.tween.Duration() - kJustBefore);
    }
  }
}

void DoTweenHandle::Dispose() {
  // Must come first: PlayFlowNode then refuses to start anything while the tweens are being
  // killed.
  Expire();
  callBack_ = {};
  for (const Started& step : std::exchange(run_, {})) step.tween.Kill();
}

bool DoTweenHandle::IsDirty() const {
  return std::ranges::any_of(run_, [&](const Started& step) { return parser_.IsTweenReferenceDirty(*step.reference); });
}

bool DoTweenHandle::IsDynamic() const {
  return std::ranges::any_of(run_, [](const Started& step) { return step.reference->IsDynamic(); });
}
