/*
 * Copies rates, bonuses, rights issues, fund dividends and fund splits out of the data records
 * into the ledger's own lists. Each function appends to the caller's list without clearing it, so
 * several calls can be gathered in one list and a reused one must be emptied first. The functions
 * for securities add nothing when the security is absent, and keep records whose date lies in the
 * range, both ends included.
 */
#include "portfolio/ledger/model/LedgerCorporateActions.h"

#include "data/dictionary/BasicInterest.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/FundShareRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"

namespace Qn::AM {

namespace {

constexpr int kBenchmarkDepositCode = 2;
// Serves as the run-time kind and as the template argument of the cast in GetFundSplitList, which
// keeps the two in step.
constexpr int kFundSplitKind = 67;

bool InRange(int date, int from, int to) { return date >= from && date <= to; }
// Negative amounts and noise up to 0.000001 become 0, so an entry can be listed with a zero
// amount.
double AboveZero(double value) { return value > 1e-6 ? value : 0; }

}  // namespace

void GetBenchmarkRates(std::vector<BenchmarkRate>& rates) {
  Data::BasicInterest* table = Data::BasicInterest::GetInstance();
  const int count = table ? table->GetInCount() : 0;
  for (int i = 0; i < count; ++i) {
    const Data::BasicInterestData* record = table->GetInByIndex(i);
    // Only records of one deposit code are taken, and the listed rate is the record's rate less
    // its second rate: 2.5 and 0.5 give 2.0.
    if (record && record->code == kBenchmarkDepositCode)
      rates.push_back({record->startDate, record->rate - record->secondRate});
  }
}

void GetStockBonusList(std::vector<StockBonusEntry>& list, int securityId, ExRateLoadDates& rateDates, int from,
                       int to) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return;
  const int count = security->GetStockBonusDataCount();
  for (int i = 0; i < count; ++i) {
    const Data::StockBonusData* record = security->GetStockBonusDataByIndex(i);
    // The record date decides whether an entry is in the range; the ex-rights date may lie outside
    // it.
    if (!record || !InRange(record->recordDate, from, to))
      continue;
    double cash = AboveZero(record->cashPerShare);
    // Only the cash of Shanghai B shares is multiplied by a rate, the one for the record date.
    // Bonus shares are a number per share and need no conversion.
    if (security->IsStockB() && security->IsShanghai())
      cash *= GetShanghaiBRate(rateDates, record->recordDate);
    list.push_back({securityId, record->exRightsDate, record->recordDate, AboveZero(record->bonusPerShare), cash});
  }
}

// The ledger dates a rights issue by the record's first date and keeps the
// ex-rights date as its second.
void GetRightIssueList(int securityId, int from, int to, std::vector<RightIssueEntry>& list) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return;
  const int count = security->GetStockRightIssueCount();
  for (int i = 0; i < count; ++i) {
    const Data::StockRightIssue* record = security->GetStockRightIssueByIndex(i);
    if (!record || !InRange(record->recordDate, from, to))
      continue;
    // Amounts of 0 are kept, so a caller must be ready for a rights issue without shares or
    // without a price.
    list.push_back({record->exRightsDate, record->recordDate, securityId, AboveZero(record->sharesPerShare),
                    AboveZero(record->issuePrice)});
  }
}

void GetFundDividendList(int from, int to, int securityId, std::vector<FundDividendEntry>& list) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return;
  const int count = security->GetFundBonusDataCount();
  for (int i = 0; i < count; ++i) {
    const Data::FundBonusData* record = security->GetFundBonusDataByIndex(i);
    if (!record || !InRange(record->recordDate, from, to))
      continue;
    // The record states cash for a number of units: 0.5 for 10 units is 0.05 per unit. Zero units
    // give 0 instead of a division by zero, and the dividend is still listed.
    const double perUnit = record->units == 0 ? 0 : record->cash / record->units;
    // The record date comes first here, while the stock bonus and rights entries put the ex-rights
    // date before it.
    list.push_back({record->recordDate, record->exDividendDate, perUnit});
  }
}

void GetFundSplitList(int securityId, int from, int to, std::vector<FundSplitEntry>& list) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return;
  const Data::tag_DataFile_type kind{kFundSplitKind};
  const int count = security->GetDataCount(kind);
  auto* splits = static_cast<Data::SecurityDataFileOf<kFundSplitKind>*>(security->GetDataPointer(kind, true));
  // The pointer is tested along with the index, so missing split data ends the loop at once even
  // when the count is above 0.
  for (int i = 0; splits && i < count; ++i) {
    const Data::FundShareRatio* record = splits->GetDataByIndex(i);
    // The ratio is passed on as recorded, without the cut-off that AboveZero applies to stock
    // amounts.
    if (record && InRange(record->date, from, to))
      list.push_back({securityId, record->date, record->ratio});
  }
}

}  // namespace Qn::AM
