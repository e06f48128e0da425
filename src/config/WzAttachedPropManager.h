/*
 * Keeps one running factor for the hint price: adding a prop multiplies it, deleting divides it
 * out again, and Init returns it to 1.
 */
#pragma once

#include "core/Singleton.h"

/// The discounts that attached props give. They last for one run.
class WzAttachedPropManager : public Singleton<WzAttachedPropManager> {
 public:
  enum class PropType { HintCost = 0 };

  void Init() { hintCostRatio_ = 1; }

  float HintCostRatio() const { return hintCostRatio_; }
  void SetHintCostRatio(float ratio) { hintCostRatio_ = ratio; }
  // The cast drops the fraction: a ratio of 0.5 turns a cost of 25 into 12.
  int GetFinalHintCost(int cost) const { return static_cast<int>(hintCostRatio_ * static_cast<float>(cost)); }

  void AddProp(PropType type, float ratio) {
    if (type == PropType::HintCost) hintCostRatio_ *= ratio;
  }
  // Needs the same nonzero ratio that AddProp was given.
  void DeleteProp(PropType type, float ratio) {
    if (type == PropType::HintCost) hintCostRatio_ /= ratio;
  }

 private:
  float hintCostRatio_ = 1;
};
