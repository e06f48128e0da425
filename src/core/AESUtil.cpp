/*
 * Encrypts and then encodes as Base64, and decrypts in the reverse order, turning each failed step
 * into an exception so that no caller receives a partial text.
 */
#include "core/AESUtil.h"

#include <stdexcept>

#include "core/Prelude.h"
#include "platform/Crypto.h"

std::string AESUtil::Encrypt(std::string_view input, std::string_view key) {
  const auto cipher = Crypto::AesEcbEncrypt(key, input);
  if (!cipher) throw std::invalid_argument("An AES key is 16, 24 or 32 bytes long");
  return Crypto::Base64Encode(*cipher);
}

std::string AESUtil::Decrypt(std::string_view cipherText, std::string_view key) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const auto cipher = Crypto::Base64Decode(cipherText);
  if (!cipher) throw std::invalid_argument("The cipher text is not Base64");
  const auto plain = Crypto::AesEcbDecrypt(key, *cipher);
  if (!plain) throw std::invalid_argument("The cipher text does not decrypt with this key");
  // A leading UTF-8 byte order mark, three bytes long, is dropped, since a parser may reject a
  // text that starts with it.
  return plain->starts_with(kByteOrderMark) ? plain->substr(kByteOrderMark.size()) : *plain;
}
