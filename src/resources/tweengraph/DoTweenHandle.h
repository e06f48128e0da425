#pragma once

#include "resources/tweengraph/DoTweenParser.h"

/// Plays the flows of one id: each step's tween is built as the step starts, and its children start when it completes.
class DoTweenHandle : public Owner {
 public:
  DoTweenHandle(DoTweenParser& parser, std::vector<const DoTweenFlowNode*> flows)
      : parser_(parser), flows_(std::move(flows)) {}

  /// `finishCallBack` runs when a last step completes and nothing else that will end is playing.
  void Play(Action finishCallBack);
  void Restart(Action finishCallBack);
  bool IsPlaying(bool includeInfiniteLoop) const;
  void Pause();
  void Resume();
  /// Runs through all that remains, at once. Endless steps play on.
  void Finish();
  /// Undoes the steps, last first.
  void Rewind();
  /// Kills the run and drops its callback.
  void Dispose();

  bool IsDirty() const;
  bool IsDynamic() const;
  bool IsNeedRefresh() const { return needRefresh_; }
  void SetNeedRefresh(bool needRefresh) { needRefresh_ = needRefresh; }

 private:
  struct Started {
    Tween tween;
    const DoTweenReference* reference;
    bool isFrom;
  };

  void PlayFlowNode(const DoTweenFlowNode& node);
  void OnTweenFlowNodeCompleted(const DoTweenFlowNode& node);
  void OnTweenFinish() const;

  DoTweenParser& parser_;
  std::vector<const DoTweenFlowNode*> flows_;
  std::vector<Started> run_;
  Action callBack_;
  bool needRefresh_ = false, finishRightNowMark_ = false, reachedEnd_ = false;
};
