#pragma once
// Fund figures derived from NAV data: growth rates over periods from the
// remote NAV growth service (NavGrowthService.h), their weighted sum over a
// set of funds, the premium of a fund's close price over its unit NAV, and
// dividend-adjusted growth computed here (NAV-based for ordinary open-end and
// QDII funds, price-based for the rest).
//
// Result tables are cleared first: one row per fund of the list (repeats
// repeat), column 0 the int32 fund id, then one double column per period (or
// date). A figure that cannot be had is NOVALUE_DOUBLE (-DBL_MAX): a failed
// question to the service, a missing or non-positive NAV or price, no bar.
// Lists that are appended to are never cleared. Everything runs on the
// caller's thread; an indicator the dictionary lacks throws MorLib::Exception.
#include <set>
#include <utility>
#include <vector>

#include "business/fund/NavGrowthService.h"
#include "business/stat/QnBusiness.h"
#include "core/table/Table.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Business {

class FundDeriveData : public QnBusiness {
 public:
  // The indicators read: unit NAV, weight, and a dividend row's adjustment
  // ratio (numerator / denominator); each keyed by security id and date.
  static constexpr int32_t kUnitNavIndicator = 30301001;
  static constexpr int32_t kWeightIndicator = 30301111;
  static constexpr int32_t kRatioNumeratorIndicator = 30301125;
  static constexpr int32_t kRatioDenominatorIndicator = 30301126;

  FundDeriveData() = default;

  // Asks the service for every fund and period in one request. False, with
  // the ids in column 0 and no values, when the address is missing, the post
  // fails or the reply is broken; a -FLT_MAX value becomes no value.
  bool CalcFundNvr(Core::Table& result, const std::vector<int>& funds, const NavGrowthPeriods& periods);
  // The growth of one fund over (start, end); no value on failure.
  double CalcFundNvr_OneFund(int fund, int start, int end, int unused);
  // Appends the growth over (start, d1), (d1, d2), ... of the dates in
  // ascending order; always true (no values on failure).
  bool CalcFundNvr_OneFund(std::vector<double>& out, int fund, const std::set<int>& dates, int start);
  // Appends each fund's growth over (start, end); note the order of the dates.
  bool CalcFundNvr_Funds(std::vector<double>& out, const std::vector<int>& funds, int end, int start);

  // Appends, per growth column c, the sum over the rows r of weight x
  // growth, the weight of fund r at the end of period c - 1 (unnormalised);
  // a term without a growth or a weight adds nothing. `growth` follows the
  // fund list (as CalcFundNvr fills it). False when the weights cannot be read.
  bool CalcWeightedFundNvr(std::vector<double>& out, Core::Table& growth, const std::vector<int>& funds,
                           const NavGrowthPeriods& periods);

  // (close - NAV) / NAV x 100 per fund and date, the close of the last bar
  // on or before the date, the NAV current on it; no value before a fund's
  // first bar. False when no NAV can be read at all. The last fund's
  // security stays the current security.
  bool CalcFundPremium(Core::Table& result, const std::vector<int>& funds, const std::vector<int>& dates);
  // The same over NAV rows already read (ReadIndicatorRows): id, date, then
  // the unit NAV in column 2. False when there are no rows, funds or dates.
  bool CalcFundPremiumFrom(Core::Table& result, const Core::Table_Indicator& navRows, const std::vector<int>& funds,
                           const std::vector<int>& dates);

  // Growth per fund and period, computed here with a progress window. NAV
  // route (every fund with `allFunds`, else ordinary open-end and QDII
  // funds): the NAV at the period's start and at the next start (the last
  // period: its end), times the product of the fund's dividend ratios dated
  // within (start, end]. Price route: close prices at start and end, the end
  // scaled by the ex-dividend factor. Simple rate k / s - 1, else ln k - ln s.
  // A fund the data layer does not know keeps its id only. False when the
  // NAVs cannot be read.
  bool CalCloseFundNav(Core::Table& result, const std::vector<int>& funds, const NavGrowthPeriods& periods,
                       bool allFunds, bool simpleRate);
};

}  // namespace Qn::Business
