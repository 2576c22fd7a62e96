#pragma once
// Facts about the institutions around funds: custodian banks, the fund pool
// and a sales institution's pool, fund companies and sales agencies. Each is
// one file of fixed records behind the ex-file head; texts are CP936 in
// zero-padded fields (FieldText reads them).
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)

// A custodian bank's totals (file 30222 in folder 30007; key: the id of code
// table 31).
struct FundCustodianBank {
  static constexpr size_t kKeyOffset = 0;

  int32_t bankId;  // the key
  int32_t count;   // shown as stored
  double firstAmount;
  double secondAmount;
  char firstText[16];
  double thirdAmount;
  char secondText[50];
  char thirdText[30];
  char fourthText[30];
};

// A fund of the fund pool (file and folder from "data_exfile.ini").
struct FundPool {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;   // the key
  uint8_t reserved[4];  // not interpreted
  double amount;        // yuan
  char firstText[40];
  char status[20];  // "剔除": removed from the pool
  char secondText[300];
};

// A fund of one sales institution's pool (file id: the bank id, folder 30320).
struct FundPoolEx {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;
  uint8_t reserved[4];  // not interpreted
  double netAssetValue;  // yuan
  char riskEvaluation[20];
  char reason[300];
};

// A fund company's basic facts (key: its institution id).
struct FundInstitutionBasicInfo {
  static constexpr size_t kKeyOffset = 0;

  int32_t institutionId;  // the key
  int32_t foundingDate;   // yyyymmdd
  double registeredCapital;  // yuan
  char registeredPlace[60];
  char generalManager[20];
  char website[60];
  char serviceTelephone[20];
  double netAssetValue;  // of the company's funds, yuan
  double totalShares;    // units
  int32_t funds;
};

// An institution that sells funds or offers fixed-investment plans, read in
// file order.
struct FundSalesAgency {
  static constexpr size_t kKeyOffset = 0;

  int32_t institutionId;
  char name[30];
  double registeredCapital;  // yuan
  char registeredPlace[60];
  char generalManager[30];
  char serviceTelephone[30];
  char website[60];
  int32_t funds;
  double totalShares;    // units
  double netAssetValue;  // yuan
  int32_t filterKey;
};

// A fund company's NAV growth over five horizons, in percent, with its rank
// among the companies (file 30219 in folder 30007).
struct FundInstitutionAchievement {
  static constexpr size_t kKeyOffset = 0;

  int32_t institutionId;  // the key
  uint8_t reserved1[8];   // not interpreted
  float lastMonth;
  int32_t lastMonthRank;
  float lastThreeMonths;
  int32_t lastThreeMonthsRank;
  float lastYear;
  int32_t lastYearRank;
  float lastTwoYears;
  int32_t lastTwoYearsRank;
  float yearToDate;
  int32_t yearToDateRank;
  uint8_t reserved2[4];  // not interpreted
};

#pragma pack(pop)

static_assert(sizeof(FundCustodianBank) == 158);
static_assert(offsetof(FundCustodianBank, firstAmount) == 8 && offsetof(FundCustodianBank, firstText) == 24);
static_assert(offsetof(FundCustodianBank, thirdAmount) == 40 && offsetof(FundCustodianBank, secondText) == 48);
static_assert(offsetof(FundCustodianBank, thirdText) == 98 && offsetof(FundCustodianBank, fourthText) == 128);
static_assert(sizeof(FundPool) == 376);
static_assert(offsetof(FundPool, amount) == 8 && offsetof(FundPool, firstText) == 16);
static_assert(offsetof(FundPool, status) == 56 && offsetof(FundPool, secondText) == 76);
static_assert(sizeof(FundPoolEx) == 336);
static_assert(offsetof(FundPoolEx, netAssetValue) == 8 && offsetof(FundPoolEx, riskEvaluation) == 16);
static_assert(offsetof(FundPoolEx, reason) == 36);
static_assert(sizeof(FundInstitutionBasicInfo) == 196);
static_assert(offsetof(FundInstitutionBasicInfo, registeredCapital) == 8);
static_assert(offsetof(FundInstitutionBasicInfo, registeredPlace) == 16);
static_assert(offsetof(FundInstitutionBasicInfo, generalManager) == 76);
static_assert(offsetof(FundInstitutionBasicInfo, website) == 96);
static_assert(offsetof(FundInstitutionBasicInfo, serviceTelephone) == 156);
static_assert(offsetof(FundInstitutionBasicInfo, netAssetValue) == 176);
static_assert(offsetof(FundInstitutionBasicInfo, totalShares) == 184 && offsetof(FundInstitutionBasicInfo, funds) == 192);
static_assert(sizeof(FundSalesAgency) == 246);
static_assert(offsetof(FundSalesAgency, name) == 4 && offsetof(FundSalesAgency, registeredCapital) == 34);
static_assert(offsetof(FundSalesAgency, registeredPlace) == 42 && offsetof(FundSalesAgency, generalManager) == 102);
static_assert(offsetof(FundSalesAgency, serviceTelephone) == 132 && offsetof(FundSalesAgency, website) == 162);
static_assert(offsetof(FundSalesAgency, funds) == 222 && offsetof(FundSalesAgency, totalShares) == 226);
static_assert(offsetof(FundSalesAgency, netAssetValue) == 234 && offsetof(FundSalesAgency, filterKey) == 242);
static_assert(sizeof(FundInstitutionAchievement) == 56);
static_assert(offsetof(FundInstitutionAchievement, lastMonth) == 12);
static_assert(offsetof(FundInstitutionAchievement, lastThreeMonths) == 20);
static_assert(offsetof(FundInstitutionAchievement, lastYear) == 28);
static_assert(offsetof(FundInstitutionAchievement, lastTwoYears) == 36);
static_assert(offsetof(FundInstitutionAchievement, yearToDate) == 44);
static_assert(offsetof(FundInstitutionAchievement, yearToDateRank) == 48);

}  // namespace Qn::Data
