// A minute-bar reply on outside bytes: two bytes pick the slots asked for
// (0 to 240), the rest is the reply (date, first and last slot, 8 bytes,
// then one 48-byte bar per slot). A reply is taken only when it echoes the
// slots asked and holds exactly their bars; only bars with a close fill.
#include <cstdint>
#include <cstdlib>

#include "data/securities/SecurityQuotation.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20))
    return 0;
  const int first = data[0] % 241, last = data[1] % 241;
  Qn::Data::SecurityQuotation security;
  security.SetId(1000001);
  const bool parsed = security.Parse241(data + 2, static_cast<int>(size - 2), first, last);
  FUZZ_CHECK(!parsed || (last >= first && size - 2 == 20 + 48u * (last - first + 1)), "the reply's size");
  FUZZ_CHECK(security.Get241TradeDataCount() <= (parsed ? last - first + 1 : 0), "filled slots");
  for (int slot = 0; slot < 241; ++slot)
    if (const auto* bar = security.Get241TradeData(slot))
      FUZZ_CHECK(slot >= first && slot <= last && bar->close > 0, "a filled slot holds a bar with a close");
  return 0;
}
