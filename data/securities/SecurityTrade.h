#pragma once
// Today's quote of a security on top of its identity (Security): the prices,
// volume and change that statistics, lists and charts read, and the quote
// record as the quote service sends it ("t=curReals", "t=customReals").
//
// The quote, the bid/ask book and the intraday detail of the derived classes
// are written and read under one lock per security (QuoteLock): a writer
// holds it for a whole record, so a reader never sees half of one. Getters
// take it for their own read; a caller that needs several fields of one
// quote takes GetQuote (a copy) or holds the lock itself.
#include <cstdint>
#include <memory>
#include <mutex>

#include "data/securities/Security.h"
#include "data/securities/Trade.h"

namespace Qn::Data {

class SecurityTrade : public Security {
  DECLARE_DYNCREATE(SecurityTrade)

 public:
  SecurityTrade();
  ~SecurityTrade() override;

  std::recursive_mutex& QuoteLock() const { return m_quoteLock; }

  // Null while the clear flag is set. The pointers stay valid until ResetTrade.
  Trade* GetTradePointer();
  TradeData* GetTradeData();
  // A copy of the whole quote taken under the lock; false while the clear flag is set.
  bool GetQuote(TradeData& quote) const;
  // A fresh quote (no values, the time now).
  void ResetTrade();

  MorLib::DateTime GetDateTime();
  float GetPreClosePrice();
  float GetOpenPrice();
  float GetHighPrice();
  float GetLowPrice();
  float GetClosePrice(bool usePreClose);
  // In trading units (`inLots`) or shares; no value without a volume.
  double GetVolume(bool inLots);
  double GetAmount();
  float GetUpper(float rate);
  float GetLower(float rate);
  double GetAmplitude();
  // The change in percent, and in price; 0 unless an index or trading.
  double GetRaise();
  double GetRaiseValue();
  // 1 up, -1 down, 0 unchanged or without a quote.
  int GetRaiseFlag();
  bool IsValid();
  bool AllowTradeToday();
  bool IsTrading();

  // The market the security's requests go to: its inner bourse id,
  // Shanghai for a custom index; INT_MIN without one.
  int32_t GetRequestMarket() const;
  // The data date-time of the security's market (the local time while no
  // quote thread serves it).
  MorLib::DateTime GetDataDateTime() const;

 protected:
  // Runs `write` on the quote under the lock; false while the clear flag is
  // set (nothing is written then).
  template <class Write>
  bool WriteQuote(Write&& write) {
    const std::lock_guard<std::recursive_mutex> hold(m_quoteLock);
    if (GetClearFlag() || !m_pTrade)
      return false;
    write(*m_pTrade);
    return true;
  }

 private:
  // Reads the quote under the lock; `fallback` while the clear flag is set.
  template <class Read, class T>
  T ReadQuote(Read&& read, T fallback) const {
    const std::lock_guard<std::recursive_mutex> hold(m_quoteLock);
    return GetClearFlag() || !m_pTrade ? fallback : read(*m_pTrade);
  }

  mutable std::recursive_mutex m_quoteLock;
  std::unique_ptr<Trade> m_pTrade;
};

}  // namespace Qn::Data
