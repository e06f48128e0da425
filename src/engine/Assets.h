#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/Picture.h"

namespace engine {

/// Files by address: "Kit/coin" is Kit/coin.png among the shipped assets, or else among the downloaded ones. An address
/// never leads outside those two folders. A loaded picture is shared, and goes when the last user lets go of it.
class Assets {
 public:
  /// The file for an address and one extension, such as ".wav".
  static std::optional<std::filesystem::path> Find(std::string_view address, std::string_view extension);
  /// Where downloaded files are kept.
  static std::filesystem::path CacheDir();

  /// The content of ADDRESS.bytes. Safe on any thread.
  static std::optional<std::string> LoadBytes(std::string_view address);
  /// ADDRESS.png or ADDRESS.jpg; null when there is none. A member of an atlas, "UIImageAtlas/home_bar[icon]", is the
  /// picture "UIImage/home/bar/icon" (or "UIImage/home_bar/icon").
  static Sprite LoadPicture(std::string_view address);
  /// Starts decoding the pictures of these addresses on worker threads, for a screen about to be drawn. Those that are
  /// loaded already, or missing, are left out. With `covering`, in the form that pictures drawn to cover a box of that
  /// many window pixels are kept in (`Picture::DecodeAhead`).
  static void DecodeAhead(const std::vector<std::string_view>& addresses, std::optional<Vec2> covering = {});
};

}  // namespace engine
