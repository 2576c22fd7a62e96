#include "portfolio/ledger/model/CCashInOutEvent.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

namespace {

constexpr double kNoUnits = 1e-7;
constexpr int kMaxStampMoves = 10;

}  // namespace

CCashInOutEvent::CCashInOutEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details), m_amount(static_cast<double>(1e-6f)) {}

bool CCashInOutEvent::SetRecord(const CString& remark, double amount) {
  m_remark = remark;
  m_amount = amount;
  if (GetType() != kCashIn) return true;
  CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  CAssetAccount& account = *details->account;
  // Money paid in before the recorded start moves the start to just before
  // it, so the next rebuild replays from there.
  CQnAMDateTime stamp(GetDate(), GetTime());
  if (stamp < account.GetModifyDateTime()) {
    stamp.AddSeconds(-1);
    account.SetModifyDateTime(stamp);
    if (stamp < account.GetCreateDateTime()) account.SetCreateDateTime(stamp);
  }
  return true;
}

int CCashInOutEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const double signedAmount = GetType() == kCashIn ? m_amount : GetType() == kCashOut ? -m_amount : 0.0;

  // Units are bought and redeemed at the account's value per unit, so the
  // value per unit leaves deposits and withdrawals out.
  const double value = details->CalcStockValueOn(GetDate()) + details->F_TOTALCASH;
  const double perUnit = details->F_ASSETSHARES > kNoUnits ? value / details->F_ASSETSHARES : 1.0;
  const double units = perUnit > kNoUnits ? signedAmount / perUnit : signedAmount;

  // The usable cash is checked first: a withdrawal beyond it is short of
  // cash, not a muddle of the units, and changes nothing.
  if (details->F_USEABLECASH + signedAmount < 0) {
    m_refusedUsableCash = details->F_USEABLECASH;
    return kResultShortOfCash;
  }
  // Every figure is checked before any changes, so a refusal leaves the account as it was.
  if (details->F_ASSETSHARES + units < 0 || details->F_TOTALCASH + signedAmount < 0) return kResultMuddled;
  details->F_ASSETSHARES += units;
  details->AddUsableCash(signedAmount);
  details->AddTotalCash(signedAmount);
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

CString CCashInOutEvent::GetErrorText(int code) const {
  if (code != kResultShortOfCash || GetType() != kCashOut || !m_refusedUsableCash)
    return CAssetChangeEvent::GetErrorText(code);
  CString text;
  text.Format(u"可用资金不足，转出%.2f元，可用资金%.2f元!", m_amount, *m_refusedUsableCash);
  return text;
}

bool CCashInOutEvent::Save() {
  const CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(GetType());
  if (tableName.IsEmpty()) return false;
  GL::CFundTab table(tableName);
  GL::CFundTabRow row;
  row.date = FindFreeEventStamp(table, GetDate(), GetTime(), kMaxStampMoves);
  row.type = GetType();
  row.sum = m_amount;
  row.remark = m_remark;
  return table.Insert(row);
}

bool CCashInOutEvent::SaveStateRecord() {
  CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  return WriteAssetStateRow(*details->account, MakeCashStateRow(*details, GetDate(), GetTime(), GetType(), 0, m_remark));
}

}  // namespace Qn::AM::LC
