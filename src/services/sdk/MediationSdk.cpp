/*
 * Puts the mediation service's formats, error codes and ad records into text.
 */
#include "services/sdk/MediationSdk.h"

#include <fmt/format.h>

namespace MaxSdk {

std::string FormatText(Format format) {
  if (format == Format::Banner) return "BANNER";
  // Rewarded is the fallback, so a format added to the enum would also read "REWARDED" until it
  // gets a case here.
  return format == Format::Interstitial ? "INTER" : "REWARDED";
}

std::string ErrorCodeText(ErrorCode code) {
  using enum ErrorCode;
  // A new ErrorCode needs a row here, or it is shown as a number.
  static constexpr std::pair<ErrorCode, const char*> kNames[] = {
      {Unspecified, "Unspecified"},
      {NoFill, "NoFill"},
      {AdLoadFailed, "AdLoadFailed"},
      {AdDisplayFailed, "AdDisplayFailed"},
      {NetworkError, "NetworkError"},
      {NetworkTimeout, "NetworkTimeout"},
      {NoNetwork, "NoNetwork"},
      {FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
      {FullscreenAdNotReady, "FullscreenAdNotReady"},
      {NoActivity, "NoActivity"},
      {DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled"},
  };
  for (const auto& [known, name] : kNames) {
    if (known == code) return name;
  }
  // The service's code may have no enumerator: 204 gives "NoFill", while 500 gives "500".
  return std::to_string(static_cast<int>(code));
}

std::string AdInfo::ToString() const {
  return fmt::format("[AdInfo unit: {}, format: {}, network: {}, creative: {}, revenue: {}]", AdUnitIdentifier,
                     AdFormat, NetworkName, CreativeIdentifier, Revenue);
}

}  // namespace MaxSdk
