#pragma once
// The lists the demo funds file with their periodic reports, tied to each
// report by its report key, as indicator tables keyed by (fund entity, report
// year, report-period code, position):
// - table 51, the top ten stocks of every report (a fourth key part of one
//   byte): key 30901329, rank 30901310, stock 30901238, market value
//   30901239, shares 30901311, fractions of net assets 30901240 and of the
//   stock's tradable shares 30901312;
// - table 52, the full portfolio of the half-year and annual reports (one
//   byte, then an int position): rank 30901320, stock 30901128, market value
//   30901130, shares 30901129, fractions 30901321 and 30901322;
// - tables 53 and 54, the stocks bought and sold in the half-year and annual
//   reports: key 30901334 / 30901335, stock 30901107 / 30901110, amount
//   30901108 / 30901111;
// - table 55, the top bonds of every report: key 30901352, rank 30901250,
//   bond 30901247, a second value 30901337, market value 30901248, percent
//   of net assets 30901249; table 56 the convertible bonds: 30901336,
//   30901254, 30901251, 30901252, 30901253;
// - table 57, the brokers of the half-year and annual reports: broker
//   30901123, values 30901125 (which ranks them), 30901124, 30901126,
//   30901127; table 58 the brokers' names (30001064) by institution id;
// - table 59, the net assets of the half-year and annual reports (30901091)
//   by (entity, year, code).
// The figures are simple products of the fund's place f among the reporting
// funds, the report's place p in its series (DemoFundReports.h) and the
// row's place j, so tests can recompute them; see DemoFundHoldingLists.cpp. Telling rows: a stock
// and a bond without a security, a report with sales and no purchases, a
// stock only sold (one without a security), a stock sold twice in a report,
// a broker without a name.
#include <cstdint>
#include <vector>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kTopTenTable = 51;
inline constexpr int32_t kFullHoldingTable = 52;
inline constexpr int32_t kBoughtTable = 53;
inline constexpr int32_t kSoldTable = 54;
inline constexpr int32_t kBondHoldingTable = 55;
inline constexpr int32_t kConvertibleTable = 56;
inline constexpr int32_t kBrokerTable = 57;
inline constexpr int32_t kBrokerNameTable = 58;
inline constexpr int32_t kHalfYearNetTable = 59;

inline constexpr int32_t kUnknownStockId = 1000777;  // held, bought and sold, but no security
inline constexpr int32_t kUnknownBondId = 3000777;
inline constexpr int32_t kFirstBrokerId = 20000101;  // three named brokers
inline constexpr int32_t kNamelessBrokerId = 20000199;

// The tables of the lists of the demo's periodic reports (DemoFundReports.h).
std::vector<DemoTable> DemoFundHoldingListTables(const DemoUniverse& universe);

}  // namespace Qn::Services
