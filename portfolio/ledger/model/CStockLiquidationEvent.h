#pragma once
// The settlement of an exchange trade (CStockExchangeEvent) and of the
// priced fund purchases and redemptions (types 11 and 14): the trade's state
// record lies at the settlement's own stamp.
#include "portfolio/ledger/model/CTradeSettlementEvent.h"

namespace Qn::AM::LC {

class CStockLiquidationEvent : public CTradeSettlementEvent {
 public:
  // Cash 0, security 0, share change 0 until SetRecord.
  CStockLiquidationEvent(int date, int time, CAssetDetails* details) : CTradeSettlementEvent(date, time, details) {}

 protected:
  CQnAMDateTime GetRecordStamp() const override { return CQnAMDateTime(GetDate(), GetTime()); }
};

}  // namespace Qn::AM::LC
