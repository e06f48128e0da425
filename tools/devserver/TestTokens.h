#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devserver/Service.h"

namespace devserver {

/// The access tokens of the test sign-in. The server's Facebook hands them out, signed with a key of the data folder's
/// own, and its backend lets in only those, each for the account it names: a token cannot be made up or moved to
/// another account, and one outlives the server that gave it.
class TestTokens {
 public:
  static constexpr int64_t kLifetimeSeconds = 60 * 24 * 3600;

  /// Reads the key, or makes it on the first start; throws std::runtime_error when neither can be done.
  explicit TestTokens(const Options& options);

  struct Grant {
    std::string token;
    std::string userId;
    /// Unix seconds, by the server's clock.
    int64_t expiresAt = 0;
  };

  Grant Issue(std::string_view userId) const;
  /// The user whom a token names; nothing for one that this folder's key did not sign, or that has run out.
  std::optional<std::string> UserOf(std::string_view token) const;

 private:
  std::string Mac(std::string_view signedPart) const;

  const Options& options_;
  std::string key_;
};

}  // namespace devserver
