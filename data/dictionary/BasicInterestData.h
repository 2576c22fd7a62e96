#pragma once
// One benchmark interest rate (70 bytes): its series, its code within the
// series, the date from which it applies and two rates in percent a year.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
struct BasicInterestData {
  uint8_t leading[34];  // not interpreted
  int32_t type;         // series: 1 In, 2 Out, 3 Basic
  int32_t code;         // the kind of rate within the series
  int32_t startDate;    // yyyymmdd, the first day the rate applies
  uint8_t middle[8];    // not interpreted
  double rate;
  double secondRate;  // the portfolio's default rate is rate minus this one
};
#pragma pack(pop)

static_assert(sizeof(BasicInterestData) == 70 && offsetof(BasicInterestData, type) == 34 &&
              offsetof(BasicInterestData, code) == 38 && offsetof(BasicInterestData, startDate) == 42 &&
              offsetof(BasicInterestData, rate) == 54 && offsetof(BasicInterestData, secondRate) == 62);

}  // namespace Qn::Data
