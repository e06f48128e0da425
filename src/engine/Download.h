#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Owner.h"

namespace engine {

/// Fetches assets that do not ship with the game into `Assets::CacheDir()`. The shipped catalogue.json gives the size
/// and digest of each; a file that differs from them is never put in place, and never counts as present. The server is
/// the setting "assets.url".
///
/// The value is a handle: letting go of it does not stop the download.
class Download {
 public:
  struct Progress {
    int64_t totalBytes = 0, downloadedBytes = 0;
  };

  /// True when the asset ships with the game or has been downloaded.
  static bool IsPresent(std::string_view address);
  /// Fetches those of `addresses` that are not present. `onDone` runs in a later frame, with false when one of them is
  /// unknown or did not arrive whole. The download ends early when its owner goes.
  static Download Start(platform::OwnerRef owner, const std::vector<std::string>& addresses,
                        std::function<void(bool succeeded)> onDone);

  bool IsRunning() const;
  /// All zero unless it is running.
  Progress GetProgress() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
