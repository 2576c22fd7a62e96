/*
 * Wraps OpenSSL for the signing of messages with a fresh Ed25519 key and for SHA-256 digests; a
 * checked library call that fails aborts the process, so callers have no error to handle.
 */
#include "services/UpdateSigningKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <memory>

namespace Qn::Services {

namespace {

constexpr size_t kSignatureSize = 64;

}  // namespace

UpdateSigningKey::UpdateSigningKey() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
  if (!m_key)
    std::abort();  // only a broken crypto library fails here
}

UpdateSigningKey::~UpdateSigningKey() { EVP_PKEY_free(m_key); }

// Each call makes its own context, so calls on several threads share only the key.
std::string UpdateSigningKey::Sign(std::string_view message) const {
  std::string signature(kSignatureSize, '\0');
  // Goes in as the room in the buffer and comes back as the bytes written, which must be 64.
  size_t size = signature.size();
  // Ed25519 signs the message itself: no digest is named.
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key) != 1 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
      size != kSignatureSize)
    std::abort();
  return signature;
}

std::string UpdateSigningKey::PublicKeyPem() const {
  const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
  if (!out || PEM_write_bio_PUBKEY(out.get(), m_key) != 1)
    std::abort();
  char* text = nullptr;
  // The text belongs to the BIO and has no terminating null, so it is copied by its length before
  // out is freed.
  const long size = BIO_get_mem_data(out.get(), &text);
  return std::string(text, static_cast<size_t>(size));
}

std::string Sha256(std::string_view bytes) {
  std::string digest(32, '\0');
  if (EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), nullptr,
                 EVP_sha256(), nullptr) != 1)
    std::abort();
  return digest;
}

}  // namespace Qn::Services
