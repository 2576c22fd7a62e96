/*
 * Accrues usable cash times the daily rate into the details' unpaid interest, then writes a state
 * row from the updated total, so the accrual has to come before the save.
 */
#include "portfolio/ledger/model/CCashInterestEvent.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"

namespace Qn::AM::LC {

CCashInterestEvent::CCashInterestEvent(int date, int time, int type, CAssetDetails* details, double dailyRate)
    : CAssetChangeEvent(date, time, type, details), m_dailyRate(dailyRate) {}

int CCashInterestEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  // Kept in the member so that GetInterestBase still answers this figure after later events change
  // the cash.
  m_interestBase = details->F_USEABLECASH;
  // Negative cash earns nothing and is not charged either.
  const double interest = m_interestBase * m_dailyRate;
  // 36500 at a rate of 0.0001 adds 3.65; a product of 0 or less adds nothing, yet the state row is
  // still written.
  if (interest > 0) details->F_CASHINTEREST += interest;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CCashInterestEvent::SaveStateRecord() {
  CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  // The profit is the interest accrued so far, not the day's.
  const GL::CAssetStateTabRow row =
      MakeCashStateRow(*details, GetDate(), GetTime(), GetType(), details->F_CASHINTEREST, CString());
  if (row.stockValue < 0) return false;
  return WriteAssetStateRow(*details->account, row);
}

}  // namespace Qn::AM::LC
