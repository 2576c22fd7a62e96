#pragma once
// The demo's files of the fund NAV chart beside the NAV files (DemoDataFiles):
// - an ex-dividend record of each of the funds' dividends
//   (DemoFundDistributions.h): {ex-dividend date, NAV of the record before,
//   that NAV less the cash per unit} with the hint "每10份派0.50元"; the first
//   record of kDemoZeroReferenceFund has a reference value of 0, a record the
//   chart must bear. They join the stocks' in the ex-dividend file and the
//   hint folder (DemoSecurityRecords).
// - the post-date file (30007/30374), blocks in fund order: 2000001 posts on
//   trade dates 10, 198 and 600; kDemoTwoPostsFund two posts on trade date 100
//   and one on 700; kDemoWeekendPostFund one on the calendar day after the
//   first trade date from 100 on that a day without trading follows (a
//   Saturday between two NAV dates), then one on trade date 300; other funds
//   have no entry.
// - a tenure file (kind 30363, id: the fund) for every fund: its
//   managers' tenures (DemoFundManagers.h) with their annualised returns.
//   Labels are year and month of the start and of the end (the last trade
//   date for an open tenure).
// - the benchmark pairs (code table 68, written with the code tables): every
//   fund to an index with daily bars: stock funds 4000001, mixed 4000208,
//   bond 4000301, the rest 4000001.
// Trade dates are indexes into the universe's calendar.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoFundManagers.h"
#include "services/DemoUniverse.h"
#include "services/FundChartRecords.h"
#include "services/SecurityRecords.h"

namespace Qn::Services {

inline constexpr int32_t kPostDateFileKind = 30007;
inline constexpr int32_t kPostDateFileId = 30374;
inline constexpr int32_t kManagerTenureKind = 30363;  // id: the fund's security id
inline constexpr int32_t kFundBenchmarkTable = 68;    // a code table (kind 30118)

inline constexpr int32_t kDemoZeroReferenceFund = 2000005;
inline constexpr int32_t kDemoTwoPostsFund = 2000002;
inline constexpr int32_t kDemoWeekendPostFund = 2000003;

// In date order; empty for any other security.
std::vector<ExdividendEvent> DemoFundExdividendEvents(const DemoUniverse& universe, int32_t fundId);
std::vector<ExdividendHint> DemoFundExdividendHints(const DemoUniverse& universe, int32_t fundId);

// {fund id, dates in file order}, in file order.
std::vector<std::pair<int32_t, std::vector<int32_t>>> DemoPostDates(const DemoUniverse& universe);
// In file order; empty for a security that is not a fund.
std::vector<FundManagerTenure> DemoFundManagerTenures(const DemoUniverse& universe, int32_t fundId);
// {fund id, benchmark index id}, in file order.
std::vector<std::pair<int32_t, int32_t>> DemoFundBenchmarks(const DemoUniverse& universe);

// Writes the post-date file and the tenure files into the data folder. False,
// with the reason, when a file cannot be written.
bool WriteDemoFundChartFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
