/*
 * Wraps OpenSSL so that callers pass and receive plain byte strings. Both AES modes run through
 * the Cipher helper, which reports a bad key, bad padding or a failed tag as an empty optional
 * from Run. NewGuid draws from the secure source until SeedGuids sets a shared, mutex-guarded
 * state, and from then on walks a chain of hashes.
 */
#include "platform/Crypto.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/Text.h"

namespace platform::Crypto {
namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr size_t kSealKeySize = 32;
constexpr size_t kGuidSize = 16;

// OpenSSL's own exit handler would run before the worker threads that still use it have been joined.
[[maybe_unused]] const int kStarted = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

const unsigned char* In(std::string_view bytes) {
  // An empty view may hold a null pointer, which some OpenSSL calls take as an argument left out,
  // so the empty case gets a real address.
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
int Size(std::string_view bytes) { return static_cast<int>(bytes.size()); }

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
  std::string digest(EVP_MD_get_size(kind), '\0');
  EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr);
  return digest;
}

enum class Direction { Decrypt, Encrypt };

/// One pass of a cipher over some bytes.
class Cipher {
 public:
  Cipher(const EVP_CIPHER* kind, Direction direction, std::string_view key, std::string_view nonce = {}) {
    // A null kind, which EcbFor gives for an unsupported key length, does not throw here; it
    // leaves ready_ false and Run returns nothing.
    ready_ = kind && EVP_CipherInit(context_.get(), kind, In(key), In(nonce), static_cast<int>(direction));
  }

  std::optional<std::string> Run(std::string_view input) {
    // Leaves room for padding, which can add a whole block: 16 plain bytes become 32 in ECB mode.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0, tail = 0;
    // The final step checks the padding, or the tag in GCM, so when it fails the bytes already
    // decrypted are dropped and never returned.
    if (!ready_ || !EVP_CipherUpdate(context_.get(), Out(output), &body, In(input), Size(input)) ||
        !EVP_CipherFinal_ex(context_.get(), Out(output) + body, &tail)) {
      return std::nullopt;
    }
    output.resize(body + tail);
    return output;
  }

  // For encryption, after Run: the final step there computes the tag.
  std::string Tag() {
    std::string tag(kTagSize, '\0');
    EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data());
    return tag;
  }

  // For decryption, before Run, whose final step compares against this tag.
  void ExpectTag(std::string tag) { EVP_CIPHER_CTX_ctrl(context_.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()); }

 private:
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
  bool ready_ = false;
};

const EVP_CIPHER* EcbFor(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

std::mutex guidMutex;
/// Empty unless the GUIDs are seeded.
std::string guidState;

std::string NextGuidBytes() {
  // Held over both the hash step and the read, so two threads cannot take the same link of the
  // seeded chain.
  const std::lock_guard guard(guidMutex);
  if (guidState.empty()) return RandomBytes(kGuidSize);
  guidState = Sha256(guidState);
  return guidState.substr(0, kGuidSize);
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }
std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string mac(EVP_MD_get_size(EVP_sha256()), '\0');
  HMAC(EVP_sha256(), In(key), Size(key), In(bytes), bytes.size(), Out(mac), nullptr);
  return mac;
}

std::optional<std::string> AesEcbEncrypt(std::string_view key, std::string_view plain) {
  return Cipher(EcbFor(key), Direction::Encrypt, key).Run(plain);
}

std::optional<std::string> AesEcbDecrypt(std::string_view key, std::string_view cipher) {
  return Cipher(EcbFor(key), Direction::Decrypt, key).Run(cipher);
}

std::string Seal(std::string_view key, std::string_view plain) {
  if (key.size() != kSealKeySize) throw std::invalid_argument("A sealing key has 32 bytes");
  // GCM needs a fresh nonce for each message under one key; a repeat would expose relations
  // between the texts and allow forged tags.
  const std::string nonce = RandomBytes(kNonceSize);
  Cipher cipher(EVP_aes_256_gcm(), Direction::Encrypt, key, nonce);
  const std::string body = cipher.Run(plain).value();
  // The layout is 12 bytes of nonce, 16 of tag, then the body, which GCM does not pad: 100 plain
  // bytes seal to 128. Unseal cuts at the same offsets, so change both together.
  return nonce + cipher.Tag() + body;
}

std::optional<std::string> Unseal(std::string_view key, std::string_view sealed) {
  // The length test also keeps the substr calls below in range. Exactly 28 bytes is valid and
  // holds an empty text.
  if (key.size() != kSealKeySize || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  Cipher cipher(EVP_aes_256_gcm(), Direction::Decrypt, key, sealed.substr(0, kNonceSize));
  cipher.ExpectTag(std::string(sealed.substr(kNonceSize, kTagSize)));
  return cipher.Run(sealed.substr(kNonceSize + kTagSize));
}

std::string Hex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string Base64Encode(std::string_view bytes) {
  // The extra byte is for the NUL that EVP_EncodeBlock writes but does not count: 5 bytes get a
  // buffer of 9 and a text of 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), Size(bytes)));
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string compact(text);
  std::erase_if(compact, [](char c) { return Text::kWhiteSpace.find(c) != std::string_view::npos; });
  const std::string digits = Text::TrimEnd(compact, "=");
  const size_t padding = compact.size() - digits.size();
  // An "=" anywhere but at the end stays in digits and fails the alphabet test.
  if (compact.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(kAlphabet) != digits.npos) return std::nullopt;
  std::string bytes(compact.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(Out(bytes), In(compact), Size(compact)) < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, of which 1 is kept.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

bool SecureEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Out(bytes), Size(bytes)) != 1) throw std::runtime_error("The system has no secure random source");
  return bytes;
}

std::string NewGuid() {
  std::string bytes = NextGuidBytes();
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version 4.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // The standard variant.
  std::string guid = Hex(bytes);
  // Each position counts the dashes already inserted, so the order must stay ascending; the groups
  // come out as 8-4-4-4-12.
  for (const size_t dash : {8, 13, 18, 23}) guid.insert(dash, "-");
  return guid;
}

void SeedGuids(std::string_view seed) {
  const std::lock_guard guard(guidMutex);
  // Hashing makes the state non-empty even for an empty seed, so NextGuidBytes takes the seeded
  // path after this call.
  guidState = Sha256(seed);
}

}  // namespace platform::Crypto
