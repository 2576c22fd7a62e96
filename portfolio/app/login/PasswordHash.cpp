/*
 * Turns passwords into salted hashes of a fixed text form and checks given passwords against them.
 * HashPassword draws a random salt, derives the hash and joins prefix, salt and hash;
 * VerifyPassword cuts the text at the same offsets, derives again with the stored salt and
 * compares. IsPasswordHash chooses between that path and a plain comparison.
 */
#include "portfolio/app/login/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <string>

#include "platform/base/TextConvert.h"

namespace Qn::AM {

namespace {

constexpr const char16_t* kPrefix = u"$1$";
constexpr int kPrefixLength = 3;
constexpr int kSaltBytes = 6;
constexpr int kHashBytes = 15;
// Byte counts divisible by 3 give base64 without padding.
constexpr int kSaltChars = kSaltBytes / 3 * 4;
constexpr int kHashChars = kHashBytes / 3 * 4;
constexpr int kStoredLength = kPrefixLength + kSaltChars + kHashChars;
// The count is not part of the stored text, so another value here would make the hashes already
// stored fail to verify.
constexpr int kIterations = 100000;

using Salt = std::array<unsigned char, kSaltBytes>;
using Hash = std::array<unsigned char, kHashBytes>;

bool Derive(const CString& password, const Salt& salt, Hash& hash) {
  const std::string text = ToUtf8(password.View());
  return PKCS5_PBKDF2_HMAC(text.data(), static_cast<int>(text.size()), salt.data(), kSaltBytes, kIterations,
                           EVP_sha256(), kHashBytes, hash.data()) == 1;
}

template <size_t N>
CString Encode(const std::array<unsigned char, N>& bytes) {
  // The extra element holds the NUL that EVP_EncodeBlock appends, which ends the text for
  // FromUtf8.
  std::array<unsigned char, N / 3 * 4 + 1> text{};
  EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(N));
  return FromUtf8(reinterpret_cast<const char*>(text.data()));
}

// The padding sign "=" is left out because neither byte count produces it.
bool IsBase64Char(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

template <size_t N>
bool Decode(const CString& text, std::array<unsigned char, N>& bytes) {
  const std::string ascii = ToUtf8(text.View());
  std::array<unsigned char, N> decoded{};
  // Checked before decoding, as EVP_DecodeBlock writes 3 bytes for every 4 characters: 20
  // characters fill exactly the 15 bytes of a hash, and more would run past the array.
  if (ascii.size() != N / 3 * 4) return false;
  if (EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(ascii.data()),
                      static_cast<int>(ascii.size())) != static_cast<int>(N))
    return false;
  bytes = decoded;
  return true;
}

}  // namespace

CString HashPassword(const CString& password) {
  Salt salt{};
  Hash hash{};
  // Callers take the empty text as failure and must test for it before storing a row.
  if (RAND_bytes(salt.data(), kSaltBytes) != 1 || !Derive(password, salt, hash)) return CString();
  return CString(kPrefix) + Encode(salt) + Encode(hash);
}

bool IsPasswordHash(const CString& stored) {
  if (stored.GetLength() != kStoredLength || stored.Left(kPrefixLength) != kPrefix) return false;
  for (int i = kPrefixLength; i < kStoredLength; ++i)
    if (!IsBase64Char(stored[i])) return false;
  return true;
}

bool VerifyPassword(const CString& stored, const CString& given) {
  if (!IsPasswordHash(stored)) return stored == given;
  Salt salt{};
  Hash expected{};
  Hash actual{};
  if (!Decode(stored.Mid(kPrefixLength, kSaltChars), salt) ||
      !Decode(stored.Mid(kPrefixLength + kSaltChars, kHashChars), expected) || !Derive(given, salt, actual))
    return false;
  // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how much
  // of a hash matched.
  return CRYPTO_memcmp(expected.data(), actual.data(), kHashBytes) == 0;
}

}  // namespace Qn::AM
