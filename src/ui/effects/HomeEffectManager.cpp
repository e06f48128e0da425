/*
 * Plays the effects through a chain of signals: PlayEffect readies the valid ones and starts group
 * 1, each effect reports its start and finish back here, and when the current group has nothing
 * playing any more the next group follows. homeEffects_ keeps all that were added,
 * unFinishedEffects_ those of the run still to finish, and playingEffects_ those that have
 * started. After the highest group the run's callback goes out.
 */
#include "ui/effects/HomeEffectManager.h"

#include "engine/scene/Input.h"
#include "ui/panel/HomeRoute.h"
#include "ui/panel/UIPanel.h"

namespace {

bool HoldsId(const std::vector<AHomeEffect*>& effects, int effectId) {
  return std::ranges::find(effects, effectId, &AHomeEffect::EffectId) != effects.end();
}

bool HoldsGroup(const std::vector<AHomeEffect*>& effects, int groupId) {
  return std::ranges::find(effects, groupId, &AHomeEffect::Group) != effects.end();
}

}  // namespace

bool HomeEffectManager::AddEffect(AHomeEffect& effect) {
  // Init must run first, as it reads the group tested next. Groups count from 1, because 0 marks
  // the idle manager.
  const bool added = effect.Init() && effect.Group() > 0 && !HoldsId(homeEffects_, effect.EffectId());
  Log("AddEffect: {0} {1}", effect.EffectId(), added);
  if (!added) return false;
  homeEffects_.push_back(&effect);
  // MaxGroupId reads the last entry and the staggering follows the list, so both need this
  // sorting. Effects equal in group and order stay as they were added.
  std::ranges::stable_sort(homeEffects_, {}, [](AHomeEffect* e) { return std::pair(e->Group(), e->Order()); });
  effect.playCallBack.Add(this, [this, &effect] { OnHomeEffectPlay(effect); });
  effect.finishCallBack.Add(this, [this, &effect] { OnHomeEffectFinished(effect); });
  return true;
}

void HomeEffectManager::PlayEffect(Action callBack) {
  if (IsPlaying()) return;
  allGroupFinishedCallBack_ = std::move(callBack);
  for (AHomeEffect* effect : homeEffects_) {
    Guarded("home effect", [&] {
      if (!effect->IsValid()) return;
      effect->Ready();
      unFinishedEffects_.push_back(effect);
      Log("effectId={0} Ready", effect->EffectId());
    });
  }
  // Also right when nothing was readied: the empty groups pass one by one and the callback still
  // comes.
  PlayHomeEffectByGroup(1);
}

void HomeEffectManager::FinishEffect() {
  // Finish takes the effect off the list through its signal, so the front is a new one each time.
  // Play goes first because Finish ignores an effect that is not playing, and the loop would not
  // move on.
  while (!unFinishedEffects_.empty()) {
    AHomeEffect& effect = *unFinishedEffects_.front();
    Guarded("home effect", [&] { effect.Play(); });
    Guarded("home effect", [&] { effect.Finish(/*forceFinish=*/true); });
  }
}

bool HomeEffectManager::IsEffectPlaying(int effectId, bool includeWaitingQueue) const {
  return HoldsId(playingEffects_, effectId) || (includeWaitingQueue && HoldsId(unFinishedEffects_, effectId));
}

void HomeEffectManager::PlayHomeEffectByGroup(int groupId) {
  Log("PlayHomeEffectByGroup groupId={0}", groupId);
  curPlayGroupId_ = groupId;
  Seconds delay{};
  for (AHomeEffect* effect : homeEffects_) {
    if (effect->Group() != groupId || !effect->IsReady()) continue;
    effect->Play(delay);
    // Delays add up: with next delays of 0.3 s and 0.2 s, three effects start at 0, 0.3 and 0.5 s.
    delay += effect->NextDelay();
  }
  // A group with nothing to play counts as finished at once, so gaps in the group numbers do no
  // harm.
  if (!HoldsGroup(unFinishedEffects_, groupId)) OnHomeEffectFinishedByGroup(groupId);
}

void HomeEffectManager::OnHomeEffectPlay(AHomeEffect& effect) {
  playingEffects_.push_back(&effect);
  if (!effect.CanBreak()) CheckTouchState();
  Log("OnHomeEffectPlay groupId={0} effectId={1}", effect.Group(), effect.EffectId());
}

void HomeEffectManager::OnHomeEffectFinished(AHomeEffect& effect) {
  std::erase(unFinishedEffects_, &effect);
  std::erase(playingEffects_, &effect);
  if (!effect.CanBreak()) CheckTouchState();
  const int group = effect.Group();
  Log("OnHomeEffectFinished groupId={0} effectId={1}", group, effect.EffectId());
  // A group does not wait for an effect that has yet to start, and that one's finish must not end it a second time.
  if (IsGroupPlaying(group) && !HoldsGroup(playingEffects_, group)) OnHomeEffectFinishedByGroup(group);
}

void HomeEffectManager::OnHomeEffectFinishedByGroup(int groupId) {
  Log("OnHomeEffectFinishedByGroup groupId={0}", groupId);
  if (groupId < MaxGroupId()) return PlayHomeEffectByGroup(groupId + 1);
  // Back to idle before the callback, which may then start a new run.
  curPlayGroupId_ = 0;
  if (const Action callBack = std::exchange(allGroupFinishedCallBack_, {})) callBack();
  Log("AllHomeEffectGroupsFinished");
}

void HomeEffectManager::CheckTouchState() const {
  const auto blockTouchCount = std::ranges::count(playingEffects_, false, &AHomeEffect::CanBreak);
  Log("CheckTouchState {0} {1}", blockTouchCount < 1, blockTouchCount);
  UIPanel* home = HomeRoute::Get();
  if (!home) return;
  blockTouchCount < 1 ? home->ResumeUIClick() : home->DisableUIClick();
}

void HomeEffectBreakBtn::OnEnable() {
  Input::OnAnyPointerUp().Add(WhileEnabled(), [this](const PointerEvent&) {
    auto& effects = *GetInParents<HomeEffectManager>();
    const bool reached = GetInParents<UIPanel>()->IsCanClickUI();
    if (effects.IsPlaying() && reached && !HomeRoute::IsPopPending()) effects.FinishEffect();
  });
}

bool HomeEffectBreakBtn::ContainsPoint(Vec2) const {
  // At other times the point misses this stretched node and the tap reaches what lies beneath,
  // while the pointer listener above still hears it.
  return Parent()->GetInParents<HomeEffectManager>()->IsPlaying() && HomeRoute::IsPopPending();
}
