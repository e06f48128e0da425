/*
 * Seals the access token with a key from the key store before it is saved as Base64 text, and
 * reverses this on reading. The prefix tells sealed values from plain ones.
 */
#include "save/DFaceBookData.h"

#include "core/Logging.h"
#include "platform/Crypto.h"
#include "platform/KeyStore.h"

namespace {

constexpr std::string_view kSealedPrefix = "sealed:";

std::string TokenKey() { return KeyStore::GetOrCreateKey("facebook_token"); }

}  // namespace

std::string DFaceBookData::GetFBAccessToken() const {
  std::string stored = SealedToken();
  if (!stored.starts_with(kSealedPrefix)) return stored;
  const auto sealed = Crypto::Base64Decode(stored.substr(kSealedPrefix.size()));
  // Bad Base64 and a failed unsealing end alike. The stored text is kept, so each read warns again
  // until SetFBAccessToken replaces it.
  if (const auto token = sealed ? Crypto::Unseal(TokenKey(), *sealed) : std::nullopt) return *token;
  // The saves have come from another installation; the player signs in again.
  Logging::Warn("The stored access token cannot be decrypted");
  return {};
}

void DFaceBookData::SetFBAccessToken(const std::string& token) {
  SetSealedToken(std::string(kSealedPrefix) + Crypto::Base64Encode(Crypto::Seal(TokenKey(), token)));
}
