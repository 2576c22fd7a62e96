// The NAV series statistics: one row per fund and one column (or pair) per
// date or period of a cycle of the reference calendar, with NAVs from the
// data layer, growth from the NAV growth service and premiums over the NAV.
#include "business/fund/FundDeriveData.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::Business {

namespace {

// Computes three statistics over a list of funds and a cycle of dates. Each filters the funds,
// gets its dates from StatCycleDates, fills a result with a row per fund, then turns the id column
// into name and code and appends titles in column order. NAVs are queried through the member table
// m_tableA, while growth and premiums come from FundDeriveData. Titles are appended without
// clearing, so the caller's title lists should arrive empty.
constexpr int32_t kUnitNav = 30301001;
constexpr int32_t kAccumulatedNav = 30301002;
constexpr int kHalfYearCycle = 5;

// Month and day are not padded: 20240105 gives 2024-1-5.
CString DashedDate(int date) { return FormatString(u"%d-%d-%d", date / 10000, date / 100 % 100, date % 100); }

// "名称", "代码" and a dashed date per date.
void AppendDashedTitles(std::vector<CString>& titles, const std::vector<int>& dates) {
  titles.push_back(u"名称");
  titles.push_back(u"代码");
  for (const int date : dates)
    titles.push_back(DashedDate(date));
}

}  // namespace

bool VaZero::StatFundNetValueOutput(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end,
                                    int cycle, int valueSelection, std::vector<CString>& groupTitles,
                                    std::vector<CString>& columnTitles) {
  StatProgress progress(u"基金净值输出统计...", StatProgress::Cancel::None, true, 1000);
  std::vector<int32_t> indicators;
  // Bit 1 selects the unit NAV and bit 2 the accumulated NAV, so 3 gives both. The unit NAV is
  // always first, which the paired titles at the end rely on.
  if (valueSelection & 1)
    indicators.push_back(kUnitNav);
  if (valueSelection & 2)
    indicators.push_back(kAccumulatedNav);
  if (indicators.empty()) {
    // Every exit of this method first sets the progress to 1.0; a new early return has to do so
    // too.
    progress.SetFraction(1.0);
    return false;
  }
  // This shrinks the caller's own list, which afterwards matches the result rows one to one.
  std::erase_if(fundIds, [this](int id) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    return !fund || fund->IsFund_Currency();
  });
  if (fundIds.empty()) {
    progress.SetFraction(1.0);
    return false;
  }
  std::vector<int> dates;
  StatCycleDates(start, end, cycle, dates, 0);

  // The shared member table is rebuilt for each run: columns 0 and 1 hold the fund and date
  // parameters, and the indicators follow from column 2.
  m_tableA.Clear();
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  for (const int32_t id : indicators)
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), m_parameterColumns, 2, m_tableA)) {
      progress.SetFraction(1.0);
      return false;
    }
  const size_t days = dates.size();
  m_tableA.AddRow(static_cast<uint32_t>(fundIds.size() * days));
  for (size_t g = 0; g < fundIds.size(); ++g)
    for (size_t j = 0; j < days; ++j) {
      // Rows run fund by fund: with 3 dates, the last date of the second fund is row 1 * 3 + 2 =
      // 5. The values are read back with the same formula, so GetData has to keep the row order.
      const auto row = static_cast<uint32_t>(g * days + j);
      m_tableA.SetCell(0, row, static_cast<int32_t>(fundIds[g]));
      m_tableA.SetCell(1, row, static_cast<int32_t>(dates[j]));
    }
  m_pLogicalBusiness->GetData(m_tableA, false, nullptr);
  if (m_tableA.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }

  const size_t perDate = indicators.size();
  // Nothing clears the result here, and the cells are addressed from column 0 and row 0, so it
  // must come in empty.
  result.AddCol(Core::dtype_int4, false);
  result.AddRow(static_cast<uint32_t>(fundIds.size()));
  for (size_t k = 0; k < days * perDate; ++k)
    result.AddCol(Core::dtype_decimal, false);
  for (size_t g = 0; g < fundIds.size(); ++g) {
    const auto row = static_cast<uint32_t>(g);
    result.SetCell(0, row, static_cast<int32_t>(fundIds[g]));
    for (size_t j = 0; j < days; ++j)
      for (size_t i = 0; i < perDate; ++i) {
        double value = Core::NOVALUE_DOUBLE;
        m_tableA.GetCell(static_cast<uint32_t>(2 + i), static_cast<uint32_t>(g * days + j), value);
        // Column 0 is the id, then the indicators of each date lie together. With both NAVs, the
        // accumulated one of the second date goes to column 1 + 1 * 2 + 1 = 4.
        result.SetCell(static_cast<uint32_t>(1 + j * perDate + i), row, value);
      }
  }
  // Comes after the value loop, whose column numbers count on the single id column in front.
  IdColToNameAndCode(result, 0, 0, 0);
  progress.SetFraction(0.6);

  columnTitles.push_back(u"公司名称");
  columnTitles.push_back(u"公司代码");
  for (const int date : dates) {
    const CString title = FormatString(u"%d年%d月%d日", date / 10000, date / 100 % 100, date % 100);
    // With one NAV the date itself is the column title. With two, each date becomes a group title
    // over a pair of column titles.
    if (perDate == 1) {
      columnTitles.push_back(title);
    } else {
      columnTitles.push_back(u"单位净值");
      columnTitles.push_back(u"累计净值");
      groupTitles.push_back(title);
    }
  }
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatFundNetValueRiseRate(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end,
                                      int cycle, int mode, std::vector<CString>& columnTitles) {
  result.Clear();
  std::vector<int> funds;
  // Collects into a new list, so the caller's list stays whole, unlike in StatFundNetValueOutput.
  for (const int id : fundIds)
    if (Data::SecurityQuotation* fund = GetSecurityNow(id); fund && !fund->IsFund_Currency())
      funds.push_back(id);
  std::vector<int> dates;
  StatCycleDates(start, end, cycle, dates, mode);
  // Has to precede the calls of dates.front() below.
  if (dates.empty()) {
    AfxMessageBox(u"所选的周期跟指定日期不匹配", MB_OK);
    return false;
  }
  if (mode < 1 && cycle != kHalfYearCycle && m_pFirstIndex) {
    // The period that ends on the first date starts one cycle period earlier.
    const int index = m_pFirstIndex->GetTradeDateIndex(dates.front(), 0, cycle, true);
    // Index 0 has no earlier period, so -1 makes the next test fail and the dates stay as they
    // are.
    const int before = index > 0 ? m_pFirstIndex->GetTradeDateByIndex(index - 1, cycle, false) : -1;
    if (before > 0 && before < dates.front())
      dates.insert(dates.begin(), before);
  }
  NavGrowthPeriods periods;
  // Neighbouring dates form the periods: four dates give three, and a single date gives none.
  for (size_t k = 0; k + 1 < dates.size(); ++k)
    periods.insert({dates[k], dates[k + 1]});

  FundDeriveData derive;
  // A failed question leaves no growth at all: the statistic fails rather than show cells without figures.
  if (!derive.CalcFundNvr(result, funds, periods) || result.GetRowCount() == 0)
    return false;
  IdColToNameAndCode(result, 0, 0, 0);
  // Values start at column 3 once the id column is converted. Growth arrives as a fraction, so
  // 0.05 becomes 5; no-value cells are skipped because scaling would destroy their marker.
  for (uint32_t col = 3; col < result.GetColCount(); ++col)
    for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
      double growth = Core::NOVALUE_DOUBLE;
      result.GetCell(col, row, growth);
      if (!Core::IsNoValue(growth))
        result.SetCell(col, row, growth * 100);
    }
  // The titles are the end dates, read from periods itself so that they follow its order and
  // count, not those of dates.
  std::vector<int> ends;
  for (const auto& period : periods)
    ends.push_back(period.second);
  AppendDashedTitles(columnTitles, ends);
  return true;
}

bool VaZero::StatOverflowValueRate(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end,
                                   int cycle, int mode, std::vector<CString>& columnTitles) {
  StatProgress progress(u"折溢价率统计", StatProgress::Cancel::None, true, 2000);
  result.Clear();
  std::vector<int> funds;
  for (const int id : fundIds)
    if (Data::SecurityQuotation* fund = GetSecurityNow(id);
        fund && (fund->IsFund_Close() || fund->IsFund_ETF() || fund->IsFund_LOF()))
      funds.push_back(id);
  std::vector<int> dates;
  StatCycleDates(start, end, cycle, dates, mode);
  progress.SetFraction(0.3);
  FundDeriveData derive;
  // The tests run in this order: without funds nothing is calculated, and the row count is read
  // only after the calculation succeeds.
  if (funds.empty() || !derive.CalcFundPremium(result, funds, dates) || result.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }
  IdColToNameAndCode(result, 0, 0, 0);
  progress.SetFraction(0.6);
  // Each date is a column of its own here, so dates gives the titles directly, with no pairing
  // into periods.
  AppendDashedTitles(columnTitles, dates);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
