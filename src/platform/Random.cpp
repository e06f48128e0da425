/*
 * Gives each thread its own SplitMix64 stream, seeded from one shared atomic counter that
 * Random::Seed resets.
 */
#include "platform/Random.h"

#include <atomic>
#include <random>

namespace platform {
namespace {

std::atomic<uint64_t>& NextThreadSeed() {
  static std::atomic<uint64_t> seed = uint64_t{std::random_device()()} << 32 | std::random_device()();
  return seed;
}

}  // namespace

uint64_t RandomSource::Next() {  // SplitMix64
  uint64_t z = state_ += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // The width is taken in 64 bits, for max - min can overflow an int.
  return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * (Next() >> 40) * 0x1p-24f; }

double RandomSource::Value() { return (Next() >> 11) * 0x1p-53; }

void Random::Seed(uint64_t seed) {
  Source() = RandomSource(seed);
  // The complement starts the counter away from this thread's own seed.
  NextThreadSeed() = ~seed;
}

RandomSource& Random::Source() {
  // Next scatters the counter's neighbouring values into seeds that lie far apart.
  thread_local RandomSource source(RandomSource(NextThreadSeed()++).Next());
  return source;
}

}  // namespace platform
