#include "devserver/Backend.h"

#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

/// The signature is "MAC,milliseconds,key id". Its time may be any, since players of a test run live on stepped clocks.
bool IsSigned(const std::string& signature, const std::string& plainBody) {
  const auto parts = Text::Split(signature, ',');
  if (parts.size() != 3 || !Text::ParseLong(parts[1]) || parts[2] != AppSettings::GetString("backend.key_id")) {
    return false;
  }
  const std::string message = AppSettings::GetString("backend.app_id") + parts[1] + plainBody;
  const std::string mac = Crypto::HmacSha256(AppSettings::GetString("backend.signing_secret"), message);
  return Crypto::SecureEquals(parts[0], Crypto::Hex(mac));
}

}  // namespace

std::optional<std::string> DecryptBody(std::string_view body, std::string_view key) {
  const auto cipher = Crypto::Base64Decode(body);
  return cipher ? Crypto::AesEcbDecrypt(key, *cipher) : std::nullopt;
}

Service::Handler InBackendEnvelope(Service::Handler handler) {
  return [handler = std::move(handler)](Request request) -> Reply {
    const std::string key = AppSettings::GetString("backend.body_key");
    if (request.method == "POST" || request.method == "PUT") {
      const auto plain = DecryptBody(request.body, key);
      if (!plain) return {400, "the body does not decrypt"};
      request.body = *plain;
    }
    if (!IsSigned(request.Header("X-Quorvane-Sign"), request.body)) return {401, "wrong signature"};
    Reply reply = handler(request);
    if (reply.status == 200) reply.body = Crypto::Base64Encode(Crypto::AesEcbEncrypt(key, reply.body).value());
    return reply;
  };
}

}  // namespace devserver
