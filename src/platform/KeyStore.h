#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Secrets by name, such as access tokens, kept apart from the saves in files that only the user can read.
class KeyStore {
 public:
  static std::optional<std::string> Get(std::string_view name);
  /// Stored at once; false when that fails.
  static bool Set(std::string_view name, std::string_view secret);
  static void Remove(std::string_view name);
  /// A random 32-byte key of this installation, made on first use; for Crypto::Seal.
  static std::string GetOrCreateKey(std::string_view name);
};

}  // namespace platform
