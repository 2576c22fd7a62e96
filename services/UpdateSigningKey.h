#pragma once
// The key with which the stand-in's update service signs its update lists:
// an Ed25519 key made afresh for each service, so that a client trusts only
// the service whose public key it was given. Signing is thread-safe.
#include <openssl/types.h>

#include <string>
#include <string_view>

namespace Qn::Services {

class UpdateSigningKey {
 public:
  UpdateSigningKey();
  ~UpdateSigningKey();
  UpdateSigningKey(const UpdateSigningKey&) = delete;
  UpdateSigningKey& operator=(const UpdateSigningKey&) = delete;

  // The 64-byte raw Ed25519 signature of the message.
  std::string Sign(std::string_view message) const;
  // The public half as PEM ("-----BEGIN PUBLIC KEY-----", SubjectPublicKeyInfo).
  std::string PublicKeyPem() const;

 private:
  EVP_PKEY* m_key;
};

// The 32 raw bytes of the SHA-256 of the bytes.
std::string Sha256(std::string_view bytes);

}  // namespace Qn::Services
