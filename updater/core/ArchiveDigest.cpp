/*
 * Hashes a file piece by piece with OpenSSL and compares the result, as hex text, with an expected
 * digest.
 */
#include "updater/core/ArchiveDigest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

#include "platform/base/PathConvert.h"

namespace Qn::Updater {

namespace {

constexpr size_t kReadChunk = 64 * 1024;

}  // namespace

std::optional<CString> FileDigest(const CString& path) {
  std::ifstream file(ToLinuxPath(path.View()), std::ios::binary);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    return std::nullopt;
  std::vector<char> chunk(kReadChunk);
  // The last read usually comes up short and sets the end-of-file state, yet its bytes still
  // count, so they are hashed before the loop ends.
  while (file) {
    file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (file.gcount() > 0)
      EVP_DigestUpdate(context.get(), chunk.data(), static_cast<size_t>(file.gcount()));
  }
  // A loop ended by a read error gives no digest, rather than one of a partial file.
  if (!file.eof())
    return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
    return std::nullopt;
  static const char16_t kDigits[] = u"0123456789abcdef";
  CString hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xA5 becomes "a5".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xF];
  }
  return hex;
}

bool HasDigest(const CString& path, const CString& expected) {
  if (expected.IsEmpty())
    return false;
  const std::optional<CString> digest = FileDigest(path);
  // The text must match exactly, so an expected digest in capitals fails.
  return digest && *digest == expected;
}

}  // namespace Qn::Updater
