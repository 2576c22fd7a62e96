#pragma once
// Corporate actions and benchmark rates as plain lists for the ledger's
// event sources. Each function appends to the caller's vector; range ends
// are included.
#include <vector>

#include "portfolio/ledger/model/LedgerExRates.h"

namespace Qn::AM {

struct BenchmarkRate {
  int date = 0;
  double rate = 0;
};

struct StockBonusEntry {
  int securityId = 0;
  int eventDate = 0;
  int registerDate = 0;
  double bonusPerShare = 0;
  double cashPerShare = 0;
};

struct RightIssueEntry {
  int registerDate = 0;
  int eventDate = 0;
  int securityId = 0;
  double sharesPerShare = 0;
  double price = 0;
};

struct FundDividendEntry {
  int registerDate = 0;
  int eventDate = 0;
  double cashPerUnit = 0;
};

struct FundSplitEntry {
  int securityId = 0;
  int date = 0;
  double ratio = 0;
};

// The benchmark deposit rates of series 2, in table order.
void GetBenchmarkRates(std::vector<BenchmarkRate>& rates);
// Bonuses by register date; a Shanghai B share's cash in yuan at the rate of
// its register date.
void GetStockBonusList(std::vector<StockBonusEntry>& list, int securityId, ExRateLoadDates& rateDates, int from,
                       int to);
// Rights issues by event date.
void GetRightIssueList(int securityId, int from, int to, std::vector<RightIssueEntry>& list);
// Fund dividends by register date.
void GetFundDividendList(int from, int to, int securityId, std::vector<FundDividendEntry>& list);
// Fund unit splits by date.
void GetFundSplitList(int securityId, int from, int to, std::vector<FundSplitEntry>& list);

}  // namespace Qn::AM
