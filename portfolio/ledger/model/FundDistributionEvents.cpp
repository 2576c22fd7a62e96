/*
 * Fund dividends, reinvested dividends and splits are applied to the holding in memory and stored
 * as bonus rows. Each event takes its input through SetRecord, then Execute changes the holding
 * and calls SaveStateRecord, and Save writes the bonus row. The dividend and split rows carry
 * figures that Execute works out, so Execute has to run before Save. A dividend to be reinvested
 * leaves a type-32 row, which the reinvestment event later turns into a type-31 row carrying the
 * booked shares.
 */
#include "portfolio/ledger/model/FundDistributionEvents.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/CorporateActionEventRows.h"

namespace Qn::AM::LC {

namespace {

// Smallest share number a distribution may leave: a split below it is refused, and a reinvestment
// keeps the old figure.
constexpr double kMinDistributedNumber = 0.0001;
// Guards divisions: a share number or net value at or below this gives 0 instead of a quotient.
constexpr double kNoDistributionShares = 0.00001;

}  // namespace

// CFundDividendEvent

CFundDividendEvent::CFundDividendEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

void CFundDividendEvent::SetRecord(int securityId, int registerDate, double dividendPerShare,
                                   const CString& remark) {
  m_securityId = securityId;
  m_registerDate = registerDate;
  m_dividendPerShare = dividendPerShare;
  m_remark = remark;
}

// Works out entitled shares and cash for both types, but moves money and touches the holding for
// type 30 alone.
int CFundDividendEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  // A fund not held counts as success. The cleared flag makes Save write no bonus row.
  if (index < 0) {
    m_found = 0;
    return SaveStateRecord() ? kResultOk : kResultDatabaseError;
  }
  CInvestItemRow& holding = *details->GetHolding(index);
  // Entitlement follows the saleable shares, while the cost below is spread over the full number.
  // With 800 of 1000 shares saleable and 0.05 a share, the cash is 40.
  m_entitledShares = holding.F_SALEABLE_NUMBER;
  m_cash = m_entitledShares * m_dividendPerShare;
  if (GetType() == kCashDividend) {
    const double number = holding.F_NUMBER;
    // Both cash figures must accept the money before the holding's price and profit change.
    if (!details->AddTotalCash(m_cash) || !details->AddUsableCash(m_cash)) return kResultMuddled;
    // The cash paid out comes off the holding's total cost: 1000 shares at 1.20 with 40 paid give
    // (1200 - 40) / 1000 = 1.16.
    holding.F_COST_PRICE =
        number > kNoDistributionShares ? (number * holding.F_COST_PRICE - m_cash) / number : 0;
    holding.F_HIS_PROFIT += m_cash;
  }
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundDividendEvent::Save() {
  if (!m_found) return true;
  GL::CBonusTabRow row;
  row.securityId = m_securityId;
  row.registerDate = m_registerDate;
  row.oldShares = m_entitledShares;
  // The shares are not known yet; the reinvestment event fills them in once it has a net value.
  row.shares = 0;
  row.cash = m_cash;
  row.remark = m_remark;
  // A dividend to be reinvested leaves a type-32 row a day on, from which
  // each rebuild books the shares.
  const bool reinvest = GetType() == kReinvestDividend;
  row.type = reinvest ? CFundReinvestExtendEvent::kType : GetType();
  // The last argument is the shift in days: 1 puts the type-32 row on the next day, 0 keeps a cash
  // dividend on its own.
  return InsertBonusRowAtFreeStamp(GetDetails(), GetType(), row, GetDate(), GetTime(), reinvest ? 1 : 0);
}

bool CFundDividendEvent::SaveStateRecord() {
  // Returning true lets Execute end the same way for both types.
  if (GetType() == kReinvestDividend) return true;
  return WriteFoundEventState(GetDetails(), m_found != 0, m_securityId, GetDate(), GetTime(), GetType(), m_cash,
                              m_remark);
}

CString CFundDividendEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// CFundReinvestExtendEvent

CFundReinvestExtendEvent::CFundReinvestExtendEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

void CFundReinvestExtendEvent::SetRecord(int securityId, double cash, double netValue, const CString& remark) {
  m_securityId = securityId;
  m_cash = cash;
  m_netValue = netValue;
  m_remark = remark;
  // Cash 50 at a net value of 1.25 buys 40 shares.
  m_shares = netValue > kNoDistributionShares ? cash / netValue : 0;
}

// Call it after SetRecord, which would overwrite the shares taken here. For a type-31 row the
// stored shares replace the computed ones, so booking it again gives the same number.
void CFundReinvestExtendEvent::SetStoredRow(const GL::CBonusTabRow& row) {
  m_storedRow = row;
  if (row.type == CFundDividendEvent::kReinvestDividend) m_shares = row.shares;
}

// No cash moves here, and the new shares are saleable at once.
int CFundReinvestExtendEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  // Unlike the dividend, a missing holding is an error here, since there is nothing to add the
  // shares to.
  if (index < 0) return kResultMuddled;
  CInvestItemRow& holding = *details->GetHolding(index);
  // Kept from before the addition, because the price formulas need the old number as their weight.
  const double number = holding.F_NUMBER;
  const double newNumber = number + m_shares;
  if (newNumber >= kMinDistributedNumber) holding.F_NUMBER = newNumber;
  const double newSaleable = holding.F_SALEABLE_NUMBER + m_shares;
  if (newSaleable >= kMinDistributedNumber) holding.F_SALEABLE_NUMBER = newSaleable;
  // The holding's cost stays; it is spread over more shares.
  holding.F_COST_PRICE = WeightedPrice(number, holding.F_COST_PRICE, 0, newNumber);
  // With no outlay the price just thins out: 1000 shares at 1.20 plus 40 new ones give 1200 /
  // 1040, about 1.154.
  holding.F_AVERAGE_BUY_PRICE = WeightedPrice(number, holding.F_AVERAGE_BUY_PRICE, 0, newNumber);
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

// Replaces the pending row by a booked one in this order: remove an earlier booking, insert the
// new row, delete the pending row, then ask for the rebooking.
bool CFundReinvestExtendEvent::Save() {
  const CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(GetType());
  if (tableName.IsEmpty()) return false;
  GL::CBonusTab table(tableName);
  // The pending row is the one this event was built from, at the event's
  // own stamp: moving past an occupied second would always step off it.
  // The rebuild may have deleted it already, so the event keeps its own.
  const CQnAMDateTime stamp(GetDate(), GetTime());
  GL::CBonusTabRow row;
  if (m_storedRow)
    row = *m_storedRow;
  else
    table.Select(stamp.Format(), m_securityId, row);
  // Must be read before the type is overwritten below; it decides whether there is a type-32 row
  // to delete and a rebooking to request.
  const bool pending = row.type == kType;
  row.shares = m_shares;
  row.cash = 0;
  CQnAMDateTime dividendDay = stamp;
  // Undoes the day added when the dividend was saved: a pending row on the 15th at 10:00:00 is
  // booked on the 14th at 10:00:00.
  dividendDay.AddDays(-1);
  row.date = dividendDay.Format();
  row.type = CFundDividendEvent::kReinvestDividend;
  // A booked row before the rebuild's start is still there.
  GL::CBonusTabRow booked;
  // Removed before the insert so that the dividend is not left there twice. A row of another type
  // at that stamp is not deleted.
  if (table.Select(row.date, m_securityId, booked) && booked.type == CFundDividendEvent::kReinvestDividend &&
      !table.Delete(row.date, m_securityId))
    return false;
  const bool inserted = table.Insert(row);
  // A row that came in as type 31 has no pending row, so this step counts as done.
  const bool deleted = !pending || table.Delete(stamp.Format(), m_securityId);
  // The booked row now lies before the event's own stamp, so the account is rebuilt from there. A
  // type-31 row booked again makes no such request, which keeps rebuilds from triggering one
  // another.
  if (inserted && deleted && pending) CAssetEventManagerProxy::RebookFromBefore(stamp);
  return inserted && deleted;
}

// The found flag is fixed at true because Execute returns before this call when the fund is not
// held.
bool CFundReinvestExtendEvent::SaveStateRecord() {
  return WriteFoundEventState(GetDetails(), true, m_securityId, GetDate(), GetTime(), GetType(), 0, m_remark);
}

CString CFundReinvestExtendEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// CFundSplitEvent

CFundSplitEvent::CFundSplitEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

void CFundSplitEvent::SetRecord(int securityId, double ratio, const CString& remark) {
  m_securityId = securityId;
  m_ratio = ratio;
  m_remark = remark;
}

// Keeps the total cost while the number changes: 1000 shares at 2.00 with ratio 1.25 become 1250
// at 1.60.
int CFundSplitEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) {
    m_found = 0;
    return SaveStateRecord() ? kResultOk : kResultDatabaseError;
  }
  CInvestItemRow& holding = *details->GetHolding(index);
  m_oldShares = holding.F_NUMBER;
  const double newNumber = m_oldShares * m_ratio;
  // Checked before the holding is changed, and it also keeps the price divisions below away from
  // zero. A holding with 0 shares ends here too.
  if (newNumber < kMinDistributedNumber) return kResultMuddled;
  const double saleable = holding.F_SALEABLE_NUMBER;
  const double newSaleable = saleable + (saleable * m_ratio - saleable);
  // A saleable number of 0 stays 0, and a result under the minimum leaves the old figure.
  if (newSaleable >= kMinDistributedNumber) holding.F_SALEABLE_NUMBER = newSaleable;
  holding.F_NUMBER = newNumber;
  // Negative for a consolidation: 1000 shares at ratio 0.5 give -500.
  m_addedShares = newNumber - m_oldShares;
  holding.F_COST_PRICE = holding.F_COST_PRICE * m_oldShares / newNumber;
  holding.F_AVERAGE_BUY_PRICE = holding.F_AVERAGE_BUY_PRICE * m_oldShares / newNumber;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundSplitEvent::Save() {
  if (!m_found) return true;
  GL::CBonusTabRow row;
  row.type = GetType();
  row.securityId = m_securityId;
  // SetRecord takes no register date for a split, so the event's own date stands in.
  row.registerDate = GetDate();
  row.oldShares = m_oldShares;
  // The change in shares, not the new total, which is oldShares plus this figure.
  row.shares = m_addedShares;
  row.cash = 0;
  row.remark = m_remark;
  return InsertBonusRowAtFreeStamp(GetDetails(), GetType(), row, GetDate(), GetTime());
}

bool CFundSplitEvent::SaveStateRecord() {
  return WriteFoundEventState(GetDetails(), m_found != 0, m_securityId, GetDate(), GetTime(), GetType(), 0,
                              m_remark);
}

CString CFundSplitEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
