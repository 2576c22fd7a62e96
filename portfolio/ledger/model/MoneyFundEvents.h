#pragma once
// Money-market funds are worth 1 a share and pay their income as new shares
// every day. A trade moves cash and the holding's number at once; its shares
// become redeemable (the saleable number) only when the fund confirms them,
// one trading day later:
// - CCFundTradeEvent: subscription 19, purchase 20 and redemption 21;
// - CCurrencyFundSharesInoutUpdateEvent (36): a trade's confirmation;
// - CCurrencyFundDailySharesAddEvent (36): the day's income as shares;
// - CCFundRedemptionAllEvent (22): redemption of the whole holding;
// - CCFundRedemptionAllExtendEvent (36): its confirmation, which closes the
//   holding.
// The trade events store trade-table rows; the confirmations and the income
// store nothing, since they are made afresh from the stored trades.
#include <cstdint>

#include "portfolio/ledger/model/CSecurityTradeEvent.h"

namespace Qn::AM::LC {

class CCFundTradeEvent : public CSecurityTradeEvent {
 public:
  static constexpr int kSubscription = 19;
  static constexpr int kPurchase = 20;
  static constexpr int kRedemption = 21;

  using CSecurityTradeEvent::CSecurityTradeEvent;

  // 19/20: kResultShortOfCash when the usable cash cannot pay shares x price
  // + fee, kResultMuddled when the total cash cannot; the shares join the
  // number. 21: kResultShortOfShares for a fund not held or more shares than
  // the number; the proceeds into both cash figures. kResultDatabaseError
  // when the state record cannot be written.
  int Execute() override;
  // F_PROFIT the profit of a redemption; false when the fund is not held.
  bool SaveStateRecord();

 private:
  int ExecutePurchase(CAssetDetails& details);
  int ExecuteRedemption(CAssetDetails& details);
};

class CCurrencyFundSharesInoutUpdateEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 36;

  CCurrencyFundSharesInoutUpdateEvent(int date, int time, int type, CAssetDetails* details);

  // The confirmed trade's signed share change (negative for a redemption);
  // true.
  bool SetRecord(int32_t securityId, double shareChange);

  // The change into the saleable number (kResultMuddled when refused). A
  // fund no longer held clears the found flag and only deletes the state
  // record at the stamp.
  int Execute() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int32_t GetSecurityId() const { return m_securityId; }
  double GetShareChange() const { return m_shareChange; }
  bool IsFound() const { return m_found != 0; }

 private:
  int32_t m_securityId = 0;
  double m_shareChange = 0;
  uint8_t m_found = 1;
};

class CCurrencyFundDailySharesAddEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 36;

  CCurrencyFundDailySharesAddEvent(int date, int time, int type, CAssetDetails* details);

  // The day's income per share; true.
  bool SetRecord(int32_t securityId, double incomePerShare);

  // Income per share x the saleable number joins both numbers, the prices
  // scaled so that the holding's cost stays (kResultMuddled when refused). A
  // fund no longer held as for the confirmation.
  int Execute() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int32_t GetSecurityId() const { return m_securityId; }
  double GetIncomePerShare() const { return m_incomePerShare; }
  bool IsFound() const { return m_found != 0; }

 private:
  int32_t m_securityId = 0;
  double m_incomePerShare = 0;
  uint8_t m_found = 1;
};

class CCFundRedemptionAllEvent : public CSecurityTradeEvent {
 public:
  static constexpr int kType = 22;

  using CSecurityTradeEvent::CSecurityTradeEvent;

  // The price and fee of the redemption; the shares and profit are set when
  // it runs; true.
  bool SetRecord(int32_t securityId, double price, double fee);

  // The whole number redeemed: proceeds into both cash figures, the number
  // and cost price 0; the holding stays until the confirmation.
  // kResultShortOfShares for a fund not held.
  int Execute() override;
  bool SaveStateRecord();
};

class CCFundRedemptionAllExtendEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 36;

  CCFundRedemptionAllExtendEvent(int date, int time, int type, CAssetDetails* details);

  // The price of the confirmed redemption; the profit is set when it runs;
  // true.
  bool SetRecord(int32_t securityId, double price);

  // kResultShortOfShares for a fund not held; kResultMuddled unless the
  // saleable shares exceed the number. Books out what is left, writes the
  // state record and removes the holding.
  int Execute() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int32_t GetSecurityId() const { return m_securityId; }
  double GetPrice() const { return m_price; }
  double GetProfit() const { return m_profit; }

 private:
  int32_t m_securityId = 0;
  double m_price = 0;
  double m_profit = 0;
};

}  // namespace Qn::AM::LC
