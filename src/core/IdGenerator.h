#pragma once

#include <cstdint>
#include <mutex>

/// Makes unique, rising 64-bit ids in the snowflake layout: milliseconds, datacenter, worker, sequence. Safe on any
/// thread.
class IdGenerator {
 public:
  /// Throws std::invalid_argument for a worker or datacenter outside 0 to 31.
  IdGenerator(int64_t workerId, int64_t datacenterId, int64_t sequence = 0);

  static IdGenerator& Instance();
  /// The shared generator's next id.
  static int64_t GetInstanceId() { return Instance().NextId(); }

  int64_t NextId();

 private:
  std::mutex mutex_;
  int64_t workerId_;
  int64_t datacenterId_;
  int64_t sequence_;
  int64_t lastTimestamp_ = -1;
};
