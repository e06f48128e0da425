#pragma once

#include <array>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// On a level screen: explains something on the grid, through the guide overlay and the tour guide's bubble.
class MainPalyGroundGuide : public Node {
 public:
  /// Where the bubble stands.
  enum class GuideTrans { RewardBox = 0, DailyPuzzleV2 = 1, NormalRemoveAd = 2 };

  /// Shows `images` through the veil until the player confirms. `onGuideComplete` runs once, however the guide ends.
  void ShowGuide(std::vector<Node*> images, const std::string& languageKey, GuideTrans guideTrans,
                 std::vector<std::string> languageKeyArgs, const Action& onGuideShow, Action onGuideComplete);
  static bool CanShowBoxRewardGuide();
  Node& GetGuideTrans(GuideTrans guideTrans) const { return *guidePosition_.at(static_cast<size_t>(guideTrans)); }

 private:
  void Build() override;

  std::array<Node*, 3> guidePosition_{};
  Action callBack_;
  Owner guide_;
};
