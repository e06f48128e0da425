#pragma once

#include <string>
#include <vector>

namespace platform {

/// The running program itself.
class Process {
 public:
  /// Replaces this process by a new run of the same program with `arguments`, its name first, as a relaunch does: what
  /// was written to the standard output goes out first, and every descriptor but the standard three is let go, as
  /// dying would let go of the saves' locks. Returns only when the program cannot be started again.
  static void StartAgain(std::vector<std::string> arguments);
};

}  // namespace platform
