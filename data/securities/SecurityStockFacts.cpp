// A security's issue and share capital by class, and a stock's basic facts
// from global slot 2: company figures, province of registration and lead
// underwriter.
#include <climits>

#include "core/table/NoValue.h"
#include "data/records/BondIndexRecords.h"
#include "data/records/FieldText.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;

namespace {

// A warrant's institution share is kept as an indicator of the cached tables.
constexpr int kWarrantInstitutionShare = 30301150;

// The stock's record; null for anything else.
const StockNewInfo* StockRecord(Security& security) {
  // The type is tested before the lookup, so another kind of security never asks slot 2. The
  // stock-only getters below turn the null into no value.
  return security.IsStock() ? security.GetStockNewInfo() : nullptr;
}

// A bond's amount over its par value, both above 0.
double BondShares(const BondNewInfo* bond) {
  // An amount of 1,000,000,000 at a par value of 100 gives 10,000,000 shares. The test on the par
  // value also keeps the division from meeting a zero.
  return bond && bond->amount > 0 && bond->parValue > 0 ? bond->amount / bond->parValue : NOVALUE_DOUBLE;
}

}  // namespace

// Makes no type check of its own: callers test IsStock first, here or through StockRecord, and
// then test the pointer for null.
StockNewInfo* Security::GetStockNewInfo() { return GlobalRecordOnDemand<2>(m_lSecurityId); }

// The first matching type decides, and its answer is final: a stock without a record gives INT_MIN
// and does not go on to the fund or bond tests. Warrants and indexes have no branch and end at
// INT_MIN.
int32_t Security::GetIPOIssueDate() {
  if (IsStock()) {
    const StockNewInfo* info = GetStockNewInfo();
    return info ? info->issueDate : INT_MIN;
  }
  if (IsFund()) {
    const FundNewInfo* info = GetFundNewInfo();
    return info ? info->issueDate : INT_MIN;
  }
  if (IsBond()) {
    const BondNewInfo* info = GetBondNewInfo();
    return info ? info->issueDate : INT_MIN;
  }
  return INT_MIN;
}

// Unlike the issue date, this also answers for warrants, from their basic info. An index has no
// branch and gives no value.
double Security::GetIPOIssuePrice() {
  if (IsStock()) {
    const StockNewInfo* info = GetStockNewInfo();
    return info ? info->issuePrice : NOVALUE_DOUBLE;
  }
  if (IsFund()) {
    const FundNewInfo* info = GetFundNewInfo();
    return info ? info->issuePrice : NOVALUE_DOUBLE;
  }
  if (IsBond()) {
    const BondNewInfo* info = GetBondNewInfo();
    return info ? info->issuePrice : NOVALUE_DOUBLE;
  }
  if (IsWarrant()) {
    const WarrantBasicInfo* info = GetWarrantBasicInfo();
    return info ? info->issuePrice : NOVALUE_DOUBLE;
  }
  return NOVALUE_DOUBLE;
}

int32_t Security::GetIPOListedDate() {
  if (IsStock()) {
    const StockNewInfo* info = GetStockNewInfo();
    return info ? info->listingDate : INT_MIN;
  }
  if (IsFund()) {
    // A fund that is neither closed-end nor open-end asks for no record at all and leaves with
    // INT_MIN.
    const FundNewInfo* info = IsFund_Close() || IsFund_Open() ? GetFundNewInfo() : nullptr;
    if (!info)
      return INT_MIN;
    // An open-end fund counts as listed when it is established.
    return IsFund_Close() ? info->listingDate : info->establishDate;
  }
  if (IsBond()) {
    const BondNewInfo* info = GetBondNewInfo();
    return info ? info->listingDate : INT_MIN;
  }
  if (IsWarrant()) {
    const WarrantBasicInfo* info = GetWarrantBasicInfo();
    return info ? info->listingDate : INT_MIN;
  }
  return INT_MIN;
}

// Stocks only: for a fund, bond or warrant this gives no value even where GetIPOIssuePrice has a
// price.
double Security::GetIssuePrice() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->issuePrice : NOVALUE_DOUBLE;
}

// INT_MIN, the answer without a listing date, matches no real server date. For an open-end fund
// this is true on the day it is established.
bool Security::IsTodayListed() { return GetServerCurDate() == GetIPOListedDate(); }

double Security::GetTotalShare() {
  if (IsFund()) {
    const FundNewInfo* info = GetFundNewInfo();
    return info ? info->totalShare : NOVALUE_DOUBLE;
  }
  if (IsWarrant()) {
    // A warrant's record has a single share figure, so GetTotalShare and GetTradableShare return
    // the same number.
    const WarrantBasicInfo* info = GetWarrantBasicInfo();
    return info ? info->share : NOVALUE_DOUBLE;
  }
  if (IsStock()) {
    const StockNewInfo* info = GetStockNewInfo();
    return info ? info->totalShare : NOVALUE_DOUBLE;
  }
  if (IsBond())
    return BondShares(GetBondNewInfo());
  // An index takes the last entry of its share data. One that is custom by code skips this and
  // ends with no value.
  if (IsIndex() && !IsIndexCustomByCode()) {
    const IndexShareData* last = GetIndexShareDataByIndex(GetIndexShareDataCount() - 1);
    return last ? last->totalShares : NOVALUE_DOUBLE;
  }
  return NOVALUE_DOUBLE;
}

// SecurityTrade::GetTradeRate divides the volume in shares by this figure, so it must stay in
// shares, not in lots or another unit.
double Security::GetTradableShare() {
  if (IsFund()) {
    const FundNewInfo* info = GetFundNewInfo();
    return info ? info->tradableShare : NOVALUE_DOUBLE;
  }
  if (IsWarrant()) {
    const WarrantBasicInfo* info = GetWarrantBasicInfo();
    return info ? info->share : NOVALUE_DOUBLE;
  }
  if (IsStock()) {
    const StockNewInfo* info = GetStockNewInfo();
    return info ? info->tradableShare : NOVALUE_DOUBLE;
  }
  // A bond's whole issue counts as tradable: the total, tradable and institution figures all come
  // from the same division.
  if (IsBond())
    return BondShares(GetBondNewInfo());
  if (IsIndex() && !IsIndexCustomByCode()) {
    const IndexShareData* last = GetIndexShareDataByIndex(GetIndexShareDataCount() - 1);
    return last ? last->tradableShares : NOVALUE_DOUBLE;
  }
  return NOVALUE_DOUBLE;
}

// Only stocks have a figure of their own in the record. Funds answer with their total share and
// bonds with amount over par value; an index has no branch and gives no value.
double Security::GetTotalInstitutionShare() {
  if (IsFund()) {
    const FundNewInfo* info = GetFundNewInfo();
    return info ? info->totalShare : NOVALUE_DOUBLE;
  }
  if (IsWarrant())
    return GetIndicateDoubleValue(kWarrantInstitutionShare);
  if (IsStock()) {
    const StockNewInfo* info = GetStockNewInfo();
    return info ? info->totalInstitutionShare : NOVALUE_DOUBLE;
  }
  if (IsBond())
    return BondShares(GetBondNewInfo());
  return NOVALUE_DOUBLE;
}

double Security::GetNationShare() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->stateShare : NOVALUE_DOUBLE;
}

double Security::GetNetValue() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->netValue : NOVALUE_DOUBLE;
}

double Security::GetIncome() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->income : NOVALUE_DOUBLE;
}

double Security::GetMainIncome() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->mainIncome : NOVALUE_DOUBLE;
}

double Security::GetMainProfit() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->mainProfit : NOVALUE_DOUBLE;
}

double Security::GetTZSY() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->investmentIncome : NOVALUE_DOUBLE;
}

double Security::GetReturned() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->returned : NOVALUE_DOUBLE;
}

double Security::GetInterests() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->interests : NOVALUE_DOUBLE;
}

// A missing date is INT_MIN, as in the other date getters, not the double that marks a missing
// amount.
int32_t Security::GetFiscalReportDate() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? info->fiscalReportDate : INT_MIN;
}

CString Security::GetRegisterProvance() {
  const StockNewInfo* info = StockRecord(*this);
  if (!info)
    return {};
  // The size passed is that of the record's own field, so it follows a change of the field's
  // width.
  CString province = FieldText(info->province, sizeof info->province);
  // Blanks around the province are cut, so that it can be compared or shown as it is. The
  // underwriter's name below is not trimmed.
  province.Trim();
  return province;
}

CString Security::GetMainSaler() {
  const StockNewInfo* info = StockRecord(*this);
  return info ? FieldText(info->mainUnderwriter, sizeof info->mainUnderwriter) : CString();
}

}  // namespace Qn::Data
