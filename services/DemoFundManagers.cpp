/*
 * Assigns a fixed cast of people to each fund as managers over the trade calendar and works out
 * what the fund returned in each tenure. DemoManagerTenuresOf fetches the fund's NAVs and
 * dividends once and passes them to TenureOn for each tenure; DemoManagersText then filters the
 * same tenures for those in office at the end. Nothing is cached, so each call computes the
 * tenures anew.
 */
#include "services/DemoFundManagers.h"

#include <cfloat>
#include <cmath>

#include "services/DemoCalcSubject.h"
#include "services/DemoFundNavs.h"

namespace Qn::Services {

namespace {

// A new manager starts every 160 trade days and stays for 180, so neighbours overlap: the first
// covers day indexes 0 to 180, the second 160 to 340.
constexpr size_t kSevenManagerStep = 160;
constexpr size_t kSevenManagerLength = 180;

// The seventh name is ten characters, 20 bytes in CP936: it fills the tenure file's field.
const DemoManager kPeople[] = {
    {1, "张伟", "1"}, {2, "王芳", "9"}, {3, "李娜", "0"}, {4, "刘洋", "1"},
    {5, "陈静", "0"}, {6, "杨帆", "1"}, {7, "欧阳明远司马长风诸葛", "1"},
};

// The fund's NAV series and dividends, made once for all its tenures.
struct FundNavs {
  std::vector<DemoFundNav> series;
  std::vector<DemoFundDividend> dividends;
};

DemoManagerTenure TenureOn(const DemoUniverse& universe, const FundNavs& navs, const DemoManager& manager,
                           int32_t start, int32_t end) {
  // Both returns start as no value and stay so when growth cannot be computed or the tenure spans
  // no days, which also keeps the division by days below from meeting zero.
  DemoManagerTenure tenure{manager, start, end, -FLT_MAX, -FLT_MAX};
  // An open tenure is measured to the last trade date, but the record keeps its end of -1.
  const int32_t last = end < 0 ? universe.tradeDates.back() : end;
  const auto growth = DemoNavGrowth(navs.series, navs.dividends, start, last);
  const int32_t days = DemoDaysBetween(start, last);
  if (!growth || days <= 0)
    return tenure;
  tenure.periodReturn = *growth * 100;
  // Compounds the growth to a 365-day year. Growth of 0.21 over 730 days gives 21 percent for the
  // period and (1.21 ^ 0.5 - 1) * 100 = 10 percent a year.
  tenure.annualReturn = (std::pow(1 + *growth, 365.0 / days) - 1) * 100;
  return tenure;
}

}  // namespace

std::vector<DemoManagerTenure> DemoManagerTenuresOf(const DemoUniverse& universe, int32_t fundId) {
  const DemoSecurity* fund = DemoFundOf(universe, fundId);
  const std::vector<int32_t>& d = universe.tradeDates;
  // Two dates are the least that can be split; with fewer, the unsigned middle index below would
  // wrap around.
  if (!fund || d.size() < 2)
    return {};
  const FundNavs navs{DemoFundNavSeries(universe, fundId), DemoFundDividends(universe, fundId)};
  std::vector<DemoManagerTenure> tenures;
  // Needs more than 1140 dates, which gives the last manager, starting at index 960, at least 180
  // trade days. On a shorter calendar this fund gets the usual two managers.
  if (fundId == kDemoSevenManagerFund && d.size() > 6 * kSevenManagerStep + kSevenManagerLength) {
    // The last runs the fund to the calendar's end.
    for (size_t j = 0; j < std::size(kPeople); ++j) {
      const bool last = j + 1 == std::size(kPeople);
      tenures.push_back(TenureOn(universe, navs, kPeople[j], d[j * kSevenManagerStep],
                                 last ? d.back() : d[j * kSevenManagerStep + kSevenManagerLength]));
    }
    return tenures;
  }
  // Ten dates give middle = 4, so the first manager has indexes 0 to 4 and the second 5 to 9,
  // without gap or overlap.
  const size_t middle = d.size() / 2 - 1;
  tenures.push_back(TenureOn(universe, navs, kPeople[0], d.front(), d[middle]));
  tenures.push_back(TenureOn(universe, navs, kPeople[1], d[middle + 1], fundId == kDemoOpenTenureFund ? -1 : d.back()));
  if (fundId == kDemoNoReturnFund)
    tenures.back().periodReturn = tenures.back().annualReturn = -FLT_MAX;
  return tenures;
}

std::string DemoManagersText(const DemoUniverse& universe, int32_t fundId) {
  std::string text;
  for (const DemoManagerTenure& tenure : DemoManagerTenuresOf(universe, fundId)) {
    // A tenure ending exactly on the last trade date still counts as in office, as does an open
    // one with its negative end.
    if (tenure.end >= 0 && tenure.end < universe.tradeDates.back())
      continue;
    text += (text.empty() ? "" : " ") + tenure.manager.name;
  }
  return text;
}

}  // namespace Qn::Services
