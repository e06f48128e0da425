#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace Tests {

/// Base of the self-checks that debug code can run inside the game.
class TkTest {
 public:
  virtual ~TkTest() = default;

  /// Throws std::runtime_error at the first expectation that fails.
  virtual void Test() {}

 protected:
  template <class T>
  static void Expect(const T& expected, const T& actual, std::string_view message) {
    if (expected != actual) throw std::runtime_error(fmt::format("{} expected:{} actual{}", message, expected, actual));
  }
};

}  // namespace Tests
