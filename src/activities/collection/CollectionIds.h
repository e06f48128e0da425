#pragma once

// The souvenir album: its ids in the lists that the features share.

namespace PopIdDef {
inline constexpr int GuideCollectionEnter = 50040;
}  // namespace PopIdDef
