/*
 * Reads the current traffic verdict in ChooseUnit, through which all four getters go, and answers
 * with a configured unit or the waterfall's pick.
 */
#include "ads/GameAdIdsManager.h"

#include "ads/ivt/IVTPreventionManager.h"
#include "ads/waterfall/WaterfallManager.h"
#include "core/Logging.h"
#include "platform/AppSettings.h"

namespace {

// The key is built from both parts: "inter" and "worst" read ads.unit.inter.worst.
std::string ConfiguredUnit(std::string_view format, std::string_view set) {
  return AppSettings::GetString(fmt::format("ads.unit.{}.{}", format, set));
}

/// `preferred` is for traffic that is not suspect; when it is empty, the format's normal unit serves.
std::string ChooseUnit(std::string_view format, const std::string& preferred = {}) {
  const auto& traffic = IVTPreventionManager::Instance();
  const bool worst = traffic.IsWorst(), bad = traffic.IsBad();
  Logging::Debug("GameAdIdsManager {} === {}", format, worst ? "Worst" : bad ? "Bad" : "NoPrevention");
  // Tested before `bad`, so the "worst" set wins if both hold; `preferred` is passed over in
  // either case.
  if (worst) return ConfiguredUnit(format, "worst");
  if (bad) return ConfiguredUnit(format, "prevention");
  return preferred.empty() ? ConfiguredUnit(format, "normal") : preferred;
}

}  // namespace

std::string GameAdIdsManager::Initial_Interstitial_Ad() const {
  return ChooseUnit("inter", WaterfallManager::Instance().GetLastLoadAdByType(AdType::Interstitial));
}

std::string GameAdIdsManager::Initial_Interstitial_Ad_Bg() const {
  // The background unit is only a preference: with suspect traffic this gives the same unit as
  // Initial_Interstitial_Ad.
  return ChooseUnit("inter", ConfiguredUnit("inter", "background"));
}

std::string GameAdIdsManager::Initial_Banner_Ad() const { return ChooseUnit("banner"); }

std::string GameAdIdsManager::Initial_Rewarded_Ad() const {
  return ChooseUnit("reward", WaterfallManager::Instance().GetLastLoadAdByType(AdType::Reward));
}
