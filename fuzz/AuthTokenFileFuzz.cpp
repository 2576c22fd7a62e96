// The stand-in's remember-me token file as a restarted service reads it:
// any bytes. A parsed file names only digests and users of the file's form,
// and writing its tokens back gives a file that reads as the same tokens.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "services/AuthTokenFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto tokens = Qn::Services::ParseAuthTokenFile(bytes);
  if (!tokens)
    return 0;
  FUZZ_CHECK(size <= Qn::Services::kMaxAuthTokenFileBytes, "an oversized file parsed");
  for (const auto& [digest, user] : *tokens) {
    FUZZ_CHECK(digest.size() == 64 && digest.find_first_not_of("0123456789ABCDEF") == std::string::npos,
               "a digest not of the file's form");
    FUZZ_CHECK(!user.empty() && user.size() <= 64 && user.find_first_of(" \n\r\t") == std::string::npos,
               "a user not of the file's form");
  }
  FUZZ_CHECK(Qn::Services::ParseAuthTokenFile(Qn::Services::AuthTokenFileBytes(*tokens)) == tokens,
             "the written tokens read back otherwise");
  return 0;
}
