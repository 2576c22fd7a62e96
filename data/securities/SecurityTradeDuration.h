#pragma once
// SecurityTradeDuration: period bars (one per week, month, quarter, year or
// half-year of a source's calendar, or one per n trading days) merged from a
// security's daily bars over a date range, optionally adjusted for
// ex-dividend events: 0 none, 1 relative to the range, 2 relative to the
// whole history. Bars carry the first (date at start) or the last date of
// their period.
//
// The duration asks its security and its source (by default the security
// itself) only through the security's history members: LoadHisTrade,
// LoadTradeDate, GetTradeDateIndex, GetTradeDateByIndex, GetTradeDataCount,
// GetTradeDataByIndex and GetExdividendScale. It is a template over the
// security's type so that it needs nothing else of it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "data/records/HisTradeRecords.h"

namespace Qn::Data {

template <class SecurityType>
class TradeDuration {
 public:
  TradeDuration() = default;
  virtual ~TradeDuration() = default;
  // Copies would share nothing useful: bars are rebuilt by SynTrade.
  TradeDuration(const TradeDuration&) = delete;
  TradeDuration& operator=(const TradeDuration&) = delete;

  void SetDuration(int type, bool dateAtStart) {
    m_type = type;
    m_dateAtStart = dateAtStart;
  }
  void SetDate(int start, int end) {
    m_start = start;
    m_end = end;
  }
  void SetType(int adjustment) { m_adjustment = adjustment; }
  void SetAhead(bool ahead) { m_ahead = ahead; }

  // One bar per period of the source's calendar between the dates. False
  // without a security, a period type or both dates, when a history or
  // calendar cannot be loaded, or when the range holds no period.
  bool SynTrade(SecurityType* source = nullptr) {
    Clear();
    if (!source)
      source = security;
    if (!IsValid() || !LoadBoth(source))
      return false;
    int a = 0, b = 0;
    if (!Range(source, a, b))
      return false;
    const HisTradeData* first = security->GetTradeDataByIndex(0, 0, true);
    const HisTradeData* last = security->GetTradeDataByIndex(security->GetTradeDataCount() - 1, 0, true);
    if (!first || !last || !Allocate(b - a + 1))
      return false;
    const Ends ends{first->date, last->date};
    for (int p = a; p <= b; ++p) {
      const int s = source->GetTradeDateByIndex(p, m_type, true);
      const int e = source->GetTradeDateByIndex(p, m_type, false);
      const int j = DayOf(s, &ends), k = DayOf(e, &ends);
      if (j < 0 || k < 0)
        continue;  // a period the security did not trade in
      HisTradeData& bar = m_bars[static_cast<size_t>(p - a)];
      for (int i = j; i <= k; ++i) {
        const HisTradeData* day = security->GetTradeDataByIndex(i, 0, true);
        if (!day)
          continue;
        const HisTradeData taken = Adjusted(*day, day->date < s || day->date > e, &ends);
        i == j ? void(bar = taken) : Merge(bar, taken);
      }
      bar.date = m_dateAtStart ? s : e;
    }
    return true;
  }

  // One bar per n trading days of the source between the dates (the last
  // bar may hold fewer). The period type becomes 0.
  bool SynTrade(SecurityType* source, int n) {
    Clear();
    m_type = 0;
    if (!source)
      source = security;
    if (n <= 0 || !IsValid() || !LoadBoth(source))
      return false;
    int a = 0, b = 0;
    if (!Range(source, a, b))
      return false;
    const int64_t days = static_cast<int64_t>(b) - a + 1;
    const HisTradeData* first = security->GetTradeDataByIndex(0, 0, true);
    const HisTradeData* last = security->GetTradeDataByIndex(security->GetTradeDataCount() - 1, 0, true);
    Ends ends{first ? first->date : 0, last ? last->date : 0};
    const Ends* known = first && last ? &ends : nullptr;
    if (!Allocate(static_cast<int>((days + n - 1) / n)))
      return false;
    for (int64_t j = 0; j < days; ++j) {
      const int h = source->GetTradeDateByIndex(static_cast<int>(a + j), 0, true);
      const int index = DayOf(h, known);
      const HisTradeData* day = index < 0 ? nullptr : security->GetTradeDataByIndex(index, 0, true);
      if (!day)
        continue;
      HisTradeData& bar = m_bars[static_cast<size_t>(j / n)];
      const HisTradeData taken = Adjusted(*day, day->date < h, known);
      if (j % n == 0) {
        bar = taken;
        bar.date = h;
      } else {
        Merge(bar, taken);
        if (!m_dateAtStart)
          bar.date = h;
      }
    }
    return true;
  }

  int GetCount() const { return m_count; }
  HisTradeData* GetDataByIndex(int i) { return i >= 0 && i < m_count ? &m_bars[static_cast<size_t>(i)] : nullptr; }
  // The bar of the date or the nearest earlier one; the first for date 0 or
  // a date before it, the last at or after it; null without bars.
  HisTradeData* GetDataByDate(int date) {
    if (m_count <= 0)
      return nullptr;
    HisTradeData* begin = m_bars.get();
    HisTradeData* end = begin + m_count;
    if (date == 0 || date <= begin->date)
      return begin;
    HisTradeData* after =
        std::upper_bound(begin, end, date, [](int d, const HisTradeData& bar) { return d < bar.date; });
    return after - 1;
  }

  SecurityType* security = nullptr;  // whose daily bars are merged; not owned

 private:
  struct Ends {
    int first, last;  // dates of the security's first and last daily bars
  };

  bool IsValid() const { return m_type >= 0 && m_start > 0 && m_end > 0; }
  void Clear() {
    m_bars.reset();
    m_count = 0;
  }
  bool Allocate(int n) {
    if (n <= 0)
      return false;
    m_bars.reset(new (std::nothrow) HisTradeData[static_cast<size_t>(n)]());
    if (!m_bars)
      return false;
    m_count = n;
    return true;
  }
  bool LoadBoth(SecurityType* source) const {
    return security && source && source->LoadHisTrade(false) && source->LoadTradeDate(true) &&
           security->LoadHisTrade(false) && security->LoadTradeDate(true);
  }
  // The source's first and last period of the range.
  bool Range(SecurityType* source, int& a, int& b) const {
    a = source->GetTradeDateIndex(m_start, 0, m_type, true);
    b = source->GetTradeDateIndex(m_end, 0, m_type, true);
    if (b < 0)
      b = source->GetTradeDataCount() - 1;
    if (b < 0 || a < 0)
      return false;
    if (m_type == 0 && source->GetTradeDateByIndex(a, 0, true) < m_start)
      ++a;
    return b >= a;
  }
  // The security's day index of a date: a date it has no day for is skipped
  // (-1) inside its history and stands for its last day outside it.
  int DayOf(int date, const Ends* ends) const {
    const int index = security->GetTradeDateIndex(date, 0, 0, true);
    if (index >= 0)
      return index;
    if (ends && date >= ends->first && date <= ends->last)
      return -1;
    return security->GetTradeDataCount() - 1;
  }
  // The day's bar, flat when it belongs to another date, with its prices adjusted.
  HisTradeData Adjusted(const HisTradeData& day, bool flat, const Ends* ends) const {
    HisTradeData bar = day;
    if (flat) {
      bar.volume = bar.amount = 0;
      bar.previousClose = bar.open = bar.high = bar.low = bar.close;
    }
    double scale = 1;
    if (m_adjustment == 1)
      scale = m_ahead ? security->GetExdividendScale(bar.date, m_end, true)
                      : security->GetExdividendScale(m_start, bar.date, false);
    else if (m_adjustment == 2 && ends)
      scale = m_ahead ? security->GetExdividendScale(bar.date, ends->last, true)
                      : security->GetExdividendScale(ends->first, bar.date, false);
    if (scale != 1) {
      for (float* price : {&bar.previousClose, &bar.open, &bar.high, &bar.low, &bar.close})
        *price = static_cast<float>(*price * scale);
    }
    return bar;
  }
  static void Merge(HisTradeData& bar, const HisTradeData& day) {
    bar.volume += day.volume;
    bar.amount += day.amount;
    bar.high = std::max(bar.high, day.high);
    bar.low = std::min(bar.low, day.low);
    bar.close = day.close;
  }

  int m_type = -1;
  bool m_dateAtStart = false;
  int m_start = -1;
  int m_end = -1;
  int m_adjustment = 0;
  bool m_ahead = true;
  std::unique_ptr<HisTradeData[]> m_bars;
  int m_count = 0;
};

class SecurityQuotation;
// The duration of the system's securities.
using SecurityTradeDuration = TradeDuration<SecurityQuotation>;

}  // namespace Qn::Data
