#pragma once

/// Brings the saves of older versions into the current form. Each upgrade runs once and leaves the old entries alone.
namespace SettingsUpgradeMgr {

/// Run at every start, after PlayerInfo::Login and before the managers are initialised.
void UpgradeData();

}  // namespace SettingsUpgradeMgr
