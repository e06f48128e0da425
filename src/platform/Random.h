#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace platform {

/// A stream of random numbers that is the same on every machine for one seed. Not for secrets.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  /// In [min, max); `min` when the range is empty.
  int Range(int min, int max);
  /// In [min, max).
  float Range(float min, float max);
  /// In [0, 1).
  double Value();

 private:
  uint64_t state_;
};

/// The game's source of chance. Each thread draws from its own stream, so what the main thread gets does not depend
/// on how the workers are scheduled.
class Random {
 public:
  /// Restarts this thread's stream, and fixes the streams of threads that have not drawn yet.
  static void Seed(uint64_t seed);
  static RandomSource& Source();

  static int Range(int min, int max) { return Source().Range(min, max); }
  static float Range(float min, float max) { return Source().Range(min, max); }
  static double Value() { return Source().Value(); }

  template <class Container>
  static void Shuffle(Container& items) {
    for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
  }
  /// One element of a non-empty container.
  template <class Container>
  static decltype(auto) Pick(Container& items) {
    return items[Range(0, static_cast<int>(std::size(items)))];
  }
};

}  // namespace platform
