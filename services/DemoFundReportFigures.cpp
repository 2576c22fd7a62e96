/*
 * Lists the reports of the funds and lays them out as two tables in memory, one found by entity,
 * year and period code, the other by report id. DemoFundReports settles the order, the ids and the
 * figures, and DemoFundReportTables goes through that list once. A report adds one entry to the
 * keys, the tags and each value column, so an index means the same report in all of them. The tag
 * is the report id in both tables, which links their rows.
 */
#include "services/DemoFundReportFigures.h"

#include <iterator>
#include <limits>

#include "services/DemoBaseInfo.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

namespace {

struct Report {
  int32_t year;
  int32_t periodCode;
};
// The order counts: the index enters the figures, and the last entry is the one the last fund
// lacks.
constexpr Report kReports[] = {{2023, 40040009}, {2024, 40040001}, {2024, 40040003}, {2024, 40040004}};
constexpr int32_t kFirstReportId = 800001;

// Binary fractions, so the figures are exact in every layer.
double NetAssetsOf(int32_t fundId, size_t report) {
  // Fund 2003, report index 1: 3 * 1e8 + 2 * 1e6 = 302000000.
  return static_cast<double>(fundId % 1000) * 1e8 + static_cast<double>(report + 1) * 1e6;
}
double TermOf(int32_t fundId, size_t report, int32_t term) {
  // Fund id ending in 3, report index 1, term 2: 3 + 1.5 + 0.125 = 4.625.
  return static_cast<double>(fundId % 10) + (term + 1) * 0.5 + static_cast<double>(report) * 0.125;
}

}  // namespace

std::vector<DemoFundReport> DemoFundReports(const DemoUniverse& universe) {
  // The last fund by place in the universe, not by highest id; it stays 0 when there is none.
  int32_t lastFund = 0;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      lastFund = security.id;
  std::vector<DemoFundReport> reports;
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsFund(fund))
      continue;
    for (size_t r = 0; r < std::size(kReports); ++r) {
      if (fund.id == lastFund && r + 1 == std::size(kReports))
        continue;
      // The id comes from the number of reports so far, so a skipped report leaves no gap: 800001,
      // 800002 and on.
      DemoFundReport report{kFirstReportId + static_cast<int32_t>(reports.size()), Security1Of(fund),
                            kReports[r].year, kReports[r].periodCode, NetAssetsOf(fund.id, r), {}};
      if (IsMoneyMarketFund(fund))
        for (int32_t term = 0; term < kFundTermIndicators; ++term)
          report.terms.push_back(TermOf(fund.id, r, term));
      reports.push_back(std::move(report));
    }
  }
  return reports;
}

std::vector<DemoTable> DemoFundReportTables(const DemoUniverse& universe) {
  DemoTable figures{kFundReportTable, kFundReportKeyFile, {{'I', 4}, {'I', 4}, {'I', 4}}, {}, {}, {}, 1};
  // Value files are numbered on from the key file: 41001 for the net assets, 41002 to 41009 for
  // the terms.
  figures.values.push_back({kFundNetAssetsIndicator, kFundReportKeyFile + 1, {'D', 8}, {}});
  for (int32_t term = 0; term < kFundTermIndicators; ++term)
    figures.values.push_back({kFirstFundTermIndicator + term, kFundReportKeyFile + 2 + term, {'D', 8}, {}});
  DemoTable ids{kReportIdTable, kReportIdKeyFile, {{'I', 4}}, {}, {}, {}, 2};
  for (int32_t part = 0; part < 3; ++part)
    ids.values.push_back({kReportEntityIndicator + part, kReportIdKeyFile + 1 + part, {'I', 4}, {}});

  for (const DemoFundReport& report : DemoFundReports(universe)) {
    figures.keys.push_back(PieceInteger(report.entity, 4) + PieceInteger(report.year, 4) +
                           PieceInteger(report.periodCode, 4));
    figures.tags.push_back(PieceInteger(report.reportId, 4));
    figures.values[0].fields.push_back(PieceDouble(report.netAssets));
    // A fund without terms still adds an entry to the eight columns, or later rows would slip
    // against their keys.
    for (int32_t term = 0; term < kFundTermIndicators; ++term)
      figures.values[1 + term].fields.push_back(PieceDouble(
          report.terms.empty() ? std::numeric_limits<double>::lowest() : report.terms[static_cast<size_t>(term)]));

    ids.keys.push_back(PieceInteger(report.reportId, 4));
    ids.tags.push_back(PieceInteger(report.reportId, 4));
    // Must keep the order in which the three columns were added above: entity, year, period code.
    const int32_t parts[] = {report.entity, report.year, report.periodCode};
    for (size_t part = 0; part < std::size(parts); ++part)
      ids.values[part].fields.push_back(PieceInteger(parts[part], 4));
  }
  return {std::move(figures), std::move(ids)};
}

}  // namespace Qn::Services
