#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "devserver/Service.h"

namespace devserver {

/// The plain text of a body that is AES in Base64; nothing when it is not, or the key is another.
std::optional<std::string> DecryptBody(std::string_view body, std::string_view key);

/// The signatures that a service has let in lately. A signature is dated, so one dated far from the server's time is
/// refused, and one seen before is a replay: the ledger remembers each for as long as its date would let it in.
class SignatureLedger {
 public:
  /// How far a signature's date may be from the server's time, either way.
  static constexpr int64_t kWindowMs = 10 * 60 * 1000;
  /// When more are remembered, the oldest are forgotten, and nothing dated before them is let in.
  static constexpr size_t kMostRemembered = 100'000;

  explicit SignatureLedger(const Options& options) : options_(options) {}

  /// Nothing when it is let in, which it then never is again; else why not. `key` is what makes a signature one of a
  /// kind: two players may sign the same text in the same millisecond, so it holds whose session signed it too.
  std::optional<std::string_view> Admit(int64_t signedMs, std::string key);

 private:
  const Options& options_;
  std::mutex mutex_;
  std::set<std::pair<int64_t, std::string>> seen_;
  /// Nothing dated at or before this is let in any more, since it may have been forgotten.
  int64_t forgottenUpTo_ = INT64_MIN;
};

/// Puts a handler inside the backend's envelope. A request whose signature is wrong, out of date or used before (401),
/// or whose body does not decrypt (400), never reaches it; it sees the plain body, and the body of its 200 replies is
/// encrypted.
Service::Handler InBackendEnvelope(std::shared_ptr<SignatureLedger> ledger, Service::Handler handler);

}  // namespace devserver
