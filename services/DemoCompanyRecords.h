#pragma once
// The company records of the demo's stocks behind the report statistics, by
// the stock's place k among the stocks:
// - table 28, senior officers by (company, term end, order): the companies
//   of places 0 to 2, orders 1 and 2 serving (term end 99999999) and order
//   3 left on 20231231; 30400223 the start date 20200101 + order × 100
//   (int), texts 30400224 (name), 30400226 (title), 30400228 (sex),
//   30400229 (education), 30400235 (résumé), doubles 30400227 (birth year
//   1960.5 + order), 30400234 (pay (k + 1) × 100,000.5), 30400230 to
//   30400233 (order × 10 + the indicator's last digit);
// - table 29, report dates by (company, year, period code) of 2024 for
//   every company: 30500001 the planned date 20240420, 20240820, 20241020,
//   20250320 for the periods 40040001, 40040003, 40040005, 40040009, and
//   30500002 to 30500006 that date + 1 to + 5 (ints);
// - table 30, express reports by (company, date, 1) of places 0 to 2 on
//   20240115 and 20250115: 30600001 to 30600015 and 30600017, doubles
//   (indicator - 30600000) × 1000 + k;
// - table 31, earnings pre-announcements by (company, date, year, period)
//   of every company for 2024, period 4 (年报), announced 20250110: kind
//   30700003 (1 byte) k % 3 + 1, texts 30700004 and 30700005, the change
//   30700013 (k + 1) × 10.0.
#include <cstdint>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kOfficerTable = 28;
inline constexpr int32_t kReportDateTable = 29;
inline constexpr int32_t kExpressReportTable = 30;
inline constexpr int32_t kPreAnnouncementTable = 31;
inline constexpr int32_t kServingTermEnd = 99999999;

DemoTable DemoOfficerTable(const DemoUniverse& universe);
DemoTable DemoReportDateTable(const DemoUniverse& universe);
DemoTable DemoExpressReportTable(const DemoUniverse& universe);
DemoTable DemoPreAnnouncementTable(const DemoUniverse& universe);

}  // namespace Qn::Services
