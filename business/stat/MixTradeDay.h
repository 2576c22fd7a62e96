#pragma once
// The merged trade-day calendar of several securities: the union of the
// dates of their daily bars, numbered from 0 (the oldest day) to count - 1
// without gaps. The period statistics map dates to day numbers and back
// through it. A value type; it keeps no shared state.
#include <cstdint>
#include <set>
#include <unordered_map>

namespace Qn::Business {

class MixTradeDay {
 public:
  // With `load`, every known security of the set loads its daily history and
  // calendar, and the union of its bar dates replaces the calendar. Ids the
  // data layer does not know are passed over. True, also without `load`
  // (nothing changes then).
  bool bLoadTradeDate(std::set<int> securityIds, bool load);

  // -1 when absent.
  int GetDateByIndex(int dayNumber) const;
  // -1 when the date is no trade day.
  int GetIndexByDate(int date) const;
  int GetTradeDayCount() const { return static_cast<int>(m_dateToDay.size()); }
  // -1 for an empty calendar.
  int GetLatestDate() const;
  // The day number of the latest trade day on or before `date`: -1 for an
  // empty calendar, 0 for a date before the first day, count - 1 for a date
  // on or after the latest.
  int SearchNearestIndex(int date) const;

 private:
  std::unordered_map<int32_t, int32_t> m_dayToDate;
  std::unordered_map<int32_t, int32_t> m_dateToDay;
};

}  // namespace Qn::Business
