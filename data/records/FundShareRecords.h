#pragma once
// What happens to a fund's units: dividends, splits and share counts (blocks
// of one divided file per kind for all funds), and share changes (a file per
// fund).
#include <cstddef>
#include <cstdint>

#include "data/datafile/DataFileKinds.h"
#include "data/records/KeyOnlyRecord.h"

namespace Qn::Data {

#pragma pack(push, 1)

// One dividend.
struct FundBonusData {
  static constexpr size_t kKeyOffset = 8;
  static constexpr tag_DataFile_type kDividedKind{13};

  int32_t reserved1;  // not interpreted
  int32_t recordDate;
  int32_t exDividendDate;  // the key
  double units;            // the units the cash refers to
  double cash;
  uint8_t reserved2[20];     // not interpreted
  int32_t reinvestmentDate;  // below 1: none
  uint8_t reserved3[4];      // not interpreted
};

// One split or conversion: units after the date = units before x ratio.
struct FundShareRatio {
  static constexpr size_t kKeyOffset = 0;
  static constexpr tag_DataFile_type kDividedKind{67};

  int32_t date;  // the key
  float ratio;
};

// A fund's share counts from a date on.
struct VaZeroShareData {
  static constexpr size_t kKeyOffset = 0;
  static constexpr tag_DataFile_type kDividedKind{6};

  int32_t date;  // the key
  double totalShare;
  double tradableShare;
};

// Per-security data kind 60; only the key is read.
struct FundShareDataChange : KeyOnlyRecord<36, true> {};

#pragma pack(pop)

}  // namespace Qn::Data
