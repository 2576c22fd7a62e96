// A user's stored password text as the ledger reads it back (a ledger file may
// come from an older build or an import): any text against any typed text.
// Only text of the hash's form is taken for a hash; anything else is clear
// text that matches itself alone.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/PasswordHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\n');
  const CString stored = FromUtf8(bytes.substr(0, split));
  const CString given = split == std::string_view::npos ? CString() : FromUtf8(bytes.substr(split + 1));
  const bool hash = Qn::AM::IsPasswordHash(stored);
  FUZZ_CHECK(!hash || (stored.GetLength() == 31 && stored.Left(3) == CString(u"$1$")), "a hash not of its form");
  const bool matches = Qn::AM::VerifyPassword(stored, given);
  FUZZ_CHECK(hash || matches == (stored == given), "clear text matched other text");
  return 0;
}
