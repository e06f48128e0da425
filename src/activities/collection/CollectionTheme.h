#pragma once

#include <string_view>

#include "ui/kit/Theme.h"

/// The look of one themed album: its colours, its stamp and the pictures of its rules page.
struct CollectionTheme {
  int activityId = 0;
  /// "LasVegas", "Danube" or "Rio": the folder of its pictures.
  std::string_view name;
  kit::Tone tone;
  /// The page behind the collections.
  Color page;
  /// What the album's lights and flashes are tinted with.
  Color glow;
  /// The rules page: a title and three lines, each with a picture.
  std::string_view tipTitleKey;
  std::string_view tipIcons[3];
};

/// The theme of an album; Las Vegas for an id that has none.
const CollectionTheme& GetCollectionTheme(int activityId);
