#pragma once
// The basic facts of a stock (global data kind 2): where it is registered,
// its two industry ids, share capital, the latest company figures and its
// issue. One global file for all stocks, keyed by the security id.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)

struct StockNewInfo {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;          // the key
  char province[20];           // of registration; ANSI, zero-padded
  int32_t csrcIndustryId;      // the regulator's classification (code table 22)
  int32_t orvaneIndustryId;    // the maker's own classification (code table 21)
  double totalShare;
  double totalInstitutionShare;
  double priceFactor;          // multiplier of the market value; the no-value double when unknown
  double tradableShare;
  double stateShare;
  int32_t fiscalReportDate;    // yyyymmdd
  double netValue;
  double income;
  double mainIncome;
  double mainProfit;
  double investmentIncome;
  double returned;
  double interests;
  int32_t issueDate;           // yyyymmdd
  int32_t listingDate;         // yyyymmdd
  double issuePrice;
  char mainUnderwriter[60];    // ANSI, zero-padded
};

#pragma pack(pop)

static_assert(sizeof(StockNewInfo) == 208);
static_assert(offsetof(StockNewInfo, province) == 4 && offsetof(StockNewInfo, csrcIndustryId) == 24 &&
              offsetof(StockNewInfo, orvaneIndustryId) == 28 && offsetof(StockNewInfo, totalShare) == 32 &&
              offsetof(StockNewInfo, totalInstitutionShare) == 40 && offsetof(StockNewInfo, priceFactor) == 48 &&
              offsetof(StockNewInfo, tradableShare) == 56 && offsetof(StockNewInfo, stateShare) == 64 &&
              offsetof(StockNewInfo, fiscalReportDate) == 72 && offsetof(StockNewInfo, netValue) == 76 &&
              offsetof(StockNewInfo, interests) == 124 && offsetof(StockNewInfo, issueDate) == 132 &&
              offsetof(StockNewInfo, listingDate) == 136 && offsetof(StockNewInfo, issuePrice) == 140 &&
              offsetof(StockNewInfo, mainUnderwriter) == 148);

}  // namespace Qn::Data
