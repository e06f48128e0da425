/*
 * Checks hashing, encryption, text encodings and the key store against known results, then feeds
 * them damaged input. Refusal shows as an empty result, so no test expects an exception.
 */
#include "platform/Crypto.h"

#include <gmock/gmock.h>

#include "platform/KeyStore.h"
#include "platform/Paths.h"

using namespace platform;
using namespace platform::Crypto;

TEST(Crypto, MatchesThePublishedVectors) {
  EXPECT_EQ(Hex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Hex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  const std::string zeros(16, '\0');
  const std::string cipher = AesEcbEncrypt(zeros, zeros).value();
  // One block of 16 bytes becomes 32, because padding adds a whole block even when the text
  // already fills one.
  EXPECT_EQ(Hex(cipher), "66e94bd4ef8a2c3b884cfa59ca342b2e0143db63ee66b0cdff9f69917680151e");
  EXPECT_EQ(AesEcbDecrypt(zeros, cipher), zeros);
  EXPECT_EQ(Base64Encode("foob"), "Zm9vYg==");
  EXPECT_EQ(Base64Decode("Zm9v\nYg=="), "foob");
  EXPECT_THAT(NewGuid(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(Crypto, RefusesMalformedInput) {
  EXPECT_FALSE(AesEcbEncrypt("short", "text"));
  EXPECT_FALSE(AesEcbDecrypt(std::string(16, 'k'), "not a whole block"));
  // Each text breaks another rule: length, padding in the middle, too much padding, a foreign
  // character.
  for (const char* text : {"Zm9", "Zm=v", "Z===", "Zm9!"}) EXPECT_FALSE(Base64Decode(text)) << text;
}

TEST(KeyStore, KeepsAKeyThatOnlyTheUserCanRead) {
  std::string sealed = Seal(KeyStore::GetOrCreateKey("../tokens"), "secret");
  EXPECT_EQ(Unseal(KeyStore::GetOrCreateKey("../tokens"), sealed), "secret");
  // One flipped bit must be enough for the text to be refused.
  sealed.back() ^= 1;
  EXPECT_FALSE(Unseal(KeyStore::GetOrCreateKey("../tokens"), sealed));

  using std::filesystem::perms;
  // The name climbs out with "../", yet the key's file is expected inside this folder.
  const std::filesystem::directory_iterator file(Paths::DataDir() / "keys");
  EXPECT_EQ(file->status().permissions(), perms::owner_read | perms::owner_write);
}
