#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include "devserver/Service.h"

namespace devserver {

/// The plain text of a body that is AES in Base64; nothing when it is not, or the key is another.
std::optional<std::string> DecryptBody(std::string_view body, std::string_view key);
/// Whether `start`, the first bytes of a body, may begin one that is AES in Base64 under `key`: each is of Base64's
/// alphabet, and the first block decrypts to text. A body that fails this is refused before the rest of it is read.
bool MayDecrypt(std::string_view start, std::string_view key);

/// A backend signature, "MAC,milliseconds,key id", read strictly: a MAC of 64 lower-case hexadecimal digits, a time
/// in plain decimal without sign, blank or leading zero, and the key id of the settings. So each signature has one
/// spelling only, and the time that the MAC covers is the time as it was sent.
struct Signature {
  std::string mac;
  int64_t ms = 0;

  static std::optional<Signature> Parse(std::string_view text);
};

/// The signatures that a service has let in lately. A signature is dated, so one dated far from the server's time is
/// refused, and one that its sender sent before is a replay, however it is spelt and whatever session header it
/// carries: the ledger remembers each MAC for as long as its date would let it in.
///
/// It remembers only signatures of requests that proved who sent them (a session that a login handed out, or the
/// identity that a login proves), each under that sender. A sender that has more remembered than its share forgets its
/// own oldest and is refused dated before them; when the ledger is full, the sender that holds the most forgets. So
/// nobody can push another sender's signatures out.
///
/// Many may send as one sender (every install signed in to one account logs in as it), so what one of them sends must
/// not refuse the others. A game signs with the server's time, learnt from its replies: of the signatures dated
/// ahead of that, a sender has a smaller share, and past it those are refused rather than pushing out its oldest, for
/// then everything dated before them would be refused, the honest signatures of the present among them.
class SignatureLedger {
 public:
  /// How far a signature's date may be from the server's time, either way.
  static constexpr int64_t kWindowMs = 10 * 60 * 1000;
  /// Far more than a player's game sends in the window.
  static constexpr size_t kMostPerSender = 2000;
  static constexpr size_t kMostRemembered = 50'000;
  /// A signature dated further than this ahead of the server's time is dated ahead: a game signs with the server's
  /// time, as the whole second of a reply's Date gives it, and signs again with it when it signed further ahead. A
  /// flood dated within this of the present pushes out, and so locks out what is dated before it, for no longer.
  static constexpr int64_t kAheadMs = 2'000;
  /// Of a sender's share, what it may have remembered dated ahead.
  static constexpr size_t kMostAheadPerSender = kMostPerSender / 4;

  explicit SignatureLedger(const Options& options) : options_(options) {}

  /// Whether a signature's date is near enough to the server's time; why not when it is not.
  std::optional<std::string_view> Dated(int64_t signedMs) const;
  /// Nothing when it is let in, which it then never is again; else why not.
  std::optional<std::string_view> Admit(const Signature& signature, const std::string& sender);
  /// The signatures remembered of a sender, and of all.
  size_t Remembered(const std::string& sender) const;
  size_t Remembered() const;

 private:
  struct Sender {
    std::set<std::pair<int64_t, std::string>> seen;
    /// Nothing of this sender dated at or before this is let in any more, since it may have been forgotten.
    int64_t forgottenUpTo = INT64_MIN;
  };

  void Forget(std::map<std::string, Sender>::iterator sender);

  const Options& options_;
  mutable std::mutex mutex_;
  /// Each sender's MACs remembered, with their dates and senders.
  std::map<std::string, std::pair<int64_t, std::string>, std::less<>> macs_;
  std::set<std::pair<int64_t, std::string>> byDate_;
  std::map<std::string, Sender> senders_;
};

/// Who a request speaks for, once it has proved it: a name that the ledger keeps its signatures under, or the refusal
/// of a request that proves nobody, whose signature is then not remembered.
using Proof = std::function<std::variant<std::string, Reply>(const Request&)>;

/// Puts a handler inside the backend's envelope. A request whose signature is wrong, out of date or used before, that
/// proves no sender (401), or whose body does not decrypt (400), never reaches it; it sees the plain body, and the
/// body of its 200 replies is encrypted. Routes with it should be concurrent: it guards the ledger itself.
Service::Handler InBackendEnvelope(std::shared_ptr<SignatureLedger> ledger, Proof proof, Service::Handler handler);

}  // namespace devserver
