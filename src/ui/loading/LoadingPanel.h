#pragma once

#include "ui/kit/Parts.h"

/// A bar for a wait of unknown length: it creeps up to 95% until the game is ready, fills within a second, and then
/// destroys itself.
class LoadingPanel : public Node {
 public:
  /// Without `getGameInited` the game counts as ready.
  void StartLoading(Action onProgressComplete, std::function<bool()> getGameInited = {});

 protected:
  void Build() override;
  void OnEnable() override { SetValue(0); }
  void Update() override;

 private:
  void Fill(float perSecond);
  void SetValue(float value);
  void OnLoadComplete();

  kit::Bar* bar_ = nullptr;
  Action onProgressComplete_;
  std::function<bool()> getGameInited_;
  float timer_ = 0, curValue_ = 0;
  /// What was missing when the game became ready.
  std::optional<float> completeDeltaValue_;
};
