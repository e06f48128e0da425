#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/draw/Picture.h"

namespace engine {

/// Pictures decoded on worker threads before they are first drawn, such as the first screen's while the window opens.
/// Each is handed over once, to the first draw that asks for it; the next decodes it again.
class DecodedAhead {
 public:
  using Decoder = std::function<Pixels(const std::filesystem::path& file)>;

  /// Starts decoding these files with `decode`, a few at a time. A file already on its way is not started again.
  static void Start(const std::vector<std::filesystem::path>& files, Decoder decode);
  /// The pixels of a file that was started, once they are done; nothing for any other file.
  static std::optional<Pixels> Take(const std::filesystem::path& file);
  /// The same, but nothing while they are still being decoded, which then go on.
  static std::optional<Pixels> TakeIfDone(const std::filesystem::path& file);
  /// Drops what no draw has asked for within `kKeptFor` of its start, as a screen that was passed over: a backdrop's
  /// pixels are megabytes. Call it between frames.
  static void Trim();
  static constexpr std::chrono::seconds kKeptFor{5};
  /// Drops the pixels of a file that no draw will take, as those of a screen that went without being drawn: they
  /// belong to it. Those still being decoded are dropped once done.
  static void Drop(const std::filesystem::path& file);
  /// The bytes of the pixels done and not yet handed over.
  static int64_t HeldBytes();
};

}  // namespace engine
