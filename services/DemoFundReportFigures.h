#pragma once
// The demo funds' report figures. Table 41, by fund entity (the security1
// id), report year and report-period code: the net asset value (30901140)
// and the eight maturity-term figures 30901222 to 30901229, which only
// money-market funds report (the others hold the double no-value). Table
// 42, by report id: the entity, year and period code of each report
// (30901255 to 30901257). Every fund reports the 2023 annual report and the
// first three 2024 reports, except the last fund, whose third-quarter report
// is not out yet.
#include <cstdint>
#include <vector>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kFundReportTable = 41;
inline constexpr int32_t kFundReportKeyFile = 41000;
inline constexpr int32_t kFundNetAssetsIndicator = 30901140;
inline constexpr int32_t kFirstFundTermIndicator = 30901222;
inline constexpr int32_t kFundTermIndicators = 8;
inline constexpr int32_t kReportIdTable = 42;
inline constexpr int32_t kReportIdKeyFile = 42000;
inline constexpr int32_t kReportEntityIndicator = 30901255;  // then the year and the period code

struct DemoFundReport {
  int32_t reportId = 0;
  int32_t entity = 0;
  int32_t year = 0;
  int32_t periodCode = 0;
  double netAssets = 0;
  std::vector<double> terms;  // kFundTermIndicators values, or none
};

// In table order: by fund, then by report.
std::vector<DemoFundReport> DemoFundReports(const DemoUniverse& universe);

std::vector<DemoTable> DemoFundReportTables(const DemoUniverse& universe);

}  // namespace Qn::Services
