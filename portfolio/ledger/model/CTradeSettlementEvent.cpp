/*
 * Closes the gap a trade left between a holding's number and its saleable number, and between
 * total and usable cash. SetRecord gives the expected cash and shares, Execute checks the shares
 * against the holding and moves the open half, and UpdateStateRecord then refreshes the trade's
 * own record at the stamp the derived class names. The trade must have run and written that record
 * first, since without it there is no row to rewrite.
 */
#include "portfolio/ledger/model/CTradeSettlementEvent.h"

#include <cmath>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"

namespace Qn::AM::LC {

namespace {

// Shares are doubles, so figures that should meet may differ by a tiny rest; a gap up to this size
// counts as none.
constexpr double kSettledShareTolerance = 0.00001;

}  // namespace

CTradeSettlementEvent::CTradeSettlementEvent(int date, int time, CAssetDetails* details)
    : CAssetChangeEvent(date, time, kType, details) {}

bool CTradeSettlementEvent::SetRecord(double cash, int32_t securityId, double shareChange) {
  m_cash = cash;
  m_securityId = securityId;
  m_shareChange = shareChange;
  return true;
}

int CTradeSettlementEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return kResultMuddled;
  CInvestItemRow& holding = *details->GetHolding(index);

  // Positive for either side: a first buy of 100 leaves number 100 over saleable 0, and a sale of
  // 40 from 100 leaves 100 over 60.
  const double unsettled = holding.F_NUMBER - holding.F_SALEABLE_NUMBER;
  // The holding must carry the shares this settlement expects to settle.
  if (std::fabs(unsettled) < std::fabs(m_shareChange) - kSettledShareTolerance) return kResultMuddled;

  bool soldOut = false;
  if (unsettled > kSettledShareTolerance) {
    // The figures were checked by the trade; what it reserved is only moved.
    if (m_cash > 0) {
      details->AddUsableCash(m_cash);
      holding.AddNumber(m_shareChange);
      // Only noted here, because UpdateStateRecord looks the holding up again and would fail if it
      // were already gone.
      soldOut = holding.F_NUMBER < kSettledShareTolerance;
    } else {
      details->AddTotalCash(m_cash);
      holding.AddSaleableNumber(m_shareChange);
    }
  }
  if (!UpdateStateRecord()) return kResultDatabaseError;
  // The rewritten record shows the emptied holding before it goes.
  if (soldOut) details->RemoveHolding(index);
  return kResultOk;
}

bool CTradeSettlementEvent::UpdateStateRecord() {
  CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(CAssetAccount::kAssetStateEventCode);
  if (tableName.IsEmpty()) return false;
  const GL::CAssetStateTab table(tableName);
  const CQnAMDateTime stamp = GetRecordStamp();
  GL::CAssetStateTabRow row;
  // A missing record leaves the row empty, and no holding has the id 0.
  table.SelectAt(stamp.Format(), row);
  const int index = details->FindHolding(row.securityId);
  if (index < 0) return false;
  row.storage = details->GetHolding(index)->F_SALEABLE_NUMBER;
  row.money = details->F_TOTALCASH;
  row.usableCash = details->F_USEABLECASH;
  row.stockValue = details->CalcStockValueOn(stamp.GetDate());
  return GL::CAssetStateTab(tableName).Update(row);
}

CString CTradeSettlementEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
