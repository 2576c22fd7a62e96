#pragma once
// Files of one report period for all funds or fund companies (the file id is
// the period): the industry distributions of the 19-industry classification,
// the holder structure of each fund and the asset totals of each company.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)

// The industries of the 19-industry classification, industry 1 first.
inline constexpr int kIndustrySlots19 = 19;

// A fund's market values in yuan per industry and its net asset value
// (folder 30383; key: the fund's security1 id).
struct data_struct_30383 {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  double industryValue[kIndustrySlots19];
  double netAssetValue;
  uint8_t reserved[8];  // not interpreted
};

// A fund company's market values in yuan per industry (folder 30384; key:
// the company's institution id).
struct data_struct_30384 {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  double industryValue[kIndustrySlots19];
};

// How a fund's units split between two holder groups (folder 30250).
struct FundHolder {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;    // the key
  int32_t holderCount;   // the no-value integer when missing
  double perHolder;      // shown as stored
  double firstGroup;     // units
  double secondGroup;    // units
  uint8_t reserved[16];  // not interpreted
};

// One item of a fund company's asset totals (folder 30216); the records of
// a company follow each other, item kind 4 holds the company's totals.
struct FundAssetCfg {
  static constexpr size_t kKeyOffset = 0;
  static constexpr int32_t kTotalsKind = 4;

  int32_t institutionId;  // the key
  int32_t itemKind;
  double firstGroup;
  double secondGroup;
  double fifthGroup;
  double fourthGroupParts[3];
  double thirdGroup;
  uint8_t reserved[16];  // not interpreted
  double netAssetValue;
  double totalAssetValue;
};

#pragma pack(pop)

static_assert(sizeof(data_struct_30383) == 172);
static_assert(offsetof(data_struct_30383, industryValue) == 4 && offsetof(data_struct_30383, netAssetValue) == 156);
static_assert(sizeof(data_struct_30384) == 156);
static_assert(offsetof(data_struct_30384, industryValue) == 4);
static_assert(sizeof(FundHolder) == 48);
static_assert(offsetof(FundHolder, holderCount) == 4 && offsetof(FundHolder, perHolder) == 8);
static_assert(offsetof(FundHolder, firstGroup) == 16 && offsetof(FundHolder, secondGroup) == 24);
static_assert(sizeof(FundAssetCfg) == 96);
static_assert(offsetof(FundAssetCfg, itemKind) == 4 && offsetof(FundAssetCfg, firstGroup) == 8);
static_assert(offsetof(FundAssetCfg, secondGroup) == 16 && offsetof(FundAssetCfg, fifthGroup) == 24);
static_assert(offsetof(FundAssetCfg, fourthGroupParts) == 32 && offsetof(FundAssetCfg, thirdGroup) == 56);
static_assert(offsetof(FundAssetCfg, netAssetValue) == 80 && offsetof(FundAssetCfg, totalAssetValue) == 88);

}  // namespace Qn::Data
