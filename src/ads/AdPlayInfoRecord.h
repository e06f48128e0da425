#pragma once

#include "ads/adapter/IAdManager.h"

/// Counts the shows of each format since installation, and tells the commerce milestones of the full-screen ones.
class AdPlayInfoRecord : public Owner {
 public:
  explicit AdPlayInfoRecord(IAdManager& adManager);
};
