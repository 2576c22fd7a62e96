#pragma once
// Which stocks each fund company's funds hold together, per report period
// (one file per period, folder 30218). The records of one company follow each
// other; the key is the company's institution id.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
struct FundHoldStockCross {
  static constexpr size_t kKeyOffset = 0;

  int32_t institutionId;  // the key
  uint8_t reserved1[8];   // not interpreted
  int32_t stockId;
  double firstFigure;     // shown as stored
  uint8_t reserved2[8];   // not interpreted
  double holding;         // compared between periods
  double holdingValue;
};
#pragma pack(pop)

static_assert(sizeof(FundHoldStockCross) == 48);
static_assert(offsetof(FundHoldStockCross, stockId) == 12 && offsetof(FundHoldStockCross, firstFigure) == 16);
static_assert(offsetof(FundHoldStockCross, holding) == 32 && offsetof(FundHoldStockCross, holdingValue) == 40);

}  // namespace Qn::Data
