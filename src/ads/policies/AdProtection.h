#pragma once

enum class AdProtectionType { Banner, Interstitial, RewardVideo };

/// Says whether another ad of a format may be shown today.
class IAdProtection {
 public:
  virtual ~IAdProtection() = default;
  virtual bool CanShowAd(AdProtectionType type) const = 0;
};

/// The remote daily caps: on shows and clicks of full-screen ads, and on shows of the banner while that is switched on.
class AdProtectionMobile : public IAdProtection {
 public:
  bool CanShowAd(AdProtectionType type) const override;

 private:
  static bool CanShowInter();
  static bool CanShowReward();
  static bool CanShowBanner();
};

class AdProtectionDummy : public IAdProtection {
 public:
  bool CanShowAd(AdProtectionType) const override { return true; }
};

struct AdProtectionManager {
  static const IAdProtection& AdProtection();
};
