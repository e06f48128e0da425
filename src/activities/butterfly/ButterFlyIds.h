#pragma once

// The butterflies: its ids in the lists that the features share.

/// Its kind among the features without a schedule.
namespace FuncType {
inline constexpr int TYPE_BUTTERFLY = 1001;
}  // namespace FuncType

namespace PopIdDef {
inline constexpr int GuideButterFlyGrid = 11001;
inline constexpr int GuideButterFlyBox = 13060;
inline constexpr int ButterFlyInfoPop = 14010;
inline constexpr int ButterFlyConflitPop = 14020;
inline constexpr int ButterFlyPlanePop = 14030;
}  // namespace PopIdDef
