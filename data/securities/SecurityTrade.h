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
//
// Past dates read the daily bar of the trade date on or before the date
// (SecurityTradeByDate.cpp).
#include <atomic>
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
  // A custom index's pre-close is the close of its bar on or before yesterday
  // (the server's), the quote's while it has none.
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

  // Turnover in percent: the volume in shares / the tradable share x 100; no
  // value unless both are positive.
  double GetTradeRate();

  // ---- By date (yyyymmdd): 0, and dates from the quote's date on, are today ----
  // A past date reads the bar of the trade date on or before it: the first
  // bar before the history, the last after it. Ordinary open-end and QDII
  // funds have no bars here (no value). Prices not above 0 read as no value.
  bool IsCurDate(int date);
  float GetPreClosePrice(int date);
  float GetOpenPrice(int date);
  float GetHighPrice(int date);
  float GetLowPrice(int date);
  // `usePreClose` applies to today only.
  float GetClosePrice(int date, bool usePreClose);
  // A past volume not above 0 is returned as it is.
  double GetVolume(int date, bool inLots);
  // A past amount as the bar holds it.
  double GetAmount(int date);
  // The amount / the volume in shares, as a float; no value unless both are positive.
  float GetAvgPrice(int date);
  // A past date's bar at midnight; a date-time built from INT_MIN without a bar.
  MorLib::DateTime GetDateTime(int date);

  // The market the security's requests go to: its inner bourse id,
  // Shanghai for a custom index; INT_MIN without one.
  int32_t GetRequestMarket() const;
  // The data date-time of the security's market by whole seconds (the local
  // time while no quote thread serves it); SecurityClock.cpp.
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

  enum class BarField { kPreClose, kOpen, kHigh, kLow, kClose, kVolume, kAmount };
  // A field of the bar of a past date; no value without one.
  double GetHisTradeData(int date, BarField field);
  // A copy of the bar of the trade date on or before `date`, cached by date;
  // false without history (loaded again next time).
  bool PastBar(int date, HisTradeData& bar);

  mutable std::recursive_mutex m_quoteLock;
  std::unique_ptr<Trade> m_pTrade;

  std::atomic<bool> m_bHistoryReady{false};
  std::mutex m_barLock;  // guards the cached bar
  int32_t m_nCachedDate = -1;
  HisTradeData m_cachedBar{};
};

}  // namespace Qn::Data
