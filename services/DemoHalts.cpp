/*
 * Picks the dates a demo security misses by their position in the universe's trade dates and
 * filters them out, so the gaps move with the calendar's length.
 */
#include "services/DemoHalts.h"

#include <algorithm>
#include <chrono>

namespace Qn::Services {

namespace {

// Weeks since the Monday before 1970-01-01 (a Thursday).
int64_t WeekOf(int32_t date) {
  using namespace std::chrono;
  const sys_days day = year(date / 10000) / month(static_cast<unsigned>(date / 100 % 100)) /
                       static_cast<unsigned>(date % 100);
  // Adding 3 makes weeks turn on Mondays: Sunday 1970-01-04 gives (3 + 3) / 7 = 0, Monday
  // 1970-01-05 gives (4 + 3) / 7 = 1.
  return (day.time_since_epoch().count() + 3) / 7;
}

}  // namespace

int32_t DemoHaltDate(const DemoUniverse& universe) {
  const size_t exdividend = universe.tradeDates.size() / 4;
  // Of 250 dates this takes index 62 - 3 = 59, of fewer than 16 the first. The calendar must not
  // be empty.
  return universe.tradeDates[exdividend >= 3 ? exdividend - 3 : 0];
}

std::vector<int32_t> DemoSkippedWeek(const DemoUniverse& universe) {
  const std::vector<int32_t>& dates = universe.tradeDates;
  // On a shorter calendar the unsigned subtraction below would wrap.
  if (dates.size() < 40)
    return {};
  const int64_t week = WeekOf(dates[dates.size() - 40]);
  std::vector<int32_t> skipped;
  std::copy_if(dates.begin(), dates.end(), std::back_inserter(skipped),
               [week](int32_t date) { return WeekOf(date) == week; });
  return skipped;
}

std::vector<int32_t> DemoOwnTradeDates(const DemoUniverse& universe, int32_t securityId) {
  std::vector<int32_t> missed;
  if (securityId == kDemoHaltedStock && !universe.tradeDates.empty())
    missed = {DemoHaltDate(universe)};
  else if (securityId == kDemoSkippingFund)
    missed = DemoSkippedWeek(universe);
  // For other securities missed stays empty and the whole calendar is copied.
  std::vector<int32_t> own;
  std::copy_if(universe.tradeDates.begin(), universe.tradeDates.end(), std::back_inserter(own),
               [&missed](int32_t date) { return std::find(missed.begin(), missed.end(), date) == missed.end(); });
  return own;
}

}  // namespace Qn::Services
