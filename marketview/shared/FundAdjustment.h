#pragma once
// Distribution adjustment of NAV and price series, and the price series of
// stocks and indexes that the chart overlays.
#include <cstdint>
#include <vector>

#include "marketview/shared/FundChartTypes.h"

namespace Qn::MarketView {

// The security's ex-dividend records (hints parsed), null records skipped;
// nothing for an unknown security or id 0.
void LoadExdividendList(std::vector<ExdividendItem>& list, int32_t securityId);
// One factor first / second per record up to `today` (the walk stops at the
// first later record). A record whose quotient is not a positive number (a
// value of 0 or missing) gives no factor.
void BuildAdjustFactors(std::vector<AdjustFactor>& factors, const std::vector<ExdividendItem>& list, int32_t today);
// Without `today`: the data server's date (DataServerDate).
void BuildAdjustFactors(std::vector<AdjustFactor>& factors, const std::vector<ExdividendItem>& list);
// (date, hint) per record up to `today`, walked the same way.
void BuildDividendNotes(std::vector<DividendNote>& notes, const std::vector<ExdividendItem>& list, int32_t today);
void BuildDividendNotes(std::vector<DividendNote>& notes, const std::vector<ExdividendItem>& list);
// Mode 1 backward, -1 forward, 0 nothing; factors ascending by date. Each
// point takes in at most one more factor than the point before it; once
// every factor is taken in, later points (even past 21001231) keep the product.
void ApplyAdjustment(int mode, std::vector<NavPoint>& points, const std::vector<AdjustFactor>& factors);
// Close prices of a stock or index, bars with a close negative or near 0 skipped.
void LoadPriceSeries(std::vector<NavPoint>& points, int32_t securityId);

}  // namespace Qn::MarketView
