#pragma once

#include <string>

#include "ads/AdTypes.h"
#include "core/Singleton.h"

/// Names the ad unit to use now. There is a set of units for each degree of suspicion of invalid traffic; without
/// suspicion the waterfall chooses those of the full-screen formats. Ask at every use.
class GameAdIdsManager : public Singleton<GameAdIdsManager> {
 public:
  std::string Initial_Interstitial_Ad() const;
  /// For the return from the background.
  std::string Initial_Interstitial_Ad_Bg() const;
  std::string Initial_Banner_Ad() const;
  std::string Initial_Rewarded_Ad() const;
};
