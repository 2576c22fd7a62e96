#pragma once
// Figures of a fund's periodic reports, a file per fund and kind; of them the
// system reads only the asset allocation, the others are served by key.
#include <cstddef>
#include <cstdint>

#include "data/records/KeyOnlyRecord.h"

namespace Qn::Data {

#pragma pack(push, 1)

// Kind 39.
struct FundFinancial : KeyOnlyRecord<100> {};

// Kind 40.
struct FundBalance : KeyOnlyRecord<348> {};

// Kind 41.
struct FundAchievement : KeyOnlyRecord<244> {};

// Kind 42.
struct FundRevenue : KeyOnlyRecord<60> {};

// The asset allocation of one fund in one report (kind 51, and the report
// period files of the fund statistics), amounts in yuan.
struct FundInvesmentGroup {
  static constexpr size_t kKeyOffset = 0;

  int32_t security1Id;  // the key
  double firstGroup;
  double secondGroup;
  double fifthGroup;
  double fourthGroupParts[3];
  double thirdGroup;
  uint8_t reserved1[16];   // not interpreted
  double netAssetValue;    // the no-value double when missing
  double totalAssetValue;  // the no-value double when missing
  uint8_t reserved2[32];   // not interpreted
};

// Kind 54.
struct FundBaseAchievementCompare : KeyOnlyRecord<52, true> {};

// Kind 57.
struct FundTradeVolumeInfo : KeyOnlyRecord<44, true> {};

// Kind 59.
struct FundPositionInfo : KeyOnlyRecord<48, true> {};

// Kind 64.
struct FundOtherAsset : KeyOnlyRecord<24> {};

#pragma pack(pop)

}  // namespace Qn::Data
