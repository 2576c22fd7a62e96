#pragma once
// SecurityTradeDate: the trade-date calendar of one security. Its trading
// days (dates yyyymmdd in ascending order, day index 0 first) and, over them,
// the weeks (Monday to Sunday), months, quarters, years and half-years in
// which it traded, each numbered from 0 in date order. Every by-date question
// of the data layer is answered here.
//
// Period types: 0 day, 1 week, 2 month, 3 quarter, 4 year, 5 half-year.
// Lookups answer -1 (or 0 where said) instead of failing. The calendar has no
// lock: it is filled once (by `Load` or by the daily history under its lock)
// and read without a lock afterwards.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Qn::Data {

class SecurityTradeDate {
 public:
  enum PeriodType : int { kDay = 0, kWeek = 1, kMonth = 2, kQuarter = 3, kYear = 4, kHalfYear = 5 };
  // The ex-file kind of the calendar files.
  static constexpr int32_t kCalendarFileKind = 30281;

  SecurityTradeDate() = default;
  virtual ~SecurityTradeDate() = default;
  SecurityTradeDate(const SecurityTradeDate&) = default;
  SecurityTradeDate& operator=(const SecurityTradeDate&) = default;

  // Reads the security's calendar ex-file through the data engine. True when
  // loaded now or before; false for no path, an unreadable file or one whose
  // length is not 20 + 4n (n >= 1), and for dates that are no calendar dates
  // or do not ascend: such a file is refused whole.
  bool Load(long id);
  // The same from the file's bytes (the 20-byte head, then int32 dates).
  bool LoadBytes(const void* data, int64_t size);
  // Appends a trade date (dates come in ascending order) and updates the
  // period indexes. False, nothing added, for a date that is no calendar date.
  bool Add(int date, int dayIndex);
  void Loaded() { m_loaded = true; }
  bool IsLoaded() const { return m_loaded; }
  // Empties every map and clears the flag; the period state stays.
  void UnLoad();

  // Days or periods of a type; 0 when not loaded or for another type.
  int GetTradeDateCount(int type) const;
  int GetWeekTradeDataCount() const { return GetTradeDateCount(kWeek); }
  int GetMonthTradeDataCount() const { return GetTradeDateCount(kMonth); }
  int GetQuarterTradeDataCount() const { return GetTradeDateCount(kQuarter); }
  int GetYearTradeDataCount() const { return GetTradeDateCount(kYear); }
  int GetHalfYearTradeDataCount() const { return GetTradeDateCount(kHalfYear); }

  // The date of a day index / the day index of an exact trade date; -1 when
  // not loaded or absent.
  int GetDate(int dayIndex) const;
  int GetDateIndex(int date) const;
  // The day index of the trade date on or before `date`, moved by `offset`:
  // the last day for a date <= 0; 0 for a date before the first trade date
  // (without the offset); -1 after the last, or at the last with a positive
  // offset, or when the move leaves the calendar at its end (it stops at 0
  // at the start).
  int GetIndex(int date, int offset) const;
  // The last period whose first (`start`) or last trade date is on or before
  // the date; 0 before all of them, -1 without periods. The second argument
  // is not used.
  int SearchIndex(int date, int unused, int type, bool start) const;

  // The day index of the first (`start`) or last trade date of period
  // (period + offset); -1 outside the periods.
  int GetIndexByWeekIndex(int period, int offset, bool start) const { return PeriodBound(kWeek, period, offset, start); }
  int GetIndexByMonthIndex(int period, int offset, bool start) const { return PeriodBound(kMonth, period, offset, start); }
  int GetIndexByQuarterIndex(int period, int offset, bool start) const {
    return PeriodBound(kQuarter, period, offset, start);
  }
  int GetIndexByYearIndex(int period, int offset, bool start) const { return PeriodBound(kYear, period, offset, start); }
  int GetIndexByHalfYearIndex(int period, int offset, bool start) const {
    return PeriodBound(kHalfYear, period, offset, start);
  }
  // Type 0: the period argument itself; 1-5: the forms above; else -1.
  int GetIndexByDurationIndex(int period, int offset, int type, bool start) const;
  int GetIndexByMyDurationIndex(int, int, int, bool) const { return 0; }
  // The date of that day index: 0 when the index is invalid, -1 when not loaded.
  int GetDateByDurationIndex(int period, int offset, int type, bool start) const;

  // The period that starts on `startDate`, then its bounds as above; -1 when
  // the date starts no period.
  int GetIndexByWeekDate(int startDate, int offset, bool start) const {
    return PeriodOfStart(kWeek, startDate, offset, start);
  }
  int GetIndexByMonthDate(int startDate, int offset, bool start) const {
    return PeriodOfStart(kMonth, startDate, offset, start);
  }
  int GetIndexByQuarterDate(int startDate, int offset, bool start) const {
    return PeriodOfStart(kQuarter, startDate, offset, start);
  }
  int GetIndexByYearDate(int startDate, int offset, bool start) const {
    return PeriodOfStart(kYear, startDate, offset, start);
  }
  int GetIndexByHalfYearDate(int startDate, int offset, bool start) const {
    return PeriodOfStart(kHalfYear, startDate, offset, start);
  }

  // The period index of the period holding any calendar date: through its
  // key (the offset is not applied), else by `SearchIndex`.
  int GetIndexByWeekNatureDate(int date, int /*offset*/, bool start) const { return NaturePeriod(kWeek, date, start); }
  int GetIndexByMonthNatureDate(int date, int /*offset*/, bool start) const { return NaturePeriod(kMonth, date, start); }
  int GetIndexByQuarterNatureDate(int date, int /*offset*/, bool start) const {
    return NaturePeriod(kQuarter, date, start);
  }
  int GetIndexByYearNatureDate(int date, int /*offset*/, bool start) const { return NaturePeriod(kYear, date, start); }
  int GetIndexByHalfYearNatureDate(int date, int /*offset*/, bool start) const {
    return NaturePeriod(kHalfYear, date, start);
  }
  // Type 0: `GetIndex(date, offset)`; 1-5: the nature-date period, turned
  // into a day index by its bounds (with offset and start) when `asDayIndex`.
  int GetIndexByDurationDate(int date, int offset, int type, bool start, bool asDayIndex) const;
  // The date of that day index; -1 when not loaded or absent.
  int GetDate(int date, int offset, int type, bool start) const;
  // Appends the dates of a cycle between `from` and `to` (see the source);
  // false when not loaded or empty.
  bool GetDate(int from, int to, int cycle, std::vector<int>& out, int step) const;

  // 1 to 4 from the month.
  static int GetQuarterNumber(int date);
  // The period key of a date (type 0: the date); 0 for another type.
  static int CalcDateKey(int date, int type);
  // The last date of the period holding the date (type 1: its Friday); -1
  // for another type.
  static int CalcEndDate(int date, int type);

 private:
  struct PeriodIndex {
    std::unordered_map<int, int> starts;     // first trade date -> period
    std::unordered_map<int, int> firstDays;  // period -> day index of its first trade date
    std::unordered_map<int, int> keys;       // period key -> period
  };

  int DayCount() const { return static_cast<int>(m_dayDates.size()); }
  const PeriodIndex& Periods(int type) const { return m_periods[static_cast<size_t>(type - 1)]; }
  void StartPeriod(int type, int date, int dayIndex, int key);
  int PeriodBound(int type, int period, int offset, bool start) const;
  int PeriodOfStart(int type, int startDate, int offset, bool start) const;
  int NaturePeriod(int type, int date, bool start) const;
  // The day index of the last trade date on or before the date; -1 when none.
  int OnOrBefore(int date) const;
  // The last trade date in [from, to]; 0 when none.
  int LastIn(int from, int to) const;
  // The first trade date after `date` and before `limit`; 0 when none.
  int NextBefore(int date, int limit) const;
  bool IsTradeDate(int date) const { return m_dayIndexes.contains(date); }
  void PeriodEndCycle(int from, int to, int cycle, std::vector<int>& out) const;
  void HalfYearCycle(int from, int to, std::vector<int>& out) const;
  void AnniversaryCycle(int from, int to, std::vector<int>& out) const;
  void StepCycle(int from, int to, int step, std::vector<int>& out) const;

  std::unordered_map<int, int> m_dayDates;    // day index -> date
  std::unordered_map<int, int> m_dayIndexes;  // date -> day index
  bool m_loaded = false;
  std::array<PeriodIndex, 5> m_periods;  // week, month, quarter, year, half-year
  // The period state of `Add`.
  int m_lastDayOfWeek = 400;
  int m_lastDayOfMonth = 400;
  int m_lastDayOfYear = 400;
  int m_lastWeek = -1;
  int m_lastMonth = -1;
  int m_lastQuarter = -1;
  int m_lastYear = -1;
  int m_lastDate = 0;  // the date added last; 0 before the first
};

}  // namespace Qn::Data
