#include "services/net/QuorvaneRequest.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "core/AESUtil.h"
#include "core/Logging.h"
#include "core/WebTime.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"

using Net::RequestCallback;
using Net::RequestResult;

namespace {

/// A reply dated this far from the time that its request was signed with tells of a refusal for the time.
constexpr int64_t kMostSkewMs = 30'000;
/// A refusal of a request signed further than this ahead of the reply's date may be one for the time: the backend gives
/// a sender only a small share of signatures dated ahead of its clock.
constexpr int64_t kMostAheadMs = 2'000;

std::string BodyKey() { return AppSettings::GetString("backend.body_key"); }

int64_t MonotonicMs() { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Monotonic()).count(); }

/// The backend's clock, as the Date of its latest reply gave it, counted on by the monotonic clock, so that the
/// device's clock, set wrong or set while the game runs, moves it not. Any thread.
class ServerClock {
 public:
  static ServerClock& Instance() {
    static ServerClock clock;
    return clock;
  }

  /// The server's time that the reply gives, which is then learnt; none when it gives none.
  std::optional<int64_t> Learn(const RequestResult& result) {
    if (result.Date.empty()) return std::nullopt;
    const auto date = DateTime::ParseRfc1123(result.Date);
    if (!date) return std::nullopt;
    // The header counts whole seconds: the server's time lies within the second after it.
    const int64_t serverMs = date->UnixMs() + 500;
    const std::lock_guard lock(mutex_);
    originMs_ = serverMs - MonotonicMs();
    return serverMs;
  }

  /// What the backend's replies said, else the web time, else the device's clock.
  int64_t NowMs() {
    {
      const std::lock_guard lock(mutex_);
      if (originMs_) return *originMs_ + MonotonicMs();
    }
    return WebTime::UnixMs().value_or(Clock::UnixMs());
  }

  /// The backend takes each signature once, and GETs all sign the same empty text, so no two requests of this device
  /// are dated the same millisecond: one made in or before the millisecond of the last is dated the one after it. A
  /// reply moves the server's time back by up to a second, or by more when the frames of the clock ran ahead of it;
  /// only a clock put back further than the backend's clock may be from the signature is followed.
  int64_t SigningMs() {
    const int64_t now = NowMs();
    const std::lock_guard lock(mutex_);
    lastSigned_ = now > lastSigned_ || lastSigned_ - now > kMostSkewMs ? now : lastSigned_ + 1;
    return lastSigned_;
  }

 private:
  std::mutex mutex_;
  std::optional<int64_t> originMs_;
  int64_t lastSigned_ = 0;
};

std::string SignAt(int64_t ms, std::string_view appId, std::string_view keyId, std::string_view secret,
                   std::string_view data) {
  const std::string mac = Crypto::HmacSha256(secret, fmt::format("{}{}{}", appId, ms, data));
  return fmt::format("{},{},{}", Crypto::Hex(mac), ms, keyId);
}

RequestResult Decrypted(const RequestResult& result, std::string_view path) {
  if (result.HasError()) return result;
  try {
    RequestResult plain = RequestResult::Ok(AESUtil::Decrypt(result.Message, BodyKey()));
    plain.Date = result.Date;
    return plain;
  } catch (const std::exception& failure) {
    // The path without its query, which may name the player's keys; the reply itself may be anything.
    Logging::Error("The backend's reply to {} is refused: {} ({} bytes)", path.substr(0, path.find('?')),
                   failure.what(), result.Message.size());
    return RequestResult::Error(RequestResult::kNoReply, failure.what());
  }
}

/// Sends the request with the header given.
using Transport = std::function<void(const Quorvane::Header&, RequestCallback)>;

/// Signs with the server's time and sends. A refusal for the time (a 401 dated far from the signature) teaches the
/// server's time, and the request is signed with it and sent once more; the caller hears only the last answer.
void SendSigned(std::string_view method, std::shared_ptr<const Transport> transport, Quorvane::Header header,
                std::string plainBody, RequestCallback callback, bool retried = false) {
  const int64_t signedMs = ServerClock::Instance().SigningMs();
  Quorvane::Header signedHeader = header;
  signedHeader.SetXQuorvaneSign(SignAt(signedMs, AppSettings::GetString("backend.app_id"),
                                       AppSettings::GetString("backend.key_id"),
                                       AppSettings::GetString("backend.signing_secret"), plainBody));
  (*transport)(
      signedHeader, [=, path = std::string(method), header = std::move(header), plainBody = std::move(plainBody),
                     callback = std::move(callback)](const RequestResult& result) {
        const auto serverMs = ServerClock::Instance().Learn(result);
        if (!retried && result.ErrorCode == "401" && serverMs &&
            (std::abs(*serverMs - signedMs) > kMostSkewMs || signedMs - *serverMs > kMostAheadMs)) {
          Logging::Debug("The backend refused a request signed {0} s from its clock; signing it again with its time",
                         (signedMs - *serverMs) / 1000);
          return SendSigned(path, transport, header, plainBody, callback, true);
        }
        if (callback) callback(Decrypted(result, path));
      });
}

}  // namespace

std::string Quorvane::Request::Sign(std::string_view appId, std::string_view keyId, std::string_view secret,
                                    std::string_view data) {
  return SignAt(ServerClock::Instance().SigningMs(), appId, keyId, secret, data);
}

std::string QuorvaneRequest::GetUrl(std::string_view method) {
  const std::string base = AppSettings::GetString("backend.url");
  return base.empty() ? "" : fmt::format("{}/{}", base, method);
}

void QuorvaneRequest::Post(std::string_view method, std::string_view body, RequestCallback callback,
                           Quorvane::Header header) {
  auto transport = std::make_shared<const Transport>([url = GetUrl(method), cipher = AESUtil::Encrypt(body, BodyKey())](
                                                         const Quorvane::Header& signedHeader, RequestCallback done) {
    Quorvane::Request::Post(url, cipher, std::move(done), signedHeader);
  });
  SendSigned(method, std::move(transport), std::move(header), std::string(body), std::move(callback));
}

void QuorvaneRequest::Put(std::string_view method, std::string_view body, RequestCallback callback,
                          Quorvane::Header header) {
  auto transport = std::make_shared<const Transport>([url = GetUrl(method), cipher = AESUtil::Encrypt(body, BodyKey())](
                                                         const Quorvane::Header& signedHeader, RequestCallback done) {
    Quorvane::Request::Put(url, cipher, std::move(done), signedHeader);
  });
  SendSigned(method, std::move(transport), std::move(header), std::string(body), std::move(callback));
}

void QuorvaneRequest::Get(std::string_view method, RequestCallback callback, Quorvane::Header header) {
  auto transport = std::make_shared<const Transport>(
      [url = GetUrl(method)](const Quorvane::Header& signedHeader, RequestCallback done) {
        Quorvane::Request::Get(url, std::move(done), signedHeader);
      });
  SendSigned(method, std::move(transport), std::move(header), "", std::move(callback));
}

void QuorvaneRequest::Delete(std::string_view method, RequestCallback callback, Quorvane::Header header) {
  auto transport = std::make_shared<const Transport>(
      [url = GetUrl(method)](const Quorvane::Header& signedHeader, RequestCallback done) {
        Quorvane::Request::Delete(url, std::move(done), signedHeader);
      });
  SendSigned(method, std::move(transport), std::move(header), "", std::move(callback));
}
