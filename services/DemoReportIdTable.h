#pragma once
// Table 42, keyed by report key (DemoPeriodicReports): the fund entity
// (30901255), report year (30901256) and report-period code (30901257) of
// each periodic report. Its indicators are keyed by the institution kind (2).
#include <cstdint>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kReportIdTable = 42;
inline constexpr int32_t kReportIdKeyFile = 42000;
inline constexpr int32_t kReportEntityIndicator = 30901255;  // then the year and the period code

DemoTable DemoReportIdTable(const DemoUniverse& universe);

}  // namespace Qn::Services
