#pragma once
// The share capital and company reports of the demo's stocks, for the
// valuation ratios:
// - table 21 by (company, change date): tradable (30300014) and total
//   (30300019) share counts, doubles;
//   With them the holder figures 30100011 to 30100029 of the record: the
//   holder dates 30100019 and 30100025 (int) 30 days after the record's
//   date (yyyymmdd arithmetic), the others (indicator - 30100000) × 1000 + k
//   (doubles);
// - table 22 by company report key (company × 10,000,000 + year × 1,000 +
//   period digit × 100 + variant): the book value (30900067) and the 47
//   income-statement figures 30900071 to 30900117, earnings among them
//   (30900089), doubles, of every report of 2005 to 2024 in variant 11 and
//   the 2006 quarterly reports as first published (variant 10) before the
//   2007 restatement;
// - table 23 by (report key, item 1 to 3): the six main-business figures
//   30900214 to 30900219 of the 2023 and 2024 reports.
// The figures are simple products of the stock's place k (0 for the first
// stock), the year and the period, so tests can recompute them:
//   earnings = ±(k + 1) × 1,000,000 × (year − 2000) × q, with q = 1, 2, 3, 4
//   for the period digits 1, 3, 5, 9 (the second stock loses money);
//   book value = (k + 1) × 100,000,000 × (year − 2000) + q × 1,000,000;
//   variant 10 earnings = 4/5 of variant 11.
// Shares: (k + 1) × 100,000,000 total and half of it tradable from 20190101,
// (k + 1) × 150,000,000 and (k + 1) × 120,000,000 from 20230703; the third
// stock's only record (300,000,000 and 240,000,000) is dated 20250106,
// after every trading day of the demo.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kStockShareTable = 21;
inline constexpr int32_t kCompanyReportTable = 22;
inline constexpr int32_t kMainIncomeTable = 23;
inline constexpr int32_t kTradableSharesIndicator = 30300014;
inline constexpr int32_t kTotalSharesCapitalIndicator = 30300019;
inline constexpr int32_t kBookValueIndicator = 30900067;
inline constexpr int32_t kFirstIncomeIndicator = 30900071;
inline constexpr int32_t kLastIncomeIndicator = 30900117;
inline constexpr int32_t kEarningsIndicator = 30900089;
inline constexpr int32_t kFirstMainIncomeIndicator = 30900214;
inline constexpr int32_t kLastMainIncomeIndicator = 30900219;
inline constexpr int32_t kHoldersDateIndicator = 30100019;
inline constexpr int32_t kTradableHoldersDateIndicator = 30100025;
inline constexpr int32_t kShareHolderFigures[] = {30100011, 30100012, 30100013, 30100014, 30100015,
                                                  30100016, 30100017, 30100018, 30100019, 30100022,
                                                  30100023, 30100024, 30100025, 30100028, 30100029};
// The stocks by their place among the demo's stocks.
inline constexpr size_t kLossMakingStock = 1;
inline constexpr size_t kLateSharesStock = 2;

// The company report key.
constexpr int64_t ReportKey(int32_t company, int32_t year, int32_t periodDigit, int32_t variant) {
  return int64_t{company} * 10'000'000 + year * 1'000 + periodDigit * 100 + variant;
}

// The demo's stocks with their place k (0 for the first), in id order.
std::vector<std::pair<size_t, int32_t>> DemoStockPlaces(const DemoUniverse& universe);

DemoTable DemoStockShareTable(const DemoUniverse& universe);
// Without `incomeStatement` only the book value and the earnings: the
// valuation's scaled set for the benchmarks.
DemoTable DemoCompanyReportTable(const DemoUniverse& universe, bool incomeStatement = true);
DemoTable DemoMainIncomeTable(const DemoUniverse& universe);

}  // namespace Qn::Services
