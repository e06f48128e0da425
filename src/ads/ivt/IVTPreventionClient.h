#pragma once

#include "ads/ivt/IVTStatus.h"
#include "core/Prelude.h"

class IAdInfo;

/// The game's own rules against invalid traffic. Clicks within a few minutes that look automated or repeated make the
/// player ClientBad for some days; too many in one day on a format or a vendor make them ClientWorst for good. All
/// their state is in DIVTPrevention, and they are reached through IVTPreventionManager.
namespace IVTPreventionClient {

void Init();
IVTStatus GetClientIVTState();
void ADClick(const IAdInfo& adInfo, const std::string& adFormat, int64_t duration);
void ADReturn(const IAdInfo& adInfo, int64_t duration);

}  // namespace IVTPreventionClient
