/*
 * Makes the funds' periodic reports and spreads their figures over several tables, and also gives
 * the funds' grouping keys and company names. A report carries its fund's place f and its period's
 * place p, and DemoReportFigure works out a figure from these two, the table and the column
 * position. DemoPeriodicReportTables takes the reports once per table, drops those that Files
 * turns down and adds one entry to each column for the rest. The order of the value lists is
 * therefore part of the figures.
 */
#include "services/DemoFundReports.h"

#include <algorithm>
#include <iterator>

#include "services/DemoBaseInfo.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

namespace {

struct Period {
  int32_t year, code, date;
};
// Every reporting fund's series; the first fund adds the 2024 second quarter.
constexpr Period kSeries[] = {{2023, 40040009, 20231231},
                              {2024, 40040001, 20240331},
                              {2024, 40040003, 20240630},
                              {2024, 40040004, 20240930},
                              {2024, 40040006, 20241231}};
// Has the same date as the interim report 40040003, so a date alone does not identify a report of
// the first fund.
constexpr Period kSecondQuarter = {2024, 40040002, 20240630};
// Lies past the places 0 to 4 of kSeries, so this report's figures differ from those of the fund's
// other reports.
constexpr int kSecondQuarterPlace = 5;

// Grouping keys by the fund's place: style, company, custodian.
constexpr int32_t kGroups[][3] = {
    {1, 6000101, 6000101}, {2, 6000101, 6000102}, {3, 6000102, 6000101},
    {0, 6000102, 6000102},  // no style
    {4, 6000101, 6000101},  // a style code table 60 lacks
    {1, 6000103, 0},        // a company code table 27 lacks, no custodian
    {1, 6000101, 6000101}, {2, 6000102, 6000102}, {1, 6000101, 6000101},
};

// The key indicator's column holds the report key as an integer. The place of an indicator in
// values is the position handed to DemoReportFigure, so moving one changes its figures.
struct ListTable {
  int32_t table;
  int32_t keyIndicator;
  std::vector<int32_t> values;
};

// Both ends are included: 30901222 to 30901229 gives eight ids. It is empty when first is above
// last.
std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> ids;
  for (int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

std::vector<int32_t> Concatenated(std::vector<std::vector<int32_t>> parts) {
  std::vector<int32_t> ids;
  for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}

// Built at the first call and kept. DemoReportFigure relies on the places: in the industry list
// the range fills 0 to 22, so the two single indicators are 23 and 24; in the house list they come
// to 38 and 39.
const std::vector<ListTable>& ListTables() {
  static const std::vector<ListTable> lists = {
      {kPeriodicReportTable, 30901332, {30901140, 30901141, 30901131, 30901132, 30901133, 30901134, 30901135, 30901136,
                                        30901343}},
      {kIndustryListTable, 30901348, Concatenated({Range(30901191, 30901213), {30901349, 30901350}})},
      {kHouseIndustryListTable, 30901340,
       Concatenated({Range(30901265, 30901279), {30901284}, Range(30901280, 30901283), Range(30901285, 30901295),
                     Range(30901297, 30901303), {30901344, 30901345}})},
      {kBondKindTable, 30901351, Concatenated({{30901221}, Range(30901215, 30901219)})},
      {kMaturityTermTable, 30901353, Range(30901222, 30901229)},
  };
  return lists;
}

bool HoldsStocks(const DemoPeriodicReport& r) { return r.f != 2 && r.f != 3; }  // not the bond or money fund
bool IsMoneyFund(const DemoPeriodicReport& r) { return r.f == 3; }

// Decides whether a report has a row in the table. The holder table takes three period codes and
// leaves out 40040002, which keeps its key of fund and date unique on 20240630.
bool Files(int32_t table, const DemoPeriodicReport& r) {
  switch (table) {
    case kIndustryListTable:
    case kHouseIndustryListTable:
      return HoldsStocks(r);
    case kMaturityTermTable:
      return IsMoneyFund(r);
    case kHolderStructureTable:
      return r.code == 40040003 || r.code == 40040006 || r.code == 40040009;
    default:
      return true;
  }
}

// Files are numbered by the columns already present, so it can follow columns added by hand. A key
// indicator of 0 means no integer column.
void AddValueFiles(DemoTable& table, int32_t keyIndicator, const std::vector<int32_t>& values) {
  const auto add = [&](int32_t indicator, PieceColumn column) {
    table.values.push_back({indicator, table.keyFileId + 1 + static_cast<int32_t>(table.values.size()), column, {}});
  };
  if (keyIndicator) add(keyIndicator, {'I', 4});
  for (const int32_t indicator : values) add(indicator, {'D', 8});
}

// The tag is the row's number from 0, read before the new tag is added. Callers must then add one
// field to each column.
void AddKeyRecord(DemoTable& table, std::string key) {
  table.keys.push_back(std::move(key));
  table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
}

}  // namespace

std::vector<DemoPeriodicReport> DemoPeriodicReports(const DemoUniverse& universe) {
  std::vector<const DemoSecurity*> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security) && !security.entity) funds.push_back(&security);  // one per entity
  std::vector<DemoPeriodicReport> reports;
  const auto add = [&](const DemoSecurity& fund, int f, int p, const Period& period) {
    // The report key comes from the count so far, so it has to be read before the report is
    // appended. The net assets are filled in afterwards because the figure function needs f and p
    // in place.
    DemoPeriodicReport report{fund.id,   Security1Of(fund), period.year, period.code, period.date,
                              kFirstReportKey + static_cast<int32_t>(reports.size()), f, p};
    report.netAssets = DemoReportFigure(kPeriodicReportTable, 0, report);
    reports.push_back(report);
  };
  // The last fund files nothing; the one before it lacks the last report.
  for (size_t f = 0; f + 1 < funds.size(); ++f)
    for (size_t p = 0; p < std::size(kSeries); ++p) {
      if (f + 2 == funds.size() && p + 1 == std::size(kSeries)) continue;
      // Put in just before the interim report, so the period codes of the fund's year still
      // ascend: 1, 2, 3, 4, 6.
      if (f == 0 && kSeries[p].code == 40040003) add(*funds[f], 0, kSecondQuarterPlace, kSecondQuarter);
      add(*funds[f], int(f), int(p), kSeries[p]);
    }
  return reports;
}

std::vector<DemoFundGroupKeys> DemoFundGroups(const DemoUniverse& universe) {
  std::vector<DemoFundGroupKeys> groups;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsFund(security) || security.entity) continue;  // one per entity
    // Counts the groups made, not the securities, so other securities do not shift the rows. The
    // tenth fund starts again at the first row.
    const int32_t* keys = kGroups[groups.size() % std::size(kGroups)];
    groups.push_back({Security1Of(security), keys[0], keys[1], keys[2]});
  }
  return groups;
}

// Company 6000103, which one row of kGroups uses, has no name here.
std::vector<std::pair<int32_t, std::string>> DemoFundCompanyNames() {
  return {{6000101, "演示基金管理有限公司"}, {6000102, "示范基金管理有限公司"}};
}

// A missing figure is kNoDouble and a true zero is 0, and chosen reports have one or the other so
// that both occur. Otherwise f sets the large part and p a small step: the first fund's net assets
// at place 1 are 1e8 + 1e6 = 1.01e8.
double DemoReportFigure(int32_t table, size_t position, const DemoPeriodicReport& r) {
  const double f = r.f, p = r.p, k = static_cast<double>(position);
  // Zero, not a no-value, for the bond and money funds, so their half of it at the last position
  // is 0 too.
  const double stocks = HoldsStocks(r) ? (f + 1) * 5e7 + p * 5e5 : 0;
  switch (table) {
    case kPeriodicReportTable:
      switch (position) {
        case 0:  // net assets
          if (r.f == 2 && r.p == 1) return kNoDouble;
          if (r.f == 5 && r.p == 2) return 0;
          return (f + 1) * 1e8 + p * 1e6;
        case 1: return (f + 1) * 1.25e8 + p * 1e6;
        case 2: return stocks;
        case 3: return (f + 1) * 2.5e7 + p * 2.5e5;
        case 4: return (f + 1) * 1.25e7;
        case 5: return (f + 1) * 6.25e6;
        case 6: return p * 1e6;
        case 7: return r.f == 4 ? kNoDouble : (f + 1) * 1e6;
        default: return r.f == 1 ? kNoDouble : stocks / 2;
      }
    case kIndustryListTable:
      // The single indicators after the range are answered before the general formula, which would
      // otherwise give position 23 a figure of 2.4e7 and up.
      if (position == 23) return 2e7 + f * 1e5;
      if (position == 24) return 3e7 + p * 1e4;
      if (r.f == 0 && r.p == 0 && position == 4) return kNoDouble;
      if (r.f == 0 && r.p == 0 && position == 5) return 0;
      return (k + 1) * 1e6 + f * 1e5 + p * 1e4;
    case kHouseIndustryListTable:
      if (position == 38) return 1e7 + f * 1e5;
      if (position == 39) return 1.5e7 + p * 1e4;
      if (r.f == 1 && r.p == 1 && position == 0) return kNoDouble;
      return (k + 1) * 5e5 + f * 1e5 + p * 1e4;
    case kBondKindTable:
      if (r.f == 2 && r.p == 0 && position == 1) return kNoDouble;
      return (k + 1) * 2e6 + f * 1e5 + p * 1e4;
    case kMaturityTermTable:
      return (k + 1) * 0.5 + p * 0.125 + f;
    case kHolderStructureTable:
      if (position == 0) return (f + 1) * 1e4;
      // Tested by date and not by place; for the second fund only the interim report has this
      // date.
      if (position == 1) return r.f == 1 && r.date == 20240630 ? kNoDouble : (f + 1) * 3e7 + p * 1e6;
      return (f + 1) * 7e7 + p * 2e6;
  }
  return kNoDouble;
}

std::vector<DemoTable> DemoPeriodicReportTables(const DemoUniverse& universe) {
  const std::vector<DemoPeriodicReport> reports = DemoPeriodicReports(universe);
  std::vector<DemoTable> tables;
  for (const ListTable& list : ListTables()) {
    DemoTable table = DemoTableOf(list.table, {{'I', 4}, {'I', 4}, {'I', 4}}, {});
    // The columns must exist before the rows are added, since the loop below reaches them by
    // index: the report key at 0, the figures from 1.
    AddValueFiles(table, list.keyIndicator, list.values);
    for (const DemoPeriodicReport& r : reports) {
      if (!Files(list.table, r)) continue;
      AddKeyRecord(table, PieceInteger(r.entity, 4) + PieceInteger(r.year, 4) + PieceInteger(r.code, 4));
      table.values[0].fields.push_back(PieceInteger(r.key, 4));
      for (size_t position = 0; position < list.values.size(); ++position)
        table.values[1 + position].fields.push_back(PieceDouble(DemoReportFigure(list.table, position, r)));
    }
    tables.push_back(std::move(table));
  }

  // One holder record per fund and date: the interim report stands for the date.
  DemoTable holders = DemoTableOf(kHolderStructureTable, {{'I', 4}, {'I', 4}}, {});
  // Added by hand because this count is an integer, while AddValueFiles makes the listed figures
  // doubles. Those then take the file numbers from + 2.
  holders.values.push_back({30301118, holders.keyFileId + 1, {'I', 4}, {}});
  AddValueFiles(holders, 0, {30301119, 30301120, 30301121});
  for (const DemoPeriodicReport& r : reports) {
    if (!Files(kHolderStructureTable, r)) continue;
    AddKeyRecord(holders, PieceInteger(r.fund, 4) + PieceInteger(r.date, 4));
    // The third fund at place 0 has 1000 * 3 + 0 = 3000.
    holders.values[0].fields.push_back(PieceInteger(1000 * (r.f + 1) + r.p, 4));
    for (size_t position = 0; position < 3; ++position)
      holders.values[1 + position].fields.push_back(PieceDouble(DemoReportFigure(kHolderStructureTable, position, r)));
  }
  tables.push_back(std::move(holders));
  // The lists are not in order of table id and the holder table was added last, so the order is
  // set here.
  std::sort(tables.begin(), tables.end(), [](const DemoTable& a, const DemoTable& b) { return a.tableId < b.tableId; });
  return tables;
}

}  // namespace Qn::Services
