/*
 * Keeps the figures of one security trade for the classes derived from it and writes them to the
 * trade table; SetRecord must run before Save, which otherwise stores a row with security 0 and no
 * shares.
 */
#include "portfolio/ledger/model/CSecurityTradeEvent.h"

#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"

namespace Qn::AM::LC {

namespace {

constexpr int kTradeStampMoves = 20;

}  // namespace

CSecurityTradeEvent::CSecurityTradeEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CSecurityTradeEvent::SetRecord(int32_t securityId, double shares, double price, double fee,
                                    const CString& remark) {
  m_securityId = securityId;
  m_shares = shares;
  m_price = price;
  m_fee = fee;
  // New figures void what an earlier run realised; a sale's run sets it again.
  m_profit = 0;
  m_remark = remark;
  return true;
}

bool CSecurityTradeEvent::Save() {
  const CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  GL::CTradeTabRow row;
  row.type = GetType();
  row.securityId = m_securityId;
  row.volume = m_shares;
  row.price = m_price;
  row.charge = m_fee;
  row.remark = m_remark;
  // Moves already made count against the limit: if GetSecondsMoved gives 3, the insert may try 17
  // more.
  return InsertTradeRowAtFreeStamp(*details->account, row, GetDate(), GetTime(), kTradeStampMoves - GetSecondsMoved());
}

int CSecurityTradeEvent::TradeRowStampMoves() const { return kTradeStampMoves; }

CString CSecurityTradeEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
