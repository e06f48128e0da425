#include "platform/Process.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

void Process::StartAgain(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  // Closed once the new program starts, so that this one still has them if it does not.
  close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
  execv("/proc/self/exe", argv.data());
}

}  // namespace platform
