/*
 * Keeps each secret in its own file, whose name is the hash of the secret's name.
 */
#include "platform/KeyStore.h"

#include <mutex>

#include "platform/Crypto.h"
#include "platform/Paths.h"

namespace platform {
namespace {

constexpr size_t kKeySize = 32;

/// Hashing makes any name a safe file name.
Paths::Path FileOf(std::string_view name) { return Paths::DataDir() / "keys" / Crypto::Hex(Crypto::Sha256(name)); }

}  // namespace

std::optional<std::string> KeyStore::Get(std::string_view name) { return Paths::ReadFile(FileOf(name)); }

bool KeyStore::Set(std::string_view name, std::string_view secret) { return Paths::WriteFile(FileOf(name), secret); }

void KeyStore::Remove(std::string_view name) {
  std::error_code ignored;
  std::filesystem::remove(FileOf(name), ignored);
}

std::string KeyStore::GetOrCreateKey(std::string_view name) {
  static std::mutex mutex;
  // Without the lock, two threads could both find no key, and the later write would replace one
  // already handed out.
  const std::lock_guard guard(mutex);
  // A stored value of another length, say 31 bytes, counts as missing.
  if (const auto key = Get(name); key && key->size() == kKeySize) return *key;
  std::string key = Crypto::RandomBytes(kKeySize);
  Set(name, key);
  return key;
}

}  // namespace platform
