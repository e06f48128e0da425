#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace devserver {

/// The server's refusals, on standard error. Each is a line of its own up to `kShownPerSecond` in a second; past that
/// they are counted by kind, and each kind's count is told in a line when the second is over, so that a flood writes a
/// few lines a second whatever its rate, as the services' logs are bounded in size.
class RefusalLog {
 public:
  static constexpr size_t kShownPerSecond = 20;
  /// Of the kinds counted in a second; the rest are counted together.
  static constexpr size_t kMostKinds = 32;

  /// `second` is how long a second lasts; zero for one that ends only with `EndSecond`.
  explicit RefusalLog(std::chrono::milliseconds second = std::chrono::seconds(1));
  /// Tells what is counted.
  ~RefusalLog();

  /// `kind` is the line without what differs between the refusals of one flood, such as sizes.
  void Write(const std::string& kind, const std::string& line);
  /// Tells what was counted, and shows lines again.
  void EndSecond();

 private:
  void TellCounted();

  std::mutex mutex_;
  size_t shown_ = 0;
  std::map<std::string, size_t> counted_;
  std::condition_variable_any secondOver_;
  std::jthread seconds_;
};

}  // namespace devserver
