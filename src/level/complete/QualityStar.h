#pragma once

#include <map>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

/// The row of stars that shows the quality of a collection piece. It is empty again once it has been hidden.
class QualityStar : public Node {
 public:
  explicit QualityStar(float starSize = 44);

  /// As many stars as the quality when `num` is below 1.
  void ShowStar(int quality, int num = 0, bool playTween = false);
  /// Pops the stars in one by one.
  void PlayStarTween(Seconds delayTime);

  int Quality() const { return quality_; }
  int Num() const { return num_; }

 protected:
  void OnDisable() override;

 private:
  std::map<int, std::vector<Node*>> starDic_;
  Tween routine_;
  float starSize_;
  int quality_ = 0, num_ = 0;
};
