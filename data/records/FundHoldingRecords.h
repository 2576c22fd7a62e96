#pragma once
// What a fund's reports disclose of its holdings (a file per fund and kind,
// keyed by the fund's entity id), and which funds hold a stock (a file per
// stock). The industry distributions and the stock sums also come in files of
// one report period for all funds.
#include <cstddef>
#include <cstdint>

#include "data/records/KeyOnlyRecord.h"

namespace Qn::Data {

#pragma pack(push, 1)

// The industries of 23 slots, slot 1 first, of the industry classification.
inline constexpr int kIndustrySlots = 23;

// Market values in yuan per industry slot, and the fund's net asset value
// (kinds 44 and 45; key in a report period file: the fund's entity id).
struct FundCombineInvestmentIndustryDistribute {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  double industryValue[kIndustrySlots];
  uint8_t reserved1[8];  // not interpreted
  double netAssetValue;
  uint8_t reserved2[8];  // not interpreted
};

// Market values in yuan per industry slot (kind 46; key in a report period
// file: the fund company's institution id).
struct FundIndexInvestmentIndustryDistribute {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  double industryValue[kIndustrySlots];
  uint8_t reserved[8];  // not interpreted
};

struct FundBlockInvestmentQnIndustryDistribute : KeyOnlyRecord<332> {};  // kind 47
struct Fund_VIP_Stock : KeyOnlyRecord<56, true> {};                      // kinds 48 to 50
struct FundBuyTotStock : KeyOnlyRecord<28, true> {};                     // kinds 52 and 53
struct FundSaleStockDetail : KeyOnlyRecord<40, true> {};                 // kind 55
struct FundBuyStockDetail : KeyOnlyRecord<56, true> {};                  // kind 56
struct FundHoldStockDetail : KeyOnlyRecord<52, true> {};                 // kind 58
struct FundBondGroup : KeyOnlyRecord<60, true> {};                       // kind 61
struct FundBondDetail : KeyOnlyRecord<40, true> {};                      // kind 62
struct FundBondChangeDetail : KeyOnlyRecord<40, true> {};                // kind 63
struct FundBondHolder : KeyOnlyRecord<104, true> {};                     // kinds 28 and 29

// One fund holding a stock at one report date (kinds 37 and 38).
struct StockHeldDetail {
  static constexpr size_t kKeyOffset = 4;
  static constexpr bool kLastKeyWins = true;

  int32_t holderId;  // the fund's security id
  int32_t date;      // the key
  double shares;
  double furtherFigure;    // shown as stored
  double tradablePercent;  // of the stock's tradable shares
  uint8_t reserved[8];     // not interpreted
};

// What all funds together hold of one stock (kind 68; key in a report
// period file: the stock's security id).
struct StockHeldSum {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  int32_t funds;
  double shares;
  uint8_t reserved[8];  // not interpreted
  double tradablePercent;
};

#pragma pack(pop)

}  // namespace Qn::Data
