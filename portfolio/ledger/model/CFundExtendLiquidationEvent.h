#pragma once
// The settlement of the pending fund trades (types 13 and 16): those trades
// write their state record a day before their stamp, two after 15:00:00, so
// the settlement rewrites and values the record there.
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CTradeSettlementEvent.h"

namespace Qn::AM::LC {

class CFundExtendLiquidationEvent : public CTradeSettlementEvent {
 public:
  // Cash 0, security 0, share change 0 until SetRecord.
  CFundExtendLiquidationEvent(int date, int time, CAssetDetails* details)
      : CTradeSettlementEvent(date, time, details) {}

 protected:
  CQnAMDateTime GetRecordStamp() const override { return GetPendingTradeStamp(GetDate(), GetTime()); }
};

}  // namespace Qn::AM::LC
