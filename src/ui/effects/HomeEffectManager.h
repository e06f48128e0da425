#pragma once

#include <map>

#include "core/Logging.h"
#include "core/SceneSingleton.h"
#include "ui/effects/AHomeEffect.h"

/// Plays the home effects, which are its children: group after group, and within a group staggered in their order.
class HomeEffectManager : public ComponentSingleton<HomeEffectManager, Node> {
 public:
  HomeEffectManager() { Stretch(); }

  /// False when the id is taken or has no row.
  bool AddEffect(AHomeEffect& effect);

  /// Starts a run of the effects that are valid now, and calls back at its end. Ignored while a run is going on.
  void PlayEffect(Action callBack);
  /// Finishes every effect of the run at once.
  void FinishEffect();

  bool IsPlaying() const { return curPlayGroupId_ > 0; }
  bool IsGroupPlaying(int groupId) const { return groupId == curPlayGroupId_; }
  bool IsEffectPlaying(int effectId, bool includeWaitingQueue) const;

  static void Log(std::string_view text, const auto&... args) {
    if (Logging::IsDebugBuild()) Logging::Debug("[HomeEffect]:" + Logging::CreateMessage(text, args...));
  }

 private:
  int MaxGroupId() const { return homeEffects_.empty() ? 0 : homeEffects_.back()->Group(); }
  void PlayHomeEffectByGroup(int groupId);
  void OnHomeEffectPlay(AHomeEffect& effect);
  void OnHomeEffectFinished(AHomeEffect& effect);
  void OnHomeEffectFinishedByGroup(int groupId);
  void CheckTouchState() const;

  /// By group, then order.
  std::vector<AHomeEffect*> homeEffects_;
  std::vector<AHomeEffect*> unFinishedEffects_, playingEffects_;
  /// 0 while idle.
  int curPlayGroupId_ = 0;
  Action allGroupFinishedCallBack_;
};

/// Lets a tap anywhere cut the effects short. While a pop-up waits for their end it swallows the tap instead, so that
/// the player does not leave before seeing it.
class HomeEffectBreakBtn : public Node {
 public:
  HomeEffectBreakBtn() { Stretch().SetHitTarget(true); }

 protected:
  void OnEnable() override;
  bool ContainsPoint(Vec2 local) const override;
};
