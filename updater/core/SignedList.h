#pragma once
// The update lists are trusted only when signed. Each list archive holds the
// list "<n>.dat", its digest file "<n>.digest" (one line "<id> <SHA-256 of
// that file's update archive in 64 lowercase hex digits>" per offered file)
// and "<n>.sig", the Ed25519 signature of SignedMessage. The public key is a
// PEM file installed beside the program, never built in.
#include <openssl/evp.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/CString.h"

namespace Qn::Updater {

inline constexpr char16_t kUpdateKeyFile[] = u"UpdateKey.pem";

// File id to the hex digest of its update archive.
using ArchiveDigests = std::map<int32_t, CString>;

class UpdateKey {
 public:
  // The Ed25519 public key of the PEM file; none, with the reason, when it
  // cannot be read or is no such key.
  static std::optional<UpdateKey> Load(const CString& path, CString& error);
  // The key of PEM text.
  static std::optional<UpdateKey> FromPem(std::string_view pem);

  bool Verify(std::string_view message, std::string_view signature) const;

 private:
  explicit UpdateKey(EVP_PKEY* key) : m_key(key, EVP_PKEY_free) {}
  std::shared_ptr<EVP_PKEY> m_key;
};

// What the signature covers: the list's name and the SHA-256 of its list and
// digest files, so that no list passes for another and no file for another's.
std::string SignedMessage(std::string_view name, std::string_view list, std::string_view digests);

// The digest file's lines; none unless every line is "<id> <64 hex>\n" and no
// id comes twice.
std::optional<ArchiveDigests> ParseDigestFile(std::string_view bytes);

// The digests of a list whose signature verifies; none, with the reason, when
// the signature or the digest file fails.
std::optional<ArchiveDigests> VerifyList(const UpdateKey& key, std::string_view name, std::string_view list,
                                         std::string_view digests, std::string_view signature, CString& error);

}  // namespace Qn::Updater
