#include "devserver/Backend.h"

#include <algorithm>

#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

constexpr size_t kMacDigits = 64;
/// Enough for any Unix time in milliseconds that a signature can be dated.
constexpr size_t kMostTimeDigits = 15;
/// The first blocks of a body that are decrypted before it is read whole.
constexpr size_t kBlocksLookedAt = 64;
constexpr size_t kBlock = 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

bool IsSigned(const Signature& signature, const std::string& plainBody) {
  const std::string message = AppSettings::GetString("backend.app_id") + std::to_string(signature.ms) + plainBody;
  const std::string mac = Crypto::HmacSha256(AppSettings::GetString("backend.signing_secret"), message);
  return Crypto::SecureEquals(signature.mac, Crypto::Hex(mac));
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

/// Text as a plain body begins: no control but blanks and line breaks. A block may end inside a character of UTF-8,
/// so its bytes above ASCII are not checked.
bool IsText(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 || c == '\t' || c == '\n' || c == '\r';
  });
}

}  // namespace

std::optional<std::string> DecryptBody(std::string_view body, std::string_view key) {
  const auto cipher = Crypto::Base64Decode(body);
  return cipher ? Crypto::AesEcbDecrypt(key, *cipher) : std::nullopt;
}

bool MayDecrypt(std::string_view start, std::string_view key) {
  std::string bytes;
  uint32_t group = 0;
  int inGroup = 0;
  bool padded = false;
  for (const char c : start) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const int value = Base64Value(c);
    if (value < 0 || padded) return false;
    group = group << 6 | static_cast<uint32_t>(value);
    if (++inGroup == 4) {
      if (bytes.size() < kBlocksLookedAt * kBlock) {
        bytes += static_cast<char>(group >> 16);
        bytes += static_cast<char>(group >> 8);
        bytes += static_cast<char>(group);
      }
      group = 0;
      inGroup = 0;
    }
  }
  // In ECB each block decrypts alone: followed by the block that padding alone makes, it decrypts to itself. The last
  // block that has come may be the body's last, which ends in padding, and is not looked at.
  const auto padding = Crypto::AesEcbEncrypt(key, "");
  if (!padding) return false;
  for (size_t block = 0; block + 2 * kBlock <= bytes.size(); block += kBlock) {
    const auto plain = Crypto::AesEcbDecrypt(key, bytes.substr(block, kBlock) + *padding);
    if (!plain || !IsText(*plain)) return false;
  }
  return true;
}

std::optional<Signature> Signature::Parse(std::string_view text) {
  const auto parts = Text::Split(text, ',');
  if (parts.size() != 3 || parts[2] != AppSettings::GetString("backend.key_id")) return std::nullopt;
  const std::string& mac = parts[0];
  const std::string& ms = parts[1];
  if (mac.size() != kMacDigits || !std::ranges::all_of(mac, IsLowerHex)) return std::nullopt;
  if (ms.empty() || ms.size() > kMostTimeDigits || !std::ranges::all_of(ms, IsDigit) ||
      (ms[0] == '0' && ms.size() > 1)) {
    return std::nullopt;
  }
  return Signature{mac, std::stoll(ms)};
}

std::optional<std::string_view> SignatureLedger::Dated(int64_t signedMs) const {
  const int64_t now = options_.UnixMs();
  if (signedMs < now - kWindowMs || signedMs > now + kWindowMs) return "the signature is out of date";
  return std::nullopt;
}

void SignatureLedger::Forget(std::map<std::string, Sender>::iterator sender) {
  auto& [ms, mac] = *sender->second.seen.begin();
  sender->second.forgottenUpTo = std::max(sender->second.forgottenUpTo, ms);
  byDate_.erase({ms, mac});
  macs_.erase(mac);
  sender->second.seen.erase(sender->second.seen.begin());
}

std::optional<std::string_view> SignatureLedger::Admit(const Signature& signature, const std::string& sender) {
  if (auto refusal = Dated(signature.ms)) return refusal;
  const int64_t now = options_.UnixMs();
  const std::lock_guard lock(mutex_);
  while (!byDate_.empty() && byDate_.begin()->first < now - kWindowMs) {
    const auto [ms, mac] = *byDate_.begin();
    const auto remembered = macs_.find(mac);
    const auto owner = senders_.find(remembered->second.second);
    owner->second.seen.erase({ms, mac});
    if (owner->second.seen.empty() && owner->second.forgottenUpTo < now - kWindowMs) senders_.erase(owner);
    macs_.erase(remembered);
    byDate_.erase(byDate_.begin());
  }
  // Two players may sign the same text in the same millisecond, but one sender never sends one signature twice.
  std::string key = sender + '\0' + signature.mac;
  if (macs_.contains(key)) return "the signature was used before";
  auto& own = senders_[sender];
  if (signature.ms <= own.forgottenUpTo) return "the signature is too old to tell from a replay";
  if (signature.ms > now + kAheadMs) {
    const auto ahead = own.seen.lower_bound({now + kAheadMs + 1, std::string()});
    if (static_cast<size_t>(std::distance(ahead, own.seen.end())) >= kMostAheadPerSender) {
      return "the sender has signed as much ahead of the server's time as it may";
    }
  }
  own.seen.emplace(signature.ms, key);
  byDate_.emplace(signature.ms, key);
  macs_.emplace(std::move(key), std::pair{signature.ms, sender});
  if (own.seen.size() > kMostPerSender) Forget(senders_.find(sender));
  if (macs_.size() > kMostRemembered) {
    Forget(std::ranges::max_element(senders_, {}, [](const auto& entry) { return entry.second.seen.size(); }));
  }
  return std::nullopt;
}

size_t SignatureLedger::Remembered(const std::string& sender) const {
  const std::lock_guard lock(mutex_);
  const auto found = senders_.find(sender);
  return found == senders_.end() ? 0 : found->second.seen.size();
}

size_t SignatureLedger::Remembered() const {
  const std::lock_guard lock(mutex_);
  return macs_.size();
}

Service::Handler InBackendEnvelope(std::shared_ptr<SignatureLedger> ledger, Proof proof, Service::Handler handler) {
  return
      [ledger = std::move(ledger), proof = std::move(proof), handler = std::move(handler)](Request request) -> Reply {
        const std::string key = AppSettings::GetString("backend.body_key");
        if (request.method == "POST" || request.method == "PUT") {
          auto plain = DecryptBody(request.body, key);
          if (!plain) return {400, "the body does not decrypt"};
          request.body = std::move(*plain);
        }
        const auto signature = Signature::Parse(request.Header("X-Quorvane-Sign"));
        if (!signature || !IsSigned(*signature, request.body)) return {401, "wrong signature"};
        // A signature of the wrong time is refused before it costs the ledger anything, and so is one that proves
        // nobody.
        if (const auto refusal = ledger->Dated(signature->ms)) return {401, std::string(*refusal)};
        auto sender = proof(request);
        if (auto* refusal = std::get_if<Reply>(&sender)) return std::move(*refusal);
        if (const auto refusal = ledger->Admit(*signature, std::get<std::string>(sender))) {
          return {401, std::string(*refusal)};
        }
        Reply reply = handler(request);
        if (reply.status == 200) reply.body = Crypto::Base64Encode(Crypto::AesEcbEncrypt(key, reply.body).value());
        return reply;
      };
}

}  // namespace devserver
