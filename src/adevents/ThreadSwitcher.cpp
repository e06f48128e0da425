#include "adevents/ThreadSwitcher.h"

#include "platform/MessageLoop.h"

namespace quillet::helper {

void ThreadSwitcher::RunOnSerialThread(Action action, std::chrono::milliseconds delay) {
  // Never destroyed: a request that is cancelled at exit still posts its retry.
  static auto& serialLoop = *new MessageLoop("ad-events");
  serialLoop.Post(std::move(action), delay);
}

}  // namespace quillet::helper
