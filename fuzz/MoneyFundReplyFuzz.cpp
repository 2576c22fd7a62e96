// The money-market fund service's reply on outside bytes: the first byte
// gives the fund count N (0 to 15) and the date count M (0 to 15) in its two
// halves, the rest is the reply body. A reply is taken only with U = 4 N M
// and a stream of exactly U bytes; it then gives N x M doubles, none of them
// a float's -FLT_MAX (that is no value, -DBL_MAX).
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

#include "business/fund/MoneyFundService.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  const size_t funds = data[0] & 0x0F;
  const size_t dates = data[0] >> 4;
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  std::vector<double> values = {1.0};
  if (!Qn::Business::DecodeMoneyFundReply(length ? body : nullptr, length, funds, dates, values)) {
    FUZZ_CHECK(values.empty(), "no values from a refused reply");
    return 0;
  }
  uint32_t u = 0;
  std::memcpy(&u, body, 4);
  FUZZ_CHECK(length >= 4 && u == 4 * funds * dates, "the length word rule");
  FUZZ_CHECK(values.size() == funds * dates, "one value per fund and date");
  for (const double value : values)
    FUZZ_CHECK(value != double{-FLT_MAX}, "no value is the double sentinel");
  return 0;
}
