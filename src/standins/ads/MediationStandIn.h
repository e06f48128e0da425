#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/Timer.h"
#include "engine/scene/Node.h"
#include "platform/EnumNames.h"
#include "platform/Random.h"
#include "services/sdk/MediationSdk.h"

/// What the stand-in can be told to do wrong.
enum class AdFault {
  None,
  // A load fails with the error of that name.
  NoFill,
  NetworkError,
  Timeout,
  LoadFailed,
  /// A load, or the service's start, is not answered until the fault is lifted.
  Hang,
  /// A loaded ad cannot be displayed.
  DisplayFailed,
  /// The reward is reported just after the close.
  LateReward,
  /// The reward has neither label nor amount.
  InvalidReward,
};

constexpr auto NamesOf(AdFault) {
  using enum AdFault;
  return std::to_array<EnumName<AdFault>>({{None, "none"},
                                           {NoFill, "no-fill"},
                                           {NetworkError, "network-error"},
                                           {Timeout, "timeout"},
                                           {LoadFailed, "load-failed"},
                                           {Hang, "hang"},
                                           {DisplayFailed, "display-failed"},
                                           {LateReward, "late-reward"},
                                           {InvalidReward, "invalid-reward"}});
}

/// A mediation service that runs inside the game and shows test ads. It needs no server, fills every unit while the
/// device is online, and records what it is asked in the stand-in log "mediation".
///
/// A target is an ad unit id, "banner", "interstitial", "rewarded" or "all"; the narrowest that was set counts.
class MediationStandIn : public IMediationSdk, public Owner {
 public:
  /// The one that the game uses.
  static MediationStandIn& Get();

  /// The target "start" stands for the service's own start, which can hang.
  void SetFault(const std::string& target, AdFault fault) { faults_[target] = fault; }
  /// Otherwise an ad's eCPM varies around the usual price of its format.
  void SetEcpm(const std::string& target, double ecpm) { ecpms_[target] = ecpm; }
  /// The name of the network that wins; otherwise that varies.
  void SetNetwork(const std::string& target, const std::string& name) { networks_[target] = name; }

  void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }
  void InitializeSdk() override;
  void SetHasUserConsent(bool consent) override;
  void SetVerboseLogging(bool) override {}
  void SetExtraParameter(const std::string& key, const std::string& value) override;

  void Load(MaxSdk::Format format, const std::string& unit) override;
  bool IsReady(MaxSdk::Format format, const std::string& unit) const override;
  void Show(MaxSdk::Format format, const std::string& unit) override;

  void CreateBanner(const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void StopBannerAutoRefresh(const std::string& unit) override;

 private:
  struct Ad {
    MaxSdk::AdInfo info;
    int creative = 0;
  };

  /// One ad unit. It owns its timers.
  struct Slot : Owner {
    MaxSdk::Format format{};
    std::string unit;
    bool loading = false;
    /// Loaded, and not yet displayed.
    std::optional<Ad> ready;
    // Banners only.
    bool shown = false, autoRefresh = true;
    Weak<Node> view;
    /// The next load that the service starts by itself.
    Timer refresh;
  };

  MaxSdk::Callbacks& CallbacksOf(MaxSdk::Format format);
  Slot& SlotOf(MaxSdk::Format format, const std::string& unit);
  Slot* FindBanner(const std::string& unit);
  AdFault FaultOf(const Slot& slot) const;

  void StartLoad(Slot& slot);
  void FinishLoad(Slot& slot);
  void FailLoad(Slot& slot, MaxSdk::ErrorCode code, const std::string& message);
  Ad MakeAd(const Slot& slot);

  void Display(Slot& slot, const Ad& ad);
  void FailDisplay(Slot& slot, MaxSdk::ErrorCode code, const std::string& message, const MaxSdk::AdInfo& info);
  void Click(MaxSdk::Format format, const MaxSdk::AdInfo& info);
  /// Puts a banner's newly loaded ad on the screen, if the banner is shown.
  void PresentBanner(Slot& slot);

  std::map<std::pair<MaxSdk::Format, std::string>, Slot> slots_;
  std::map<std::string, AdFault> faults_;
  std::map<std::string, double> ecpms_;
  std::map<std::string, std::string> networks_;
  std::map<std::string, std::string> extraParameters_;
  Weak<Node> fullScreenAd_;
  bool hasKey_ = false;
  /// Its own stream, so that ads do not change what the game draws.
  RandomSource random_{static_cast<uint64_t>(Clock::UnixMs())};
};
