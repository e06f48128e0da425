#pragma once

#include <string>
#include <string_view>

/// Texts as the backend and the event collector exchange them: AES in ECB mode, in Base64. Both operations throw
/// std::invalid_argument for a key that is not 16, 24 or 32 bytes long. Safe on any thread.
namespace AESUtil {

std::string Encrypt(std::string_view input, std::string_view key);
/// Also throws for a text that is not Base64 or does not decrypt.
std::string Decrypt(std::string_view cipherText, std::string_view key);

}  // namespace AESUtil
