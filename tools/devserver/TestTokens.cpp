/*
 * Issues and checks sign-in tokens that carry their own facts, so no list of issued ones is kept.
 * A token is five fields joined by dots: a prefix, the user, the expiry in Unix seconds, random
 * hex, and a MAC over the four before it. The constructor settles the key that both issuing and
 * checking sign with.
 */
#include "devserver/TestTokens.h"

#include <fmt/format.h>

#include "platform/Crypto.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

constexpr const char* kKeyFile = "test_tokens.key";
constexpr const char* kPrefix = "devfb";
constexpr size_t kKeyBytes = 32;

std::optional<std::string> ReadKey(const std::filesystem::path& file) {
  const auto text = Paths::ReadFile(file);
  const auto key = text ? Crypto::Base64Decode(*text) : std::nullopt;
  // Text that is not Base64, or decodes to another length than 32 bytes, counts as no key, so the
  // constructor writes a new one and tokens signed with an earlier key stop matching.
  return key && key->size() == kKeyBytes ? key : std::nullopt;
}

}  // namespace

TestTokens::TestTokens(const Options& options) : options_(options) {
  const auto file = options.dataDir / kKeyFile;
  auto key = ReadKey(file);
  if (!key) {
    if (!Paths::WriteFile(file, Crypto::Base64Encode(Crypto::RandomBytes(kKeyBytes)))) {
      throw std::runtime_error(fmt::format("cannot write {}", file.string()));
    }
    // Another server of the same folder may have written it first; either way this is the one that stays.
    key = ReadKey(file);
  }
  key_ = key.value_or("");
}

std::string TestTokens::Mac(std::string_view signedPart) const {
  return Crypto::Hex(Crypto::HmacSha256(key_, signedPart));
}

// `userId` must be neither empty nor contain a dot, or `UserOf` finds the wrong fields and refuses
// the token.
TestTokens::Grant TestTokens::Issue(std::string_view userId) const {
  const int64_t expiresAt = options_.UnixMs() / 1000 + kLifetimeSeconds;
  const std::string signedPart =
      fmt::format("{}.{}.{}.{}", kPrefix, userId, expiresAt, Crypto::Hex(Crypto::RandomBytes(8)));
  return {signedPart + "." + Mac(signedPart), std::string(userId), expiresAt};
}

std::optional<std::string> TestTokens::UserOf(std::string_view token) const {
  const auto parts = Text::Split(token, '.');
  if (parts.size() != 5 || parts[0] != kPrefix || parts[1].empty()) return std::nullopt;
  const auto expiresAt = Text::ParseLong(parts[2]);
  // The expiry second itself is already too late: a token with 1000 is good at 999 and refused at
  // 1000.
  if (!expiresAt || *expiresAt <= options_.UnixMs() / 1000) return std::nullopt;
  if (!Crypto::SecureEquals(Mac(token.substr(0, token.rfind('.'))), parts[4])) return std::nullopt;
  return parts[1];
}

}  // namespace devserver
