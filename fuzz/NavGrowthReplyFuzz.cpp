// The NAV growth service's reply on outside bytes: the first byte gives the
// fund count N (0 to 15) and the period count P (0 to 15) in its two halves,
// the rest is the reply body. A reply is taken only when U is 4 N P and its
// stream unpacks to exactly U bytes, and it then gives N x P values.
#include <cstdint>
#include <cstring>
#include <vector>

#include "business/fund/NavGrowthService.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  const size_t funds = data[0] & 0x0F;
  const size_t periods = data[0] >> 4;
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  std::vector<float> values = {1.0f};
  const auto decoded = Qn::Business::DecodeNavGrowthReply(length ? body : nullptr, length, funds, periods, values);
  if (decoded != Qn::Business::NavGrowthReply::kDone) {
    FUZZ_CHECK(values.empty(), "no values from a refused reply");
    return 0;
  }
  uint32_t u = 0;
  std::memcpy(&u, body, 4);
  FUZZ_CHECK(length >= 4 && u == 4 * funds * periods, "the length word rule");
  FUZZ_CHECK(values.size() == funds * periods, "one value per fund and period");
  return 0;
}
