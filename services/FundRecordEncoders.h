#pragma once
// Encoders of the fund records that the terminal reads field by field, as the
// data services write them: little-endian, packed, fields the terminal does
// not read as zeros. Records read by their key alone are dated records
// (EncodeDatedRecord) of their size. Well-formed bytes only.
#include <array>
#include <cfloat>
#include <cstdint>
#include <string>

namespace Qn::Services {

// A fund's basic facts (188 bytes).
struct FundInfo {
  int32_t securityId = 0;
  double unitNav = 0;
  double totalShare = 0;
  int32_t custodianBank = 0;
  std::string managers;  // UTF-8
  int32_t establishDate = 0;
  int32_t listingDate = 0;
  double tradableShare = 0;
  int32_t termYears = 0;
  int32_t code23Id = 0;
  int32_t code60Id = 0;  // INT32_MIN for a QDII fund
  double issuePrice = 0;
  int32_t issueDate = 0;
  int32_t maturityDate = 0;
};
std::string EncodeFundInfo(const FundInfo& info);

// An open-end fund's fundraising (48 bytes).
std::string EncodeFundOpenIssue(int32_t securityId, int32_t firstDay, int32_t lastDay, int32_t purchaseFirstDay);

// NAV growth rates over the nine periods, latest day first (80 bytes).
std::string EncodeFundNavRaise(int32_t securityId, int32_t navDate, const std::array<double, 9>& rates);

// A money-market fund's income per 10,000 units on a date and its seven-day
// annualised yield in percent (24 bytes: the date at offset 4, the income at
// 8, the yield at 16; -DBL_MAX: none).
std::string EncodeFundGain(int32_t date, double incomePer10000Units, double sevenDayYield = -DBL_MAX);

// A dividend (56 bytes).
struct FundBonus {
  int32_t recordDate = 0;
  int32_t exDividendDate = 0;
  double units = 0;
  double cash = 0;
  int32_t reinvestmentDate = 0;
};
std::string EncodeFundBonus(const FundBonus& bonus);

// A fund's share counts from a date on (20 bytes).
std::string EncodeFundShares(int32_t date, double totalShare, double tradableShare);

// An asset allocation (124 bytes): groups one to five, the fourth in three parts.
struct AssetAllocation {
  int32_t security1Id = 0;
  double first = 0, second = 0, third = 0;
  std::array<double, 3> fourthParts{};
  double fifth = 0;
  double netAssets = 0;
  double totalAssets = 0;
};
std::string EncodeAssetAllocation(const AssetAllocation& allocation);

// Market values of the 23 industry slots: with the net asset value (212
// bytes) or without (196 bytes).
std::string EncodeIndustryDistribution(int32_t key, const std::array<double, 23>& values, double netAssets);
std::string EncodeIndustryDistribution(int32_t key, const std::array<double, 23>& values);

// One fund holding a stock at a report date (40 bytes, the date at offset 4).
std::string EncodeStockHeld(int32_t holderId, int32_t date, double shares, double tradablePercent);
// What all funds hold of a stock (32 bytes).
std::string EncodeStockHeldSum(int32_t key, int32_t funds, double shares, double tradablePercent);

// A fund's seven period returns (36 bytes, the returns from offset 8).
std::string EncodeFundCycleRates(int32_t securityId, const std::array<float, 7>& returns);

}  // namespace Qn::Services
