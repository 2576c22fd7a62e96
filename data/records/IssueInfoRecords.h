#pragma once
// The basic facts of bonds and warrants, the latest statement figures of
// institutions and the valuation figures of securities: one global file each,
// keyed by the security id at offset 0.
#include <cstddef>
#include <cstdint>

#include "data/records/KeyOnlyRecord.h"

namespace Qn::Data {

#pragma pack(push, 1)

// Global data kind 4.
struct BondNewInfo {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  uint8_t reserved1[60];  // not interpreted
  double amount;          // issued, in money
  uint8_t reserved2[16];  // not interpreted
  int32_t interestKind;   // 5: issued at a discount
  int32_t valueDate;      // interest runs from here
  int32_t maturityDate;
  int32_t listingDate;
  int32_t couponMonths;   // months between coupons
  double parValue;        // face value of one bond
  uint8_t reserved3[8];   // not interpreted
  double issuePrice;
  int32_t issueDate;
};

// Global data kind 6.
struct WarrantBasicInfo {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;  // the key
  uint8_t reserved1[157];  // not interpreted
  double issuePrice;
  uint8_t reserved2[8];  // not interpreted
  int32_t listingDate;
  uint8_t reserved3[77];  // not interpreted
  double share;
  uint8_t reserved4[9];  // not interpreted
};

// Global data kind 5, handed out whole.
struct InstitutionNewInfo : KeyOnlyRecord<108> {};
// Global data kind 0, handed out whole.
struct PePb : KeyOnlyRecord<128> {};

#pragma pack(pop)

static_assert(sizeof(BondNewInfo) == 136 && offsetof(BondNewInfo, amount) == 64);
static_assert(offsetof(BondNewInfo, interestKind) == 88 && offsetof(BondNewInfo, valueDate) == 92);
static_assert(offsetof(BondNewInfo, maturityDate) == 96 && offsetof(BondNewInfo, listingDate) == 100);
static_assert(offsetof(BondNewInfo, couponMonths) == 104 && offsetof(BondNewInfo, parValue) == 108);
static_assert(offsetof(BondNewInfo, issuePrice) == 124 && offsetof(BondNewInfo, issueDate) == 132);
static_assert(sizeof(WarrantBasicInfo) == 275 && offsetof(WarrantBasicInfo, issuePrice) == 161);
static_assert(offsetof(WarrantBasicInfo, listingDate) == 177 && offsetof(WarrantBasicInfo, share) == 258);
static_assert(sizeof(InstitutionNewInfo) == 108 && sizeof(PePb) == 128);

}  // namespace Qn::Data
