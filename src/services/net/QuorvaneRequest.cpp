#include "services/net/QuorvaneRequest.h"

#include <fmt/format.h>

#include "core/AESUtil.h"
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

RequestResult Decrypted(const RequestResult& result) {
  if (result.HasError()) return result;
  try {
    return RequestResult::Ok(AESUtil::Decrypt(result.Message, BodyKey()));
  } catch (const std::exception& failure) {
    return RequestResult::Error(RequestResult::kNoReply, failure.what());
  }
}

RequestCallback ProxyCallback(RequestCallback callback) {
  if (!callback) return {};
  return [callback = std::move(callback)](const RequestResult& result) { callback(Decrypted(result)); };
}

}  // namespace

std::string Quorvane::Request::Sign(std::string_view appId, std::string_view keyId, std::string_view secret,
                                    std::string_view data) {
  const int64_t now = Clock::UnixMs();
  const std::string mac = Crypto::HmacSha256(secret, fmt::format("{}{}{}", appId, now, data));
  return fmt::format("{},{},{}", Crypto::Hex(mac), now, keyId);
}

std::string QuorvaneRequest::GetUrl(std::string_view method) {
  const std::string base = AppSettings::GetString("backend.url");
  return base.empty() ? "" : fmt::format("{}/{}", base, method);
}

void QuorvaneRequest::Post(std::string_view method, std::string_view body, RequestCallback callback,
                           Quorvane::Header header) {
  Quorvane::Request::Post(GetUrl(method), AESUtil::Encrypt(body, BodyKey()), ProxyCallback(std::move(callback)),
                          SafeHeader(std::move(header), body));
}

void QuorvaneRequest::Put(std::string_view method, std::string_view body, RequestCallback callback,
                          Quorvane::Header header) {
  Quorvane::Request::Put(GetUrl(method), AESUtil::Encrypt(body, BodyKey()), ProxyCallback(std::move(callback)),
                         SafeHeader(std::move(header), body));
}

void QuorvaneRequest::Get(std::string_view method, RequestCallback callback, Quorvane::Header header) {
  Quorvane::Request::Get(GetUrl(method), ProxyCallback(std::move(callback)), SafeHeader(std::move(header), ""));
}

void QuorvaneRequest::Delete(std::string_view method, RequestCallback callback, Quorvane::Header header) {
  Quorvane::Request::Delete(GetUrl(method), ProxyCallback(std::move(callback)), SafeHeader(std::move(header), ""));
}
