/*
 * Owns one parser, holding this view's own property values, and one handle per played id. Play
 * restarts an existing handle, or sets a stale one aside and builds a new one. Pausing, finishing
 * and the like are forwarded to the handle by Apply.
 */
#include "resources/tweengraph/TweenGraphView.h"

#include "core/Logging.h"

void TweenGraphView::Init() {
  if (Inited()) return;
  // Comes first because Inited looks at `parser_`: a Play from InitCallBack then does not
  // initialise again. The callback precedes the auto-play flows, so properties it sets reach their
  // steps.
  parser_.emplace(GetNode(), tweenAsset_->propertyReferences);
  if (InitCallBack) InitCallBack();
  // Selects by the flag, whatever the flows' own ids, and files them together under AutoPlayId.
  PlayTweenInternal(AutoPlayId, &DoTweenFlowReference::autoPlay, {});
}

bool TweenGraphView::Play(std::string_view tweenId, Action callBack) {
  Init();
  if (tweenId.empty()) return false;
  // Endless steps do not count, so an id with only those left can be played again.
  if (IsPlaying(tweenId)) {
    Logging::Warn("{} 已在播放队列中，请勿重复播放~", tweenId);
    return false;
  }
  try {
    if (DoTweenHandle* handle = GetTweenHandle(tweenId)) {
      if (!handle->IsDirty() && !handle->IsDynamic() && !handle->IsNeedRefresh()) {
        handle->Restart(std::move(callBack));
        return true;
      }
      // Moved out before PlayTweenInternal assigns a new handle to this id, which would otherwise
      // destroy it. Its tweens are neither undone nor killed until OnDestroy.
      dirtyTweenHandles_.push_back(std::move(tweenHandles_.extract(std::string(tweenId)).mapped()));
    }
    const auto hasId = [&](const DoTweenFlowReference& flow) { return flow.id == tweenId; };
    return PlayTweenInternal(tweenId, hasId, std::move(callBack));
  } catch (const std::exception& failure) {
    Logging::Error("{} 播放失败 error:{}", tweenId, failure.what());
    return false;
  }
}

bool TweenGraphView::PlayTweenInternal(std::string_view tweenId,
                                       const std::function<bool(const DoTweenFlowReference&)>& isWanted,
                                       Action callBack) {
  std::vector<const DoTweenFlowNode*> flows;
  for (const DoTweenFlowReference& reference : tweenAsset_->flowReferences) {
    if (isWanted(reference)) flows.push_back(&reference.flow);
  }
  if (flows.empty()) return false;
  // Stored before it plays, so calls made for this id during Play find it.
  auto& handle = tweenHandles_[std::string(tweenId)] = std::make_unique<DoTweenHandle>(*parser_, std::move(flows));
  handle->Play(std::move(callBack));
  return true;
}

bool TweenGraphView::IsPlaying(std::string_view tweenId, bool includeInfiniteLoop) const {
  const DoTweenHandle* handle = GetTweenHandle(tweenId);
  return handle && handle->IsPlaying(includeInfiniteLoop);
}

void TweenGraphView::Refresh(std::string_view tweenId) {
  for (const auto& [id, handle] : tweenHandles_) {
    // The flag sits on the existing handle, which the next Play replaces, so it lasts for one
    // replay.
    if (tweenId.empty() || id == tweenId) handle->SetNeedRefresh(true);
  }
}

bool TweenGraphView::SetPropertyValue(std::string_view name, TweenValue value) {
  return parser_ && parser_->SetPropertyValue(name, std::move(value));
}

void TweenGraphView::OnDestroy() {
  for (const auto& handle : dirtyTweenHandles_) handle->Dispose();
  for (const auto& [id, handle] : tweenHandles_) handle->Dispose();
}

DoTweenHandle* TweenGraphView::GetTweenHandle(std::string_view tweenId) const {
  const auto found = tweenHandles_.find(tweenId);
  return found == tweenHandles_.end() ? nullptr : found->second.get();
}

bool TweenGraphView::Apply(std::string_view tweenId, void (DoTweenHandle::*operation)()) {
  DoTweenHandle* handle = GetTweenHandle(tweenId);
  if (handle) (handle->*operation)();
  return handle != nullptr;
}
