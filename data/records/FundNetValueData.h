#pragma once
// FundNetValueData: a fund's net value on one date (per-security data kind 2,
// ex-file kind 30013, id the fund's security id), in ascending date order.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
struct FundNetValueData {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;  // yyyymmdd, the key
  double unitNav;
  double secondFigure;  // becomes the amount of the daily bar built from the record
  uint8_t reserved[4];  // not interpreted
};
#pragma pack(pop)

}  // namespace Qn::Data
