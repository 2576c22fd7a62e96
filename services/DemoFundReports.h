#pragma once
// The demo funds' periodic reports as the holding statistics read them, each
// table keyed by (fund entity, report year, report-period code) unless said:
// - table 43, the report table: report key 30901332 (int), net assets
//   30901140, total assets 30901141, asset values 30901131 to 30901136 and
//   30901343;
// - table 45, the 23 industries of each report: key 30901348, 30901191 to
//   30901213, then 30901349 and 30901350;
// - table 46, the 38 house industries: key 30901340, 30901265 to 30901303
//   (without 30901296), then 30901344 and 30901345;
// - table 47, the six bond kinds: key 30901351, 30901221, 30901215 to 30901219;
// - table 48, the maturity terms of money-market funds: key 30901353,
//   30901222 to 30901229;
// - table 49, the holder structure of half-year and annual reports, by
//   (fund id, report date): holders 30301118 (int), 30301119 to 30301121.
// Every figure is a whole number or a binary fraction drawn from the fund's
// place f among the reporting funds and the report's place p, so tests can
// recompute them exactly (see DemoFundReports.cpp). Telling cases: the last
// fund files no report; the first files both a second-quarter and an interim
// report for 2024; the one before the last lacks its 2024 fourth-quarter
// report; no-value and zero cells; funds without a style or a custodian
// (key 0), a style and a company no code table names.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kPeriodicReportTable = 43;
inline constexpr int32_t kIndustryListTable = 45;
inline constexpr int32_t kHouseIndustryListTable = 46;
inline constexpr int32_t kBondKindTable = 47;
inline constexpr int32_t kMaturityTermTable = 48;
inline constexpr int32_t kHolderStructureTable = 49;
inline constexpr int32_t kFirstReportKey = 800001;

// One report in the report table's order.
struct DemoPeriodicReport {
  int32_t fund = 0;    // the fund's security id
  int32_t entity = 0;  // its security1 id
  int32_t year = 0;
  int32_t code = 0;    // report-period code
  int32_t date = 0;    // the period's end, yyyymmdd
  int32_t key = 0;     // report key
  int f = 0;           // the fund's place among the reporting funds
  int p = 0;           // the report's place in the fund's series (5: the extra second quarter)
  double netAssets = 0;
};
std::vector<DemoPeriodicReport> DemoPeriodicReports(const DemoUniverse& universe);

// The grouping keys of every demo fund, in the universe's order: style
// 30001232, company 30001020, custodian bank 30001021 (names in code tables
// 60, 27, 31). The fund entity table (DemoFundEvents.h) holds them.
struct DemoFundGroupKeys {
  int32_t entity = 0;
  int32_t style = 0;
  int32_t company = 0;
  int32_t custodian = 0;
};
std::vector<DemoFundGroupKeys> DemoFundGroups(const DemoUniverse& universe);

// The entries the fund companies add to code table 27.
std::vector<std::pair<int32_t, std::string>> DemoFundCompanyNames();

// A double figure of a report table: table, value-file position (after the
// key) and report; the no-value double where the report has none.
double DemoReportFigure(int32_t table, size_t position, const DemoPeriodicReport& report);

std::vector<DemoTable> DemoPeriodicReportTables(const DemoUniverse& universe);

}  // namespace Qn::Services
