#pragma once
// A stand-in for a security's history members, as the security object offers
// them to the period bars: its daily history read from a local day file, the
// calendar built from its bars and its ex-dividend events. For the tests and
// the benchmark of the durations.
#include <cstdint>
#include <vector>

#include "data/records/Exdividend.h"
#include "data/securities/HisTrade.h"
#include "data/securities/SecurityTradeDate.h"

class DailyHistorySource {
 public:
  // Reads the day file {history-quote folder}\{id}.day.
  explicit DailyHistorySource(long id) : m_id(id) {}

  bool LoadHisTrade(bool) { return history.Load(m_id, false, false); }
  bool LoadTradeDate(bool) { return history.LoadTradeDate(&calendar); }
  int GetTradeDataCount() { return history.GetDataCount(); }
  Qn::Data::HisTradeData* GetTradeDataByIndex(long index, int period, bool start) {
    const int day = period == 0 ? static_cast<int>(index)
                                : calendar.GetIndexByDurationIndex(static_cast<int>(index), 0, period, start);
    return history.GetDataByIndex(day, Invalid_Index_First);
  }
  int GetTradeDateByIndex(long index, int period, bool start) {
    if (period != 0) {
      const int date = calendar.GetDateByDurationIndex(static_cast<int>(index), 0, period, start);
      return date > 0 ? date : -1;
    }
    const Qn::Data::HisTradeData* bar = history.GetDataByIndex(static_cast<int>(index), Invalid_Index_First);
    return bar ? bar->date : -1;
  }
  int GetTradeDateIndex(int date, int offset, int period, bool start) {
    if (date == 0)
      return 0;
    if (period == 0)
      return calendar.GetIndex(date, offset);
    return period <= 5 ? calendar.GetIndexByDurationDate(date, offset, period, start, false) : -1;
  }
  // The product of the factors of the events after `from` up to `to`.
  double GetExdividendScale(int from, int to, bool ahead) {
    if (from < 1 || to < 1)
      return 1;
    double scale = 1;
    for (const Qn::Data::ExdividendData& event : events)
      if (event.date > from && event.date <= to)
        scale *= Qn::Data::ExdividendFactor(event, ahead);
    return scale;
  }

  Qn::Data::HisTrade history;
  Qn::Data::SecurityTradeDate calendar;
  std::vector<Qn::Data::ExdividendData> events;

 private:
  long m_id;
};
