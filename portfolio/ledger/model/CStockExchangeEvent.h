#pragma once
// The trade of an exchange security (stocks, bonds, warrants, listed funds):
// buy codes 2, 4, 6 and 9 "买入" and 8 "基金认购", sell codes 3, 5, 7 and 10
// "卖出". A buy reserves its money in the usable cash and adds the shares to
// the number at once; a sale takes the shares off the saleable number and
// puts the money into the total cash. The settlement event at the same stamp
// (CStockLiquidationEvent) completes the other half. The terminal records
// exchange trades of listed funds as 8, 9 and 10; codes 2 to 7 change nothing
// here and only write their state record. Stored as a trade-table row.
#include "portfolio/ledger/model/CSecurityTradeEvent.h"

namespace Qn::AM::LC {

class CStockExchangeEvent : public CSecurityTradeEvent {
 public:
  static constexpr int kSubscription = 8;
  static constexpr int kBuy = 9;
  static constexpr int kSell = 10;

  using CSecurityTradeEvent::CSecurityTradeEvent;

  // The trade's signed cash: -(price x shares + fee) for the buy codes 2, 4,
  // 6, 8 and 9, price x shares - fee for the sell codes 3, 5, 7 and 10, 0 for
  // any other code.
  double GetCashAmount() const;

  // Buy (8, 9): kResultShortOfCash when the usable cash cannot pay price x
  // shares + fee; kResultMuddled when the shares are refused. Sell (10):
  // kResultShortOfShares for a security not held or more shares than are
  // saleable; kResultMuddled when the total cash is refused. Then the state
  // record: kResultDatabaseError when it cannot be written (always so for a
  // security not held).
  int Execute() override;
  // The state row of the holding, F_STORAGE its saleable number, F_PROFIT
  // the profit of a sale; false when the security is not held or the row
  // cannot be written.
  bool SaveStateRecord();

 private:
  int ExecuteBuy(CAssetDetails& details);
  int ExecuteSell(CAssetDetails& details);
};

}  // namespace Qn::AM::LC
