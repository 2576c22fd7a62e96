/*
 * Builds and searches a calendar of trade dates, by day and by week, month, quarter, year and
 * half-year. Load reads the file and LoadBytes checks it, then passes the dates in order to Add,
 * which numbers the days from 0 and opens a new period whenever a date leaves the current one.
 * Queries go the other way: a date becomes a period, the period its first or last day index, and
 * that index a trade date. Day indexes must be consecutive, because a period's end is derived from
 * the start of the next.
 */
#include "data/securities/SecurityTradeDate.h"

#include <climits>
#include <cstring>

#include "core/datetime/Date.h"
#include "data/datafile/DataFileIO.h"
#include "data/securities/TradeDateArithmetic.h"
#include "driver/engine/ClientDataEngine.h"
#include "platform/base/CFile.h"

namespace Qn::Data {

namespace {

constexpr int64_t kCalendarHead = 20;  // the ex-file head before the dates

// -1 can mean missing because stored indexes start at 0 and stored dates are positive.
int Find(const std::unordered_map<int, int>& map, int key) {
  const auto it = map.find(key);
  return it == map.end() ? -1 : it->second;
}

}  // namespace

bool SecurityTradeDate::Load(long id) {
  // Once loaded, the calendar stays as it is, whatever `id` is passed; UnLoad must come first to
  // read another.
  if (m_loaded)
    return true;
  CString path;
  int status = 0;
  CQnClientDataEngine::GetInstance()->GetExFilePath(kCalendarFileKind, static_cast<int32_t>(id), path, &status);
  // Only the path decides here; the returned status is not looked at.
  if (path.IsEmpty())
    return false;
  CFile file;
  if (!OpenShared(file, path))
    return false;
  const int64_t length = FileLength(file);
  // Checked before the buffer is allocated, so an odd length cannot ask for a huge block.
  if (length <= kCalendarHead || length > kLargestDataFile)
    return false;
  std::vector<unsigned char> bytes(static_cast<size_t>(length));
  if (ReadBytes(file, bytes.data(), length) != length)
    return false;
  return LoadBytes(bytes.data(), length);
}

bool SecurityTradeDate::LoadBytes(const void* data, int64_t size) {
  if (m_loaded)
    return true;
  // After the head come whole 4-byte dates: 28 bytes hold two, while 30 are refused.
  if (!data || size <= kCalendarHead || (size - kCalendarHead) % 4 != 0 || size > kLargestDataFile)
    return false;
  const int64_t count = (size - kCalendarHead) / 4;
  std::vector<int32_t> dates(static_cast<size_t>(count));
  std::memcpy(dates.data(), static_cast<const unsigned char*>(data) + kCalendarHead, static_cast<size_t>(count) * 4);
  // The period indexes and the searches rely on real dates in ascending order.
  for (size_t k = 0; k < dates.size(); ++k) {
    // Equal neighbours are refused too. All dates are checked before UnLoad, so bad data leaves
    // the object unchanged.
    if (!TradeDates::IsDate(dates[k]) || (k > 0 && dates[k] <= dates[k - 1]))
      return false;
  }
  UnLoad();
  for (size_t k = 0; k < dates.size(); ++k)
    Add(dates[k], static_cast<int>(k));
  m_loaded = true;
  return true;
}

// Dates must arrive in ascending order with `dayIndex` rising by one, since each is compared with
// the one before. An invalid date returns false before anything is stored.
bool SecurityTradeDate::Add(int date, int dayIndex) {
  TradeDates::Fields f;
  if (!TradeDates::Split(date, f))
    return false;
  const int64_t day = TradeDates::DayNumber(f);
  const int week = MorLib::Calendar::WeekOfYearMonday(day);
  // Counted from 1 for Sunday to 7 for Saturday. Tuesday 20240102 after Friday 20231229 gives 3 <
  // 6 and opens a week; Thursday 20250102 after Tuesday 20241231 gives 5 > 3 with a gap of two
  // days and stays in the old week.
  const int weekday = MorLib::Calendar::DayOfWeek(day);
  const int dayOfYear = MorLib::Calendar::DayOfYear(day);
  const int quarter = (f.month - 1) / 3 + 1;
  TradeDates::Fields previous;
  // Before the first date a valid placeholder is split, so that `previous` always holds usable
  // fields.
  TradeDates::Split(m_lastDate > 0 ? m_lastDate : 19000101, previous);

  m_dayDates[dayIndex] = date;
  m_dayIndexes[date] = dayIndex;

  // A week also ends at a year end when more than the weekend lies between the days.
  if (Periods(kWeek).starts.empty() || weekday < m_lastDayOfWeek || (f.year == m_lastYear && week > m_lastWeek) ||
      (f.year > m_lastYear && day - TradeDates::DayNumber(previous) > 6))
    StartPeriod(kWeek, date, dayIndex, f.year * 100 + week);
  m_lastWeek = week;
  m_lastDayOfWeek = weekday;

  // The day alone is not enough: from 20240131 to 20240201 it falls, but from 20240105 to 20240206
  // only the month shows the change.
  if (Periods(kMonth).starts.empty() || f.day < m_lastDayOfMonth || (f.year == m_lastYear && f.month > m_lastMonth) ||
      f.year > m_lastYear)
    StartPeriod(kMonth, date, dayIndex, f.year * 100 + f.month);
  m_lastDayOfMonth = f.day;
  m_lastMonth = f.month;

  if (Periods(kQuarter).starts.empty() || f.year > m_lastYear || (f.year == m_lastYear && quarter > m_lastQuarter))
    StartPeriod(kQuarter, date, dayIndex, f.year * 10 + quarter);
  m_lastQuarter = quarter;

  if (Periods(kYear).starts.empty() || dayOfYear < m_lastDayOfYear || f.year > m_lastYear)
    StartPeriod(kYear, date, dayIndex, f.year);

  if (Periods(kHalfYear).starts.empty() || TradeDates::HalfYearKey(previous) != TradeDates::HalfYearKey(f))
    StartPeriod(kHalfYear, date, dayIndex, TradeDates::HalfYearKey(f));

  // Updated after all the period tests, which still need the previous date's year.
  m_lastYear = f.year;
  m_lastDayOfYear = dayOfYear;
  m_lastDate = date;
  return true;
}

void SecurityTradeDate::StartPeriod(int type, int date, int dayIndex, int key) {
  PeriodIndex& periods = m_periods[static_cast<size_t>(type - 1)];
  // Taken before the insertion, so the first period gets 0 and the next ones follow without gaps.
  const int index = static_cast<int>(periods.starts.size());
  periods.starts[date] = index;
  periods.firstDays[index] = dayIndex;
  periods.keys[key] = index;
}

// The m_last fields keep their old values. That does no harm, because Add tests for an empty
// period list first and the next first date opens every kind of period.
void SecurityTradeDate::UnLoad() {
  m_dayDates.clear();
  m_dayIndexes.clear();
  for (PeriodIndex& periods : m_periods) {
    periods.starts.clear();
    periods.firstDays.clear();
    periods.keys.clear();
  }
  m_loaded = false;
}

int SecurityTradeDate::GetTradeDateCount(int type) const {
  if (!m_loaded)
    return 0;
  if (type == kDay)
    return DayCount();
  if (type >= kWeek && type <= kHalfYear)
    return static_cast<int>(Periods(type).starts.size());
  return 0;
}

int SecurityTradeDate::GetDate(int dayIndex) const { return m_loaded ? Find(m_dayDates, dayIndex) : -1; }

int SecurityTradeDate::GetDateIndex(int date) const { return m_loaded ? Find(m_dayIndexes, date) : -1; }

// A date that is not a trade date counts as the one before it. With 20240104, 20240105 and
// 20240108, the date 20240106 gives index 1, offset 1 gives 2 and offset -5 stops at 0. Past the
// end the answer is -1. A date of 0 or below means the last day and one before the calendar the
// first, both without applying the offset.
int SecurityTradeDate::GetIndex(int date, int offset) const {
  const int count = DayCount();
  if (!m_loaded || count <= 0)
    return -1;
  if (date <= 0)
    return count - 1;
  const int last = GetDate(count - 1);
  if (date == last && offset > 0)
    return -1;
  if (date < GetDate(0))
    return 0;
  if (date > last)
    return -1;
  int index = GetDateIndex(date);
  if (index < 0)
    index = SearchIndex(date, 0, kDay, true);
  // Added in 64 bits so that an extreme offset cannot overflow.
  int64_t moved = static_cast<int64_t>(index) + offset;
  if (moved < 0)
    moved = 0;
  return moved < count ? static_cast<int>(moved) : -1;
}

int SecurityTradeDate::SearchIndex(int date, int /*unused*/, int type, bool start) const {
  int count = 0;
  if (type == kDay)
    count = DayCount();
  else if (type >= kWeek && type <= kHalfYear)
    count = static_cast<int>(Periods(type).starts.size());
  if (count <= 0)
    return -1;
  int lo = 0, hi = count;
  // The range never becomes empty: it starts with at least one entry and is halved until one is
  // left. With `start` set, that is the last entry beginning on or before the date, or entry 0 if
  // the date is earlier than all.
  while (hi - lo != 1) {
    const int mid = lo + (hi - lo) / 2;
    if (date < GetDateByDurationIndex(mid, 0, type, start))
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

int SecurityTradeDate::PeriodBound(int type, int period, int offset, bool start) const {
  if (!m_loaded)
    return -1;
  const PeriodIndex& periods = Periods(type);
  const int64_t count = static_cast<int64_t>(periods.starts.size());
  const int64_t p = static_cast<int64_t>(period) + offset;
  if (p < 0 || p >= count)
    return -1;
  const int first = Find(periods.firstDays, static_cast<int>(p));
  if (start || first < 0)
    return first;
  // If periods start at day indexes 0, 5 and 9 of 12 days, period 1 ends at 8, just before its
  // successor, and the last one ends at 11, the last loaded day.
  if (p < count - 1) {
    const int next = Find(periods.firstDays, static_cast<int>(p + 1));
    return next < 0 ? -1 : next - 1;
  }
  return DayCount() - 1;
}

int SecurityTradeDate::GetIndexByDurationIndex(int period, int offset, int type, bool start) const {
  if (type == kDay)
    return period;
  if (type >= kWeek && type <= kHalfYear)
    return PeriodBound(type, period, offset, start);
  return -1;
}

int SecurityTradeDate::GetDateByDurationIndex(int period, int offset, int type, bool start) const {
  if (!m_loaded)
    return -1;
  const int index = GetIndexByDurationIndex(period, offset, type, start);
  // An index out of range gives 0, while a calendar that is not loaded gives -1.
  if (index < 0 || index >= DayCount())
    return 0;
  return GetDate(index);
}

// `startDate` must be exactly the first trade date of a period; any other date gives -1.
int SecurityTradeDate::PeriodOfStart(int type, int startDate, int offset, bool start) const {
  const int period = Find(Periods(type).starts, startDate);
  return period < 0 ? -1 : PeriodBound(type, period, offset, start);
}

int SecurityTradeDate::NaturePeriod(int type, int date, bool start) const {
  const int period = Find(Periods(type).keys, CalcDateKey(date, type));
  // The key misses when a period has no trade date, or when a week began in December and the date
  // is in January: the week is stored under the old year. The search covers these cases.
  return period >= 0 ? period : SearchIndex(date, 0, type, start);
}

int SecurityTradeDate::GetIndexByDurationDate(int date, int offset, int type, bool start, bool asDayIndex) const {
  if (type == kDay)
    return GetIndex(date, offset);
  if (type < kWeek || type > kHalfYear)
    return -1;
  const int period = NaturePeriod(type, date, start);
  // The offset is applied only when a day index is wanted; the period itself is returned
  // unshifted.
  if (!asDayIndex)
    return period;
  return period < 0 ? -1 : PeriodBound(type, period, offset, start);
}

int SecurityTradeDate::GetDate(int date, int offset, int type, bool start) const {
  if (!m_loaded)
    return -1;
  const int index = type == kDay ? GetIndex(date, offset) : GetIndexByDurationDate(date, offset, type, start, true);
  return index < 0 ? -1 : GetDate(index);
}

// For 20240815 the remainder 815 gives month 8, and (8 - 1) / 3 + 1 is quarter 3.
int SecurityTradeDate::GetQuarterNumber(int date) { return (date % 10000 / 100 - 1) / 3 + 1; }

// Must form the same keys as Add, or NaturePeriod would no longer find periods by key. Keys of
// different types may look alike, but each type has its own map.
int SecurityTradeDate::CalcDateKey(int date, int type) {
  TradeDates::Fields f;
  if (type == kDay)
    return date;
  if (type < kWeek || type > kHalfYear || !TradeDates::Split(date, f))
    return 0;
  switch (type) {
    case kWeek:
      return f.year * 100 + MorLib::Calendar::WeekOfYearMonday(TradeDates::DayNumber(f));
    case kMonth:
      return f.year * 100 + f.month;
    case kQuarter:
      return f.year * 10 + GetQuarterNumber(date);
    case kYear:
      return f.year;
    default:
      return TradeDates::HalfYearKey(f);
  }
}

// The result is a calendar date and need not be a trade date.
int SecurityTradeDate::CalcEndDate(int date, int type) {
  TradeDates::Fields f;
  if (type == kDay)
    return date;
  if (type < kWeek || type > kHalfYear)
    return -1;
  if (!TradeDates::Split(date, f))
    return 0;
  switch (type) {
    case kWeek: {
      // Saturday and Sunday belong to the week of the Friday before them.
      const int weekday = MorLib::Calendar::DayOfWeek(TradeDates::DayNumber(f));  // 1 Sunday .. 7 Saturday
      // Wednesday 20240110 is day 4 and moves 2 forward to 20240112; Sunday 20240114 moves 2 back
      // to the same Friday.
      const int toFriday = weekday == 1 ? -2 : 6 - weekday;
      return TradeDates::AddDays(date, toFriday);
    }
    case kMonth:
      return MorLib::Date::CalculateEndOfMonth(date);
    case kQuarter:
      return MorLib::Date::CalculateEndOfQuarter(date);
    case kYear:
      return f.year * 10000 + 1231;
    default:
      return MorLib::Date::CalculateEndOfHalfYear(date);
  }
}

// Unlike GetIndex, a date before the calendar gives -1 and one after it gives the last day.
int SecurityTradeDate::OnOrBefore(int date) const {
  const int count = DayCount();
  if (count <= 0)
    return -1;
  const int exact = Find(m_dayIndexes, date);
  if (exact >= 0)
    return exact;
  if (date < GetDate(0))
    return -1;
  if (date >= GetDate(count - 1))
    return count - 1;
  return SearchIndex(date, 0, kDay, true);
}

int SecurityTradeDate::LastIn(int from, int to) const {
  if (to < from)
    return 0;
  const int index = OnOrBefore(to);
  const int date = index < 0 ? -1 : GetDate(index);
  // The trade date found for `to` may lie before `from`; then the range holds none and the answer
  // is 0.
  return date >= from ? date : 0;
}

int SecurityTradeDate::NextBefore(int date, int limit) const {
  // For a date before the calendar, -1 + 1 leads to the first trade date.
  const int next = OnOrBefore(date) + 1;
  if (next >= DayCount())
    return 0;
  const int found = GetDate(next);
  // Both ends are excluded: after 20240105 the next date 20240108 is returned for a limit of
  // 20240109, but 0 for a limit of 20240108.
  return found > date && found < limit ? found : 0;
}

}  // namespace Qn::Data
