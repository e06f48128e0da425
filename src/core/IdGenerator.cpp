/*
 * Makes 64-bit ids that grow with time by packing a millisecond count, a datacenter id, a worker
 * id and a sequence number into one integer. A mutex guards the last timestamp and the sequence,
 * which must change together.
 */
#include "core/IdGenerator.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/Clock.h"

namespace {

constexpr int64_t kTwepoch = 1288834974000;
constexpr int kSequenceBits = 12;
constexpr int kOriginBits = 5;
constexpr int64_t kSequenceMask = (1 << kSequenceBits) - 1;
constexpr int64_t kMaxOriginId = (1 << kOriginBits) - 1;
constexpr int kWorkerIdShift = kSequenceBits;
constexpr int kDatacenterIdShift = kWorkerIdShift + kOriginBits;
constexpr int kTimestampShift = kDatacenterIdShift + kOriginBits;

int64_t Checked(std::string_view field, int64_t id) {
  // Five bits allow 0 to 31; a larger id would spill into the neighbouring field.
  if (id >= 0 && id <= kMaxOriginId) return id;
  throw std::invalid_argument(
      fmt::format("{} Id must greater than or equal 0 and less than or equal {}", field, kMaxOriginId));
}

}  // namespace

IdGenerator::IdGenerator(int64_t workerId, int64_t datacenterId, int64_t sequence)
    : workerId_(Checked("worker", workerId)), datacenterId_(Checked("datacenter", datacenterId)), sequence_(sequence) {}

IdGenerator& IdGenerator::Instance() {
  static IdGenerator instance(0, 0);
  return instance;
}

int64_t IdGenerator::NextId() {
  std::lock_guard lock(mutex_);
  if (const int64_t now = platform::Clock::UnixMs(); now > lastTimestamp_) {
    lastTimestamp_ = now;
    sequence_ = 0;
  } else {
    // The clock stands still or was put back. Borrow the next millisecond rather than wait for it.
    sequence_ = (sequence_ + 1) & kSequenceMask;
    // The sequence has wrapped from 4095 to 0, so this millisecond's 4096 numbers are used up and
    // moving on keeps the ids distinct.
    if (sequence_ == 0) ++lastTimestamp_;
  }
  // The sequence fills bits 0 to 11, the worker 12 to 16, the datacenter 17 to 21 and the time the
  // bits above, so one millisecond outweighs all the lower fields.
  return (lastTimestamp_ - kTwepoch) << kTimestampShift | datacenterId_ << kDatacenterIdShift |
         workerId_ << kWorkerIdShift | sequence_;
}
