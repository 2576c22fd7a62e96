#include "business/stat/MixTradeDay.h"

#include "data/records/HisTradeRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"

namespace Qn::Business {

bool MixTradeDay::bLoadTradeDate(std::set<int> securityIds, bool load) {
  if (!load)
    return true;
  std::set<int32_t> dates;
  for (const int id : securityIds) {
    Data::Security* security = GetSecurity(id);
    if (!security)
      continue;
    security->LoadHisTrade(false);
    security->LoadTradeDate(true);
    const int count = security->GetTradeDataCount();
    for (int i = 0; i < count; ++i)
      dates.insert(security->GetTradeDateByIndex(i, 0, true));
  }
  // A second load starts afresh, so the numbers stay a gapless inverse pair.
  m_dayToDate.clear();
  m_dateToDay.clear();
  int32_t day = 0;
  for (const int32_t date : dates) {
    m_dayToDate[day] = date;
    m_dateToDay[date] = day;
    ++day;
  }
  return true;
}

int MixTradeDay::GetDateByIndex(int dayNumber) const {
  const auto found = m_dayToDate.find(dayNumber);
  return found == m_dayToDate.end() ? -1 : found->second;
}

int MixTradeDay::GetIndexByDate(int date) const {
  const auto found = m_dateToDay.find(date);
  return found == m_dateToDay.end() ? -1 : found->second;
}

int MixTradeDay::GetLatestDate() const { return GetDateByIndex(GetTradeDayCount() - 1); }

int MixTradeDay::SearchNearestIndex(int date) const {
  const int count = GetTradeDayCount();
  if (count == 0)
    return -1;
  if (count == 1)
    return 0;
  const int latest = GetLatestDate();
  if (latest >= 0 && date >= latest)
    return count - 1;
  int low = 0;
  int high = count - 1;
  while (high - low > 1) {
    const int middle = (high + low) / 2;
    const int middleDate = GetDateByIndex(middle);
    if (middleDate < 0)
      break;
    if (date < middleDate)
      high = middle;
    else
      low = middle;
  }
  return low;
}

}  // namespace Qn::Business
