// The asset allocation pages: per fund or per fund company the five asset
// groups at a report period as market values and shares of the net or total
// assets, and the change of the share of the total against the previous
// period.
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "business/fund/CompanyAssetTotals.h"
#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "data/records/FundPeriodRecords.h"
#include "data/records/FundReportRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/DebugOutput.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_int4;
using Core::dtype_val_string;
using Core::FORMAT_STYLE_MONEY;
using Core::NOVALUE_DOUBLE;

constexpr int32_t kFundAllocationFolder = 30248;
constexpr int32_t kCompanyAllocationFolder = 30216;
// Sizes the arrays and also fixes the column positions: on the fund page 8 + 4 * 5 = 28 is the
// first column after the groups.
constexpr int kGroups = 5;

// The five groups in page order, with the net and total assets.
struct Allocation {
  std::array<double, kGroups> groups;
  double net;
  double total;
};

// The fourth group: three parts, no value when one has none.
double Sum(double a, double b, double c) {
  // Tested before adding, because the no-value marker is itself a double and would otherwise be
  // summed like an amount.
  if (Core::IsNoValue(a) || Core::IsNoValue(b) || Core::IsNoValue(c))
    return NOVALUE_DOUBLE;
  return a + b + c;
}

// A template because the fund records and the company records use the same field names. Both pages
// therefore build the fourth group in the same way.
template <class Record>
Allocation AllocationOf(const Record& record) {
  const double fourth = Sum(record.fourthGroupParts[0], record.fourthGroupParts[1], record.fourthGroupParts[2]);
  return {{record.firstGroup, record.secondGroup, record.thirdGroup, fourth, record.fifthGroup},
          record.netAssetValue,
          record.totalAssetValue};
}

// The change of a share; results within 1e-8 of 0 are 0.
double ShareChange(double current, double previous) {
  // A change of 0.000000003 becomes 0, so rounding noise does not show up as a movement. No value
  // is passed on unchanged.
  const double change = PeriodChange(current, previous);
  return !Core::IsNoValue(change) && std::fabs(change) < 0.00000001 ? 0 : change;
}

// The company page's thresholds: groups 2 and 3 may be negative, the other
// figures have no value below 1e-6.
double AtLeastTiny(double value) { return value < kTiny ? NOVALUE_DOUBLE : value; }
double SignedGroup(double value) {
  if (value < -kTiny)
    return NOVALUE_DOUBLE;
  return std::fabs(value) < kTiny ? 0 : value;
}
// The thresholds apply after AllocationOf has formed the fourth group, so its sum is tested and
// not its three parts. Index 1 and 2 are the second and third group.
Allocation CompanyFigures(const Data::FundAssetCfg& record) {
  Allocation figures = AllocationOf(record);
  for (int g = 0; g < kGroups; ++g)
    figures.groups[g] = g == 1 || g == 2 ? SignedGroup(figures.groups[g]) : AtLeastTiny(figures.groups[g]);
  figures.net = AtLeastTiny(figures.net);
  figures.total = AtLeastTiny(figures.total);
  return figures;
}

}  // namespace

// Takes the current period before the previous one. An empty fund list or a file that fails to
// load returns false before any column is defined; a fund that cannot be shown is skipped and does
// not fail the page.
bool VaZero::GetFundAssetAllocation(std::vector<int>& funds, int currentId, int previousId, Core::Table_Display& table,
                                    GridAdapterTable_Display&) {
  if (funds.empty())
    return false;
  PageProgress progress(u"资产配置...", 15);
  FundPageFile<Data::FundInvesmentGroup> current(FundPageFile<Data::FundInvesmentGroup>::Reuse::Yes);
  FundPageFile<Data::FundInvesmentGroup> previous(FundPageFile<Data::FundInvesmentGroup>::Reuse::Yes);
  if (!current.Load(currentId, kFundAllocationFolder) || !previous.Load(previousId, kFundAllocationFolder))
    return false;

  std::vector<PageColumn> columns = {
      {dtype_int4},
      {dtype_val_string, u"名称"},
      {dtype_val_string, u"代码"},
      {dtype_val_string, u"投资类型"},
      {dtype_val_string, u"投资风格"},
      {dtype_double, u"资产净值(万元)", 2, FORMAT_STYLE_MONEY, 10000},
      {dtype_double, u"资产总值(万元)", 2, FORMAT_STYLE_MONEY, 10000},
      {dtype_double, u"环比总值增减(万元)", 2, FORMAT_STYLE_MONEY, 10000},
  };
  // The order of these four columns must match the offsets col to col + 3 used when the rows are
  // filled.
  for (int g = 0; g < kGroups; ++g) {
    columns.push_back({dtype_double, u"市值(万元)", 2, FORMAT_STYLE_MONEY, 10000});
    columns.push_back({dtype_double, u"占净值比例%"});
    columns.push_back({dtype_double, u"占总值比例%"});
    columns.push_back({dtype_double, u"环比占总值比例增减%"});
  }
  // Added after the groups, so these two land at columns 28 and 29, which the row code addresses
  // by number.
  columns.push_back({dtype_int4, u"成立日期", 2, Core::FORMAT_STYLE_DATE});
  columns.push_back({dtype_val_string, u"基金公司"});
  DefineColumns(table, columns);

  const FundCompanies companies;
  for (const int id : funds) {
    Data::Security* fund = GetSecurityNow(id);
    if (!fund)
      continue;
    if (!fund->IsFund()) {
      OutputDebugString(FormatString(u"\r\nm_pSecurity->IsFund()!=true,%s(%d)\r\n", fund->GetName(), id).GetString());
      continue;
    }
    // The files are searched by the fund's GetSecurity1Id, not by the id from the list. The
    // previous period must use the same key.
    const Data::FundInvesmentGroup* now = current.Find(fund->GetSecurity1Id());
    if (!now) {
      OutputDebugString(FormatString(u"\r\npFundInvesmentGroup == NULL,%s(%d)\r\n", fund->GetName(), id).GetString());
      continue;
    }
    const Allocation figures = AllocationOf(*now);
    std::array<double, kGroups> previousShares;
    // A fund without a previous record keeps no value here; a 0 would read as a real earlier
    // share.
    previousShares.fill(NOVALUE_DOUBLE);
    double previousTotal = NOVALUE_DOUBLE;
    if (const Data::FundInvesmentGroup* before = previous.Find(fund->GetSecurity1Id())) {
      const Allocation earlier = AllocationOf(*before);
      previousTotal = earlier.total;
      // The earlier share is measured against the total of its own period: 30 of 200 is 15
      // percent, whatever the total is now.
      for (int g = 0; g < kGroups; ++g)
        previousShares[g] = SharePercent(earlier.groups[g], earlier.total);
    }

    // Appended only after all checks have passed, so a skipped fund leaves no blank row. Columns 0
    // and 2 are not set below and are left to this call.
    const uint32_t row = AppendFundRow(table, *fund);
    table.SetCell(1, row, OrDashes(fund->GetName()));
    table.SetCell(3, row, OrDashes(fund->GetTypeName(1)));
    table.SetCell(4, row, OrDashes(fund->GetTypeName(2)));
    table.SetCell(5, row, figures.net);
    table.SetCell(6, row, figures.total);
    table.SetCell(7, row, PeriodChange(figures.total, previousTotal));
    for (int g = 0; g < kGroups; ++g) {
      // First column of the group: 8 for the first and 24 for the fifth, whose last column is 27.
      const uint32_t col = 8 + 4 * g;
      const double shareOfTotal = SharePercent(figures.groups[g], figures.total);
      table.SetCell(col, row, figures.groups[g]);
      table.SetCell(col + 1, row, SharePercent(figures.groups[g], figures.net));
      table.SetCell(col + 2, row, shareOfTotal);
      table.SetCell(col + 3, row, ShareChange(shareOfTotal, previousShares[g]));
    }
    const FundBasicFacts facts = FundBasicFacts::Of(*fund);
    table.SetCell(28, row, facts.foundingDate);
    // There are three outcomes: unknown facts write the empty text, a found company writes its
    // name, and known facts without a company name leave the cell unset.
    if (!facts.known)
      table.SetCell(29, row, CString(Core::EMPTY_TEXT));
    else if (const CString company = companies.NameOf(*fund, CString()); !company.IsEmpty())
      table.SetCell(29, row, company);
  }
  return true;
}

// Columns are defined before the files are loaded, so a failed load returns false with the
// headings already in place. Companies appear in ascending id order, the order of the map.
bool VaZero::GetFundCompanyAssetAllocation(std::map<int, CString> companies, int currentId, int previousId,
                                           Core::Table_Display& table, GridAdapterTable_Display&) {
  std::vector<PageColumn> columns = {
      {dtype_int4},
      {dtype_val_string, u"基金公司名称"},
      {dtype_double, u"资产净值(万元)", 2, FORMAT_STYLE_MONEY, 10000},
      {dtype_double, u"资产总值(万元)", 2, FORMAT_STYLE_MONEY, 10000},
      {dtype_double, u"环比总值增减(万元)", 2, FORMAT_STYLE_MONEY, 10000},
  };
  // Three columns per group, as this page shows no share of the net assets. The row code counts on
  // this step of 3.
  for (int g = 0; g < kGroups; ++g) {
    columns.push_back({dtype_double, u"市值(万元)", 2, FORMAT_STYLE_MONEY, 10000});
    columns.push_back({dtype_double, u"占总值比例%"});
    columns.push_back({dtype_double, u"环比占总值比例增减%"});
  }
  DefineColumns(table, columns);
  FundPageFile<Data::FundAssetCfg> current;
  FundPageFile<Data::FundAssetCfg> previous;
  if (!current.Load(currentId, kCompanyAllocationFolder) || !previous.Load(previousId, kCompanyAllocationFolder))
    return false;

  // Stands in for a period without totals, so that the row code needs no separate branch for it.
  Allocation missing{};
  missing.groups.fill(NOVALUE_DOUBLE);
  missing.net = missing.total = NOVALUE_DOUBLE;
  for (const auto& [id, name] : companies) {
    // A company is listed only when the current file holds a record under its id that also names
    // it as the institution.
    const Data::FundAssetCfg* first = current.Find(id);
    if (!first || first->institutionId != id)
      continue;
    // A listed company may still lack totals for either period; it then keeps its row with no
    // value in those figures.
    const Data::FundAssetCfg* totals = CompanyAssetTotals(current, id);
    const Data::FundAssetCfg* earlierTotals = CompanyAssetTotals(previous, id);
    const Allocation now = totals ? CompanyFigures(*totals) : missing;
    const Allocation before = earlierTotals ? CompanyFigures(*earlierTotals) : missing;

    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    table.SetCell(1, row, name);
    table.SetCell(2, row, now.net);
    table.SetCell(3, row, now.total);
    table.SetCell(4, row, PeriodChange(now.total, before.total));
    for (int g = 0; g < kGroups; ++g) {
      // Runs from 5 for the first group to 17 for the fifth, which ends at column 19.
      const uint32_t col = 5 + 3 * g;
      const double share = SharePercent(now.groups[g], now.total);
      table.SetCell(col, row, now.groups[g]);
      table.SetCell(col + 1, row, share);
      table.SetCell(col + 2, row, ShareChange(share, SharePercent(before.groups[g], before.total)));
    }
  }
  return true;
}

}  // namespace Qn::Business
