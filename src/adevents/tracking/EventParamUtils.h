#pragma once

#include "adevents/AdEventTypes.h"

namespace quillet::helper {

/// The vendor names of the networks that get special treatment.
namespace AdNetworkName {
constexpr std::string_view APPLOVIN = "applovin";
constexpr std::string_view FERROW = "ferrow";
constexpr std::string_view PUBNATIVE = "pubnative";
constexpr std::string_view AMAZON = "amazon";
constexpr std::string_view MINTEGRAL = "mintegral";
}  // namespace AdNetworkName

/// Values in the form in which events carry them.
namespace EventParamUtils {

inline int64_t TimeOrNow(int64_t time) { return time < 1 ? Clock::UnixMs() : time; }
/// The format of the mediation SDK's text, such as "INTER"; splash for one that is not known.
AdFormat GetAdFormat(std::string_view formatText);
/// 32 lower-case hexadecimal digits.
std::string GenerateRequestId();
/// A network's name as the collector knows it: "admob" for "Google AdMob". An unknown one comes back in lower case.
std::string ConvertNetworkName(std::string_view networkName);

}  // namespace EventParamUtils
}  // namespace quillet::helper
