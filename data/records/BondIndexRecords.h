#pragma once
// Per-security facts of bonds (interest periods, general data, amounts
// outstanding) and of indices (constituents, sample changes, share totals).
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)

// One interest period of a bond.
struct BondCashFlowData {
  static constexpr size_t kKeyOffset = 32;

  double couponRate;       // percent a year
  uint8_t reserved1[24];   // not interpreted
  int32_t periodFirstDay;  // the key; a record whose first day is not positive is ignored
  int32_t periodLastDay;   // 0: open
  uint8_t reserved2[12];   // not interpreted
  int32_t validFrom;
  int32_t validTo;       // 0: open
  uint8_t inForce;       // 0: ignore the record
  uint8_t reserved3[8];  // not interpreted
};

struct BondNotChangeAmount {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  uint8_t values[16];  // not interpreted
};

struct BondGeneral {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  uint8_t values[40];  // not interpreted
};

// One constituent of an index, keyed by its security id.
struct IndexConstituentData {
  static constexpr size_t kKeyOffset = 8;

  uint8_t reserved1[8];  // not interpreted
  int32_t securityId;
  uint8_t reserved2[17];  // not interpreted
};

struct IndexSampleBreakoutData {
  static constexpr size_t kKeyOffset = 4;

  uint8_t reserved1[4];  // not interpreted
  int32_t key;
  uint8_t reserved2[5];  // not interpreted
};

// Share totals of an index from a date on.
struct IndexShareData {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;
  uint8_t reserved[16];  // not interpreted
  double totalShares;
  double tradableShares;
};

#pragma pack(pop)

}  // namespace Qn::Data
