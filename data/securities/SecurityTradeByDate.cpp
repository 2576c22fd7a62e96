// A security's prices, volume and amount of any date: today's from the
// quote, a past date's from the daily bar of the trade date on or before it.
#include <climits>

#include "core/table/NoValue.h"
#include "data/securities/SecurityTrade.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;
using Core::NOVALUE_FLOAT;

namespace {

float FloatPriceOrNone(double price) { return price > 0 ? static_cast<float>(price) : NOVALUE_FLOAT; }

}  // namespace

bool SecurityTrade::PastBar(int date, HisTradeData& bar) {
  if (!HaveHisTrade())
    return false;
  if (!m_bHistoryReady) {
    // The load may fail while the file is not there yet: it is tried again next time.
    if (!LoadHisTrade(false))
      return false;
    m_bHistoryReady = true;
  }
  const std::lock_guard<std::mutex> hold(m_barLock);
  if (date == m_nCachedDate) {
    bar = m_cachedBar;
    return true;
  }
  // Searched among the bars: a statistic over thousands of securities would
  // otherwise build a trade calendar for each of them.
  const HisTradeData* found = GetTradeDataByDate(date);
  if (!found)
    return false;
  // A copy: the history's own bar goes with its next reload.
  m_cachedBar = *found;
  m_nCachedDate = date;
  bar = m_cachedBar;
  return true;
}

double SecurityTrade::GetHisTradeData(int date, BarField field) {
  HisTradeData bar{};
  if (!PastBar(date, bar))
    return NOVALUE_DOUBLE;
  switch (field) {
    case BarField::kPreClose: return bar.previousClose;
    case BarField::kOpen: return bar.open;
    case BarField::kHigh: return bar.high;
    case BarField::kLow: return bar.low;
    case BarField::kClose: return bar.close;
    case BarField::kVolume: return bar.volume;
    case BarField::kAmount: return bar.amount;
  }
  return NOVALUE_DOUBLE;
}

bool SecurityTrade::IsCurDate(int date) {
  if (date == 0)
    return true;
  if (date < 0)
    return false;
  const int quoteDate = GetDateTime().GetDate().GetInt();
  return quoteDate > 0 && date >= quoteDate;
}

float SecurityTrade::GetPreClosePrice(int date) {
  return IsCurDate(date) ? GetPreClosePrice() : FloatPriceOrNone(GetHisTradeData(date, BarField::kPreClose));
}

float SecurityTrade::GetOpenPrice(int date) {
  return IsCurDate(date) ? GetOpenPrice() : FloatPriceOrNone(GetHisTradeData(date, BarField::kOpen));
}

float SecurityTrade::GetHighPrice(int date) {
  return IsCurDate(date) ? GetHighPrice() : FloatPriceOrNone(GetHisTradeData(date, BarField::kHigh));
}

float SecurityTrade::GetLowPrice(int date) {
  return IsCurDate(date) ? GetLowPrice() : FloatPriceOrNone(GetHisTradeData(date, BarField::kLow));
}

float SecurityTrade::GetClosePrice(int date, bool usePreClose) {
  return IsCurDate(date) ? GetClosePrice(usePreClose) : FloatPriceOrNone(GetHisTradeData(date, BarField::kClose));
}

double SecurityTrade::GetVolume(int date, bool inLots) {
  if (IsCurDate(date))
    return GetVolume(inLots);
  const double volume = GetHisTradeData(date, BarField::kVolume);
  return volume > 0 ? GetBoardLotVolume(volume, inLots) : volume;
}

double SecurityTrade::GetAmount(int date) {
  return IsCurDate(date) ? GetAmount() : GetHisTradeData(date, BarField::kAmount);
}

float SecurityTrade::GetAvgPrice(int date) {
  const double amount = GetAmount(date);
  const double volume = GetVolume(date, false);
  if (amount <= 0 || volume <= 0)
    return NOVALUE_FLOAT;
  return static_cast<float>(amount / volume);
}

MorLib::DateTime SecurityTrade::GetDateTime(int date) {
  if (IsCurDate(date))
    return GetDateTime();
  HisTradeData bar{};
  return MorLib::DateTime(PastBar(date, bar) ? bar.date : INT_MIN);
}

}  // namespace Qn::Data
