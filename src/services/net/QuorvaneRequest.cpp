#include "services/net/QuorvaneRequest.h"

#include <fmt/format.h>

#include <mutex>

#include "core/AESUtil.h"
#include "core/Logging.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"

using Net::RequestCallback;
using Net::RequestResult;

namespace {

std::string BodyKey() { return AppSettings::GetString("backend.body_key"); }

Quorvane::Header SafeHeader(Quorvane::Header header, std::string_view plainBody) {
  header.SetXQuorvaneSign(Quorvane::Request::Sign(AppSettings::GetString("backend.app_id"),
                                                  AppSettings::GetString("backend.key_id"),
                                                  AppSettings::GetString("backend.signing_secret"), plainBody));
  return header;
}

RequestResult Decrypted(const RequestResult& result, std::string_view path) {
  if (result.HasError()) return result;
  try {
    return RequestResult::Ok(AESUtil::Decrypt(result.Message, BodyKey()));
  } catch (const std::exception& failure) {
    // The path without its query, which may name the player's keys; the reply itself may be anything.
    Logging::Error("The backend's reply to {} is refused: {} ({} bytes)", path.substr(0, path.find('?')),
                   failure.what(), result.Message.size());
    return RequestResult::Error(RequestResult::kNoReply, failure.what());
  }
}

RequestCallback ProxyCallback(RequestCallback callback, std::string_view method) {
  if (!callback) return {};
  return [callback = std::move(callback), path = std::string(method)](const RequestResult& result) {
    callback(Decrypted(result, path));
  };
}

/// The backend takes each signature once, and GETs all sign the same empty text, so no two requests of this device
/// are dated the same millisecond: one made in or just after the millisecond of the last is dated the one after it.
/// A clock put back by more than that is followed.
int64_t SigningTime() {
  static std::mutex mutex;
  static int64_t last = 0;
  const std::lock_guard lock(mutex);
  const int64_t now = Clock::UnixMs();
  last = now > last || last - now >= 1000 ? now : last + 1;
  return last;
}

}  // namespace

std::string Quorvane::Request::Sign(std::string_view appId, std::string_view keyId, std::string_view secret,
                                    std::string_view data) {
  const int64_t now = SigningTime();
  const std::string mac = Crypto::HmacSha256(secret, fmt::format("{}{}{}", appId, now, data));
  return fmt::format("{},{},{}", Crypto::Hex(mac), now, keyId);
}

std::string QuorvaneRequest::GetUrl(std::string_view method) {
  const std::string base = AppSettings::GetString("backend.url");
  return base.empty() ? "" : fmt::format("{}/{}", base, method);
}

void QuorvaneRequest::Post(std::string_view method, std::string_view body, RequestCallback callback,
                           Quorvane::Header header) {
  Quorvane::Request::Post(GetUrl(method), AESUtil::Encrypt(body, BodyKey()), ProxyCallback(std::move(callback), method),
                          SafeHeader(std::move(header), body));
}

void QuorvaneRequest::Put(std::string_view method, std::string_view body, RequestCallback callback,
                          Quorvane::Header header) {
  Quorvane::Request::Put(GetUrl(method), AESUtil::Encrypt(body, BodyKey()), ProxyCallback(std::move(callback), method),
                         SafeHeader(std::move(header), body));
}

void QuorvaneRequest::Get(std::string_view method, RequestCallback callback, Quorvane::Header header) {
  Quorvane::Request::Get(GetUrl(method), ProxyCallback(std::move(callback), method), SafeHeader(std::move(header), ""));
}

void QuorvaneRequest::Delete(std::string_view method, RequestCallback callback, Quorvane::Header header) {
  Quorvane::Request::Delete(GetUrl(method), ProxyCallback(std::move(callback), method),
                            SafeHeader(std::move(header), ""));
}
