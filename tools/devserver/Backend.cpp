#include "devserver/Backend.h"

#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

constexpr const char* kSessionHeader = "X-Quorvane-Session-Token";

struct Signature {
  std::string mac;
  int64_t ms = 0;
};

/// The signature is "MAC,milliseconds,key id"; nothing when it is not, or the key id is another.
std::optional<Signature> ParseSignature(const std::string& text) {
  const auto parts = Text::Split(text, ',');
  if (parts.size() != 3 || parts[2] != AppSettings::GetString("backend.key_id")) return std::nullopt;
  const auto ms = Text::ParseLong(parts[1]);
  if (!ms) return std::nullopt;
  return Signature{parts[0], *ms};
}

bool IsSigned(const Signature& signature, const std::string& plainBody) {
  const std::string message = AppSettings::GetString("backend.app_id") + std::to_string(signature.ms) + plainBody;
  const std::string mac = Crypto::HmacSha256(AppSettings::GetString("backend.signing_secret"), message);
  return Crypto::SecureEquals(signature.mac, Crypto::Hex(mac));
}

}  // namespace

std::optional<std::string> DecryptBody(std::string_view body, std::string_view key) {
  const auto cipher = Crypto::Base64Decode(body);
  return cipher ? Crypto::AesEcbDecrypt(key, *cipher) : std::nullopt;
}

std::optional<std::string_view> SignatureLedger::Admit(int64_t signedMs, std::string key) {
  const int64_t now = options_.UnixMs();
  if (signedMs < now - kWindowMs || signedMs > now + kWindowMs) return "the signature is out of date";
  const std::lock_guard lock(mutex_);
  while (!seen_.empty() && seen_.begin()->first < now - kWindowMs) seen_.erase(seen_.begin());
  if (signedMs <= forgottenUpTo_) return "the signature is too old to tell from a replay";
  if (!seen_.emplace(signedMs, std::move(key)).second) return "the signature was used before";
  while (seen_.size() > kMostRemembered) {
    forgottenUpTo_ = std::max(forgottenUpTo_, seen_.begin()->first);
    seen_.erase(seen_.begin());
  }
  return std::nullopt;
}

Service::Handler InBackendEnvelope(std::shared_ptr<SignatureLedger> ledger, Service::Handler handler) {
  return [ledger = std::move(ledger), handler = std::move(handler)](Request request) -> Reply {
    const std::string key = AppSettings::GetString("backend.body_key");
    if (request.method == "POST" || request.method == "PUT") {
      const auto plain = DecryptBody(request.body, key);
      if (!plain) return {400, "the body does not decrypt"};
      request.body = *plain;
    }
    const std::string text = request.Header("X-Quorvane-Sign");
    const auto signature = ParseSignature(text);
    if (!signature || !IsSigned(*signature, request.body)) return {401, "wrong signature"};
    if (const auto refusal = ledger->Admit(signature->ms, text + " " + request.Header(kSessionHeader))) {
      return {401, std::string(*refusal)};
    }
    Reply reply = handler(request);
    if (reply.status == 200) reply.body = Crypto::Base64Encode(Crypto::AesEcbEncrypt(key, reply.body).value());
    return reply;
  };
}

}  // namespace devserver
