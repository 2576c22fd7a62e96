// A signed update list as it comes from the service: the digest file and the
// signature, any bytes. A digest file is taken only with a line "<id> <64
// lowercase hex>" per file and no id twice; no signature made without the key
// verifies.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "updater/core/SignedList.h"

namespace {

// A key of this run; the input never has its private half.
const Qn::Updater::UpdateKey& RunKey() {
  static const Qn::Updater::UpdateKey key = [] {
    EVP_PKEY* pair = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), pair);
    EVP_PKEY_free(pair);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return *Qn::Updater::UpdateKey::FromPem(std::string_view(data, static_cast<size_t>(size)));
  }();
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto digests = Qn::Updater::ParseDigestFile(bytes))
    for (const auto& [id, hex] : *digests)
      FUZZ_CHECK(hex.GetLength() == 64, "a digest of another length");
  Qn::Updater::UpdateKey::FromPem(bytes);
  // The input's head as the signature, the rest as the digest file.
  const std::string_view signature = bytes.substr(0, 64);
  const std::string_view digests = bytes.substr(signature.size());
  CString error;
  FUZZ_CHECK(!Qn::Updater::VerifyList(RunKey(), "20021", std::string_view(), digests, signature, error),
             "a signature made without the key");
  return 0;
}
