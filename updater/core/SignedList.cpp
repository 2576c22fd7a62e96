/*
 * Decides with OpenSSL whether an update list may be used. VerifyList rebuilds the signed message
 * from the list's name and the hashes of its two files, checks it against the key, and only then
 * parses the digest file, so digests from an unsigned list are not returned. UpdateKey is obtained
 * through Load or FromPem, and its copies share one EVP_PKEY.
 */
#include "updater/core/SignedList.h"

#include <openssl/pem.h>
#include <openssl/sha.h>

#include <charconv>

#include "app/common/WholeFile.h"
#include "platform/base/TextConvert.h"

namespace Qn::Updater {

namespace {

constexpr size_t kMaxKeyFile = 64 * 1024;
constexpr size_t kDigestHexLength = 64;
constexpr size_t kSignatureLength = 64;

std::string Sha256(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool IsLowerHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  return true;
}

}  // namespace

std::optional<UpdateKey> UpdateKey::FromPem(std::string_view pem) {
  // The BIO reads the caller's bytes in place, so `pem` has to stay alive until the key is parsed.
  const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                      BIO_free);
  EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  if (!key)
    return std::nullopt;
  // The PEM reader accepts public keys of other kinds too, so the type is checked here. Until
  // UpdateKey takes ownership the key is a bare pointer, and this path must free it by hand.
  if (EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
    EVP_PKEY_free(key);
    return std::nullopt;
  }
  return UpdateKey(key);
}

std::optional<UpdateKey> UpdateKey::Load(const CString& path, CString& error) {
  std::string pem;
  if (App::ReadWholeFile(path, pem, kMaxKeyFile) != 0) {
    error = FormatString(u"无法读取升级签名公钥 %s。", path.GetString());
    return std::nullopt;
  }
  std::optional<UpdateKey> key = FromPem(pem);
  if (!key)
    error = FormatString(u"升级签名公钥 %s 无效。", path.GetString());
  return key;
}

bool UpdateKey::Verify(std::string_view message, std::string_view signature) const {
  if (signature.size() != kSignatureLength)
    return false;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 does its own hashing: no digest is named, and the whole message goes through the
  // one-shot call rather than in pieces. OpenSSL may report failure as 0 or as a negative number,
  // so only 1 counts as success.
  return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) == 1 &&
         EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::string SignedMessage(std::string_view name, std::string_view list, std::string_view digests) {
  std::string message = "VantorUpdateList\n";
  message.append(name);
  message += '\n';
  // Both hashes are raw bytes, 32 each, and need no separator because their length is fixed. For
  // the name "20021" the message is 17 + 5 + 1 + 64 = 87 bytes.
  return message + Sha256(list) + Sha256(digests);
}

std::optional<ArchiveDigests> ParseDigestFile(std::string_view bytes) {
  ArchiveDigests digests;
  // An empty file gives an empty map, not a failure; a last line without its newline refuses the
  // whole file.
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos)
      return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
      return std::nullopt;
    int32_t id = 0;
    const std::string_view idText = line.substr(0, blank);
    const auto [rest, failure] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    const std::string_view hex = line.substr(blank + 1);
    // The number must fill the whole id text: "12x" stops early, and an empty or too large one
    // reports an error. A second blank or a carriage return ends up in `hex` and breaks its length
    // of 64. emplace refuses a repeated id.
    if (failure != std::errc() || rest != idText.data() + idText.size() || hex.size() != kDigestHexLength ||
        !IsLowerHex(hex) || !digests.emplace(id, FromUtf8(hex)).second)
      return std::nullopt;
  }
  return digests;
}

std::optional<ArchiveDigests> VerifyList(const UpdateKey& key, std::string_view name, std::string_view list,
                                         std::string_view digests, std::string_view signature, CString& error) {
  if (!key.Verify(SignedMessage(name, list, digests), signature)) {
    error = FormatString(u"升级清单 %s 的签名无效。", FromUtf8(name).GetString());
    return std::nullopt;
  }
  std::optional<ArchiveDigests> parsed = ParseDigestFile(digests);
  if (!parsed)
    error = FormatString(u"升级清单 %s 的摘要文件无效。", FromUtf8(name).GetString());
  return parsed;
}

}  // namespace Qn::Updater
