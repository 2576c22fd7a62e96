// The day's deals of a security on outside bytes: the first byte picks an
// ordinary security (a "t=deals" reply: a 24-byte head whose int32 at byte 4
// counts the 24-byte records) or a custom index (a ".deal" file of records
// only), the rest is the body. A reply is taken only when its count fits its
// length exactly, and the series then holds at most that many records.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/securities/SecurityQuotation.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  const bool custom = data[0] & 1;
  const uint8_t* body = data + 1;
  const auto length = static_cast<int64_t>(size - 1);
  Qn::Data::SecurityQuotation security;
  security.SetId(custom ? 4998600 : 1000001);
  int64_t records = length / 24;
  bool fits = records > 0;
  if (!custom) {
    int32_t count = -1;
    if (length >= 8)
      std::memcpy(&count, body + 4, 4);
    records = count;
    fits = count > 0 && length == int64_t{count} * 24 + 24;
  }
  const bool parsed = security.DealData(body, static_cast<int>(length));
  FUZZ_CHECK(parsed == fits, "the length rule");
  FUZZ_CHECK(security.GetTrdaeDetailDataCount() <= (parsed ? records : 0), "no more records than sent");
  FUZZ_CHECK(!security.DealData(body, static_cast<int>(length)) || !parsed, "a loaded day is kept");
  return 0;
}
