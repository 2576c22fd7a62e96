#pragma once
// A fund's returns over seven standard periods (the global period-return
// file 30251 of folder 30007). Read in file order: a fund may have several
// records.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
struct FundTradeCycleRate {
  static constexpr size_t kKeyOffset = 0;
  static constexpr int kPeriods = 7;

  int32_t securityId;  // the key
  uint8_t reserved[4];  // not interpreted
  float returns[kPeriods];
};
#pragma pack(pop)

static_assert(sizeof(FundTradeCycleRate) == 36);
static_assert(offsetof(FundTradeCycleRate, securityId) == 0 && offsetof(FundTradeCycleRate, returns) == 8);

}  // namespace Qn::Data
