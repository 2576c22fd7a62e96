#pragma once
// The values of the stand-in's calculation service, from the demo data the
// terminal reads itself. Every fund of the universe gets a value for every
// requested column, as text (integers "%d", reals with up to 8 decimals,
// dates yyyymmdd, booleans 0 or 1; empty where the fund has none): an
// indicator of the demo catalogue by its meaning (the table in
// DemoCalcMeanings.cpp), any other id by a fixed function of indicator,
// parameters and fund (FixedCalcValue).
//
// Parameters are read by position as the indicator's structure orders them.
// A date of 10000000 or more is taken as given; 0 and every relative code
// (-n, -1001, ...) stand for the latest data date, as no sync runs. A report
// period yyyy*100+t (t 1 the first quarter, 2 or 3 the half year, 4 or 5
// the third quarter, 6 or 9 the year) is its quarter end; any other value
// stands for the latest report period.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/CalcRequest.h"
#include "services/DataFormats.h"
#include "services/DemoUniverse.h"
#include "services/FundRecordEncoders.h"

namespace Qn::Services {

// The latest dates of the demo data, yyyymmdd: what the service list
// publishes and what the calculation service puts for 0 and relative codes.
struct DemoCalcDates {
  int32_t latest = 0;           // the last trade date
  int32_t stand = 0;            // the latest report period of the funds' reports
  int32_t bonus = 0;            // dividend plans: the latest annual report
  int32_t forecast = 0;         // analysts' forecasts: the last year they cover
  int32_t performanceCast = 0;  // performance forecasts: the third quarter
  int32_t express = 0;          // express reports: the half year
};
DemoCalcDates DemoLatestCalcDates(const DemoUniverse& universe);

// The value of a column outside the demo catalogue: a hash of indicator,
// parameters and fund, shaped by the requested result type (1 an integer
// within ±100000, 3 a text, 4 0 or 1, 5 a trade date of the universe, any
// other a real within ±100 with 8 decimals).
std::string FixedCalcValue(const CalcColumnRequest& column, int32_t fund, const DemoUniverse& universe);

// The reals' text: up to 8 decimals, no trailing zeros; empty for a value
// that is not finite.
std::string CalcRealText(double value);

// Not thread-safe: keeps the index bars it has read.
class DemoCalculator {
 public:
  // The universe must outlive the calculator.
  explicit DemoCalculator(const DemoUniverse& universe);

  // The funds in universe order, which are the sample ids of security.xml.
  const std::vector<int32_t>& Funds() const { return m_funds; }
  const DemoCalcDates& Dates() const { return m_dates; }
  // Per column, the value of every fund in Funds() order.
  std::vector<std::vector<std::string>> Values(const std::vector<CalcColumnRequest>& columns);

  // The closes of an index by date; the reference index's for an id that is no index with bars.
  const std::vector<KLineBar>& IndexBars(int32_t indexId);
  const DemoUniverse& Universe() const { return m_universe; }

 private:
  const DemoUniverse& m_universe;
  DemoCalcDates m_dates;
  std::vector<int32_t> m_funds;
  std::map<int32_t, FundInfo> m_infos;
  std::map<int32_t, std::vector<KLineBar>> m_indexBars;
};

}  // namespace Qn::Services
