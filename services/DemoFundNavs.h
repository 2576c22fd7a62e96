#pragma once
// The demo funds' dated NAV figures as the NAV growth service and the
// indicator tables know them: table 24 by (fund id, date) with the unit NAV
// (indicator 30301001) and the accumulated NAV (30301002), table 25 by (fund
// id, date) with each dividend's adjustment ratio (DemoFundDistributions.h) as
// numerator (30301125) and denominator (30301126). Open-end funds have the NAV of their NAV file on
// every trade date; the closed-end fund a weekly NAV. The growth the service
// answers is computed from the same figures. The fund's weight (its share,
// 30301111) steps once; the share-change table holds it (DemoFundEvents.h).
#include <cstdint>
#include <optional>
#include <vector>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kFundNavTable = 24;
inline constexpr int32_t kFundNavKeyFile = 24000;
inline constexpr int32_t kUnitNavIndicator = 30301001;
inline constexpr int32_t kAccumulatedNavIndicator = 30301002;  // table 24, the NAV file's second figure
inline constexpr int32_t kFundDividendTable = 25;
inline constexpr int32_t kFundDividendKeyFile = 25000;
inline constexpr int32_t kRatioNumeratorIndicator = 30301125;
inline constexpr int32_t kRatioDenominatorIndicator = 30301126;

struct DemoFundNav {
  int32_t date = 0;
  double nav = 0;
  double weight = 0;  // the fund's share on the date
  double accumulated = 0;
};
// Ascending by date; empty for a security that is not a fund.
std::vector<DemoFundNav> DemoFundNavSeries(const DemoUniverse& universe, int32_t fundId);

// A dividend's adjustment ratio: the NAV with the cash paid over the NAV
// without it. One fund also has a row whose denominator is 0 (ratio 1).
struct DemoFundDividend {
  int32_t date = 0;
  double numerator = 0;
  double denominator = 0;
};
std::vector<DemoFundDividend> DemoFundDividends(const DemoUniverse& universe, int32_t fundId);

// The dividend-adjusted growth over (start, end] as a fraction: the NAV
// current at the end times the ratios dated within the period, over the NAV
// current at the start, less 1. None before the fund's first NAV.
std::optional<double> DemoNavGrowth(const DemoUniverse& universe, int32_t fundId, int32_t start, int32_t end);
// The same from the fund's series and dividends.
std::optional<double> DemoNavGrowth(const std::vector<DemoFundNav>& series, const std::vector<DemoFundDividend>& dividends,
                                    int32_t start, int32_t end);
// The NAV current on the date: the last on or before it; null before the first.
const DemoFundNav* DemoNavAt(const std::vector<DemoFundNav>& series, int32_t date);

std::vector<DemoTable> DemoFundNavTables(const DemoUniverse& universe);

}  // namespace Qn::Services
