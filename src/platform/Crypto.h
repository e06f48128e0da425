#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Ciphers, digests and encodings. Strings hold raw bytes; wrap a result in Hex or Base64Encode to get text.
namespace platform::Crypto {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// AES in ECB mode with PKCS #7 padding, as the web services speak it. Nothing when the key is not 16, 24 or 32 bytes
/// long or the cipher bytes are malformed.
std::optional<std::string> AesEcbEncrypt(std::string_view key, std::string_view plain);
std::optional<std::string> AesEcbDecrypt(std::string_view key, std::string_view cipher);

/// Authenticated encryption (AES-256-GCM, 32-byte key) for secrets kept on the device. Unseal gives nothing when the
/// bytes were changed or the key is another.
std::string Seal(std::string_view key, std::string_view plain);
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);

/// Lower-case.
std::string Hex(std::string_view bytes);
/// The standard alphabet, padded, on one line.
std::string Base64Encode(std::string_view bytes);
/// Ignores white space; nothing for anything else that is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

/// Compares in a time that does not tell where two signatures differ.
bool SecureEquals(std::string_view a, std::string_view b);
/// From the system's secure source, whatever the seed of Random.
std::string RandomBytes(size_t count);
/// A version 4 GUID from the secure source: "0f8fad5b-d9cb-469f-a165-70867728950e".
std::string NewGuid();
/// Makes NewGuid a repeatable sequence, for runs that must be repeatable from a seed.
void SeedGuids(std::string_view seed);

}  // namespace platform::Crypto
