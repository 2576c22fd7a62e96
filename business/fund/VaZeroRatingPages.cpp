// The rating and track-record pages: fund ratings and risk ratings with
// their change, the tenures of a fund manager against peers and the market
// index, and the NAV growth ranks of fund companies.
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/records/FieldText.h"
#include "data/records/FundInstitutionRecords.h"
#include "data/records/FundRatingRecords.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_float;
using Core::dtype_int4;
using Core::dtype_val_string;
using Core::FORMAT_STYLE_DATE;

// GetFundCompanyNavHis loads this id from kSharedFolder, while the other pages of this file look
// their file and folder ids up by name with ExFileIdOf.
constexpr int32_t kCompanyGrowthFileId = 30219;

// A rating of 1 to 5 as that many letters "А" (U+0410); "--" otherwise.
CString RatingText(int32_t rating) {
  // The range test has to come before the cast below: a negative rating turned into size_t would
  // ask for an enormous string. A rating of 3 gives three letters, while 0 and 6 give the empty
  // text.
  if (rating < 1 || rating > 5)
    return Core::EMPTY_TEXT;
  return CString(std::u16string(static_cast<size_t>(rating), u'\u0410'));
}

// The callers pass the present figure minus the earlier one, so a positive difference is a rise: 4
// after 3 gives 1 and "上升", 3 after 5 gives -2 and "下降", and equal figures give "不变".
CString ChangeText(int difference) {
  if (difference >= 1)
    return u"上升";
  return difference < 0 ? u"下降" : u"不变";
}

// The level of a risk text, 0 for a text that names none.
int RiskLevel(const CString& text) {
  static const std::pair<const char16_t*, int> kLevels[] = {
      {u"高风险", 5}, {u"中高风险", 4}, {u"中风险", 3}, {u"中低风险", 2}, {u"低风险", 1}};
  // The whole text is compared, so "中高风险" does not match the entry "高风险" that it contains, and the
  // order of the entries has no effect on the result.
  for (const auto& [name, level] : kLevels)
    if (text == name)
      return level;
  // 0 lies outside the levels 1 to 5, which lets GetFundRisk test a level as a plain condition
  // before it compares two of them.
  return 0;
}

// The fund category, "-", then the fund style; with `styleOptional` the
// dash only when there is a style.
CString StyleText(Data::Security& fund, bool styleOptional) {
  const CString style = fund.GetTypeName(2);
  if (styleOptional && style.IsEmpty())
    return fund.GetTypeName(1);
  return fund.GetTypeName(1) + u"-" + style;
}

}  // namespace

// Rows follow the order of `funds`, and an id without a rating record gets no row. The result is
// false only when the rating file does not load; an empty table with true means that no listed
// fund has a record.
bool VaZero::GetFundRank(std::vector<int>& funds, Core::Table_Display& table, GridAdapterTable_Display&) {
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"基金名称"},
      {dtype_val_string, u"代码"},
      {dtype_val_string, u"评级"},
      {dtype_val_string, u"评级变化"},
      {dtype_val_string, u"上期评级"},
      {dtype_val_string, u"基金风格"},
      {dtype_val_string, u"基金公司"},
      {dtype_double, u"份额（亿份）", 2, Core::FORMAT_STYLE_PLAIN, kHundredMillion},
      {dtype_double, u"最近三个月"},
      {dtype_double, u"最近六个月"},
      {dtype_double, u"最近一年"},
      {dtype_int4, u"设立日期", 2, FORMAT_STYLE_DATE},
  };
  // The columns are set up before the file is loaded, so the table has its headings even when the
  // load fails and false is returned.
  DefineColumns(table, kColumns);
  FundPageFile<Data::FundRank> file;
  if (!file.Load(ExFileIdOf(u"fund_rank"), ExFileIdOf(u"dir_30007")))
    return false;
  const FundCompanies companies;
  for (const int id : funds) {
    const Data::FundRank* rank = file.Find(id);
    // A record counts only if it carries the requested id itself, so the answer of Find is checked
    // for null and then against the id.
    if (!rank || rank->securityId != id)
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    Data::Security* fund = GetSecurityNow(rank->securityId);
    // The row has been added by now, so a rated fund whose security is not found stays on the page
    // with its id alone. GetFundRisk differs: it looks the security up first and leaves such a
    // fund out.
    if (!fund)
      continue;
    table.SetCell(1, row, fund->GetName());
    table.SetCell(2, row, fund->GetCode(false));
    table.SetCell(3, row, RatingText(rank->rating));
    table.SetCell(4, row, ChangeText(rank->rating - rank->previousRating));
    table.SetCell(5, row, RatingText(rank->previousRating));
    table.SetCell(6, row, StyleText(*fund, false));
    table.SetCell(7, row, companies.NameOf(*fund));
    table.SetCell(8, row, fund->GetTotalShare());
    // The growth figures come from a second source and may be missing for a rated fund. The three
    // cells then get the no-value marker, so that missing growth is not shown as 0%. The fields
    // are widened to double to fit the column type.
    const Data::FundNavRaise* growth = FundNavRaiseOf(rank->securityId);
    table.SetCell(9, row, growth ? double{growth->lastThreeMonths} : Core::NOVALUE_DOUBLE);
    table.SetCell(10, row, growth ? double{growth->lastSixMonths} : Core::NOVALUE_DOUBLE);
    table.SetCell(11, row, growth ? double{growth->lastYear} : Core::NOVALUE_DOUBLE);
    table.SetCell(12, row, int32_t{fund->GetFundEstablishDate()});
  }
  return true;
}

bool VaZero::GetFundRisk(std::vector<int>& funds, Core::Table_Display& table, GridAdapterTable_Display&) {
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"基金名称"},
      {dtype_val_string, u"代码"},
      {dtype_val_string, u"风险评价"},
      {dtype_val_string, u"风险变化"},
      {dtype_val_string, u"上期风险评价"},
      {dtype_val_string, u"基金风格"},
      {dtype_val_string, u"基金公司"},
      {dtype_float, u"上季度持股仓位%"},
      {dtype_double, u"份额（亿份）", 2, Core::FORMAT_STYLE_PLAIN, kHundredMillion},
      {dtype_double, u"最新净值", 4},
      {dtype_int4, u"设立日期", 2, FORMAT_STYLE_DATE},
  };
  DefineColumns(table, kColumns);
  FundPageFile<Data::FundRiskAnalysis> file;
  if (!file.Load(ExFileIdOf(u"fund_risk_analysis"), ExFileIdOf(u"dir_30007")))
    return false;
  const FundCompanies companies;
  for (const int id : funds) {
    const Data::FundRiskAnalysis* risk = file.Find(id);
    // A missing record, a record of another id and an unknown security all end as null here, so
    // the one test below covers the three cases before a row is added.
    Data::Security* fund = risk && risk->securityId == id ? GetSecurityNow(risk->securityId) : nullptr;
    if (!fund)
      continue;
    const CString now = Data::FieldText(risk->risk), before = Data::FieldText(risk->previousRisk);
    // The texts have no order of their own, so both are turned into levels for the comparison.
    // "中高风险" after "中风险" is 4 - 3 = 1 and reads as a rise, meaning that the risk went up.
    const int level = RiskLevel(now), earlierLevel = RiskLevel(before);
    const float position = risk->stockPosition;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    table.SetCell(1, row, fund->GetName());
    table.SetCell(2, row, fund->GetCode(false));
    table.SetCell(3, row, now);
    // A change needs two known levels. If either text names none, its level is 0 and the cell
    // shows the empty text; subtracting anyway would report a rise or fall that the data does not
    // contain.
    table.SetCell(4, row, level && earlierLevel ? ChangeText(level - earlierLevel) : CString(Core::EMPTY_TEXT));
    table.SetCell(5, row, before.IsEmpty() ? CString(Core::EMPTY_TEXT) : before);
    table.SetCell(6, row, StyleText(*fund, true));
    table.SetCell(7, row, companies.NameOf(*fund));
    // The record holds a fraction and the column shows percent: 0.85 becomes 85. A magnitude of
    // 10000 or more becomes a no-value, and so does NaN, because its comparison is false.
    table.SetCell(8, row, std::fabs(position) < 10000 ? position * 100 : Core::NOVALUE_FLOAT);
    table.SetCell(9, row, fund->GetTotalShare());
    table.SetCell(10, row, fund->GetFundNAV());
    table.SetCell(11, row, int32_t{fund->GetFundEstablishDate()});
  }
  return true;
}

bool VaZero::GetFundManagerHistoryAchievement(int managerId, Core::Table_Display& table, GridAdapterTable_Display&) {
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"基金名称"},
      {dtype_val_string, u"基金经理"},
      {dtype_int4, u"任职起始日期", 2, FORMAT_STYLE_DATE},
      {dtype_int4, u"任职终止日期", 2, FORMAT_STYLE_DATE},
      {dtype_float, u"区间收益率%"},
      {dtype_int4, u"排名"},
      {dtype_int4, u"样本总数"},
      {dtype_float, u"同类基金区间平均收益率%"},
      {dtype_float, u"区间上证指数涨跌幅%"},
  };
  DefineColumns(table, kColumns);
  FundPageFile<Data::FundManagerAchievement> file;
  if (!file.Load(ExFileIdOf(u"fund_manager_achievement"), ExFileIdOf(u"dir_30007")))
    return false;
  // Here the key is the manager and not the fund, so the whole file is scanned. A manager has one
  // row per matching tenure record, in file order, and the same fund can appear in several rows.
  for (int32_t index = 0; index < file.Count(); ++index) {
    const Data::FundManagerAchievement& tenure = *file.At(index);
    if (tenure.managerId != managerId)
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{tenure.securityId});
    Data::Security* fund = GetSecurityNow(tenure.securityId);
    // As in GetFundRank, a tenure whose fund is not found keeps its row with the id alone.
    if (!fund)
      continue;
    table.SetCell(1, row, fund->GetName());
    table.SetCell(2, row, Data::FieldText(tenure.managerName));
    table.SetCell(3, row, int32_t{tenure.startDate});
    table.SetCell(4, row, int32_t{tenure.endDate});
    table.SetCell(5, row, float{tenure.fundReturn});
    table.SetCell(6, row, int32_t{tenure.rank});
    table.SetCell(7, row, int32_t{tenure.peers});
    table.SetCell(8, row, float{tenure.peerAverage});
    table.SetCell(9, row, float{tenure.indexChange});
  }
  return true;
}

// The map is walked in ascending company id, which sets the order of the rows. The displayed name
// is the one the caller put in the map, and a company without a growth record gets no row.
bool VaZero::GetFundCompanyNavHis(std::map<int, CString> companies, Core::Table_Display& table,
                                  GridAdapterTable_Display&) {
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"基金公司名称"},
      {dtype_float, u"最近一个月\n净值增长率% "},
      {dtype_int4, u"排名"},
      {dtype_float, u"最近三个月\n净值增长率%"},
      {dtype_int4, u"排名"},
      {dtype_float, u"今年以来\n净值增长率%"},
      {dtype_int4, u"排名"},
      {dtype_float, u"最近一年\n净值增长率%"},
      {dtype_int4, u"排名"},
      {dtype_float, u"最近二年\n净值增长率%"},
      {dtype_int4, u"排名"},
      {dtype_int4, u"积极股票型\n数量"},
  };
  DefineColumns(table, kColumns);
  FundPageFile<Data::FundInstitutionAchievement> file;
  if (!file.Load(kCompanyGrowthFileId, kSharedFolder))
    return false;
  std::vector<int> activeStockFunds;
  m_pFunctionDataManager->GetLeafItems(CString(u"active_stock_fund"), activeStockFunds);
  std::unordered_map<int, int32_t> activeCount;  // a fund listed twice counts twice
  for (const int fund : activeStockFunds)
    ++activeCount[fund];
  for (const auto& [id, name] : companies) {
    const Data::FundInstitutionAchievement* growth = file.Find(id);
    if (!growth || growth->institutionId != id)
      continue;
    std::vector<int> companyFunds;
    GetItemsByInstitution(id, companyFunds, true);
    int32_t active = 0;
    // Adds up the occurrences of the company's funds in the active stock list. If that list is A,
    // A, B, the counts are 2 and 1, and a company that has A and B gets 3. Funds outside the list
    // add nothing.
    for (const int fund : companyFunds)
      if (const auto count = activeCount.find(fund); count != activeCount.end())
        active += count->second;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    table.SetCell(1, row, name);
    // Packed fields are copied out: the page's order puts the year to date third.
    const std::pair<float, int32_t> horizons[] = {
        {float{growth->lastMonth}, int32_t{growth->lastMonthRank}},
        {float{growth->lastThreeMonths}, int32_t{growth->lastThreeMonthsRank}},
        {float{growth->yearToDate}, int32_t{growth->yearToDateRank}},
        {float{growth->lastYear}, int32_t{growth->lastYearRank}},
        {float{growth->lastTwoYears}, int32_t{growth->lastTwoYearsRank}}};
    // Each horizon fills a pair of columns from column 2 on, the growth and then its rank: h = 2,
    // the year to date, goes to columns 6 and 7, and h = 4 ends at column 11. The order of
    // `horizons` must therefore match the titles in kColumns.
    for (uint32_t h = 0; h < std::size(horizons); ++h) {
      table.SetCell(2 + 2 * h, row, horizons[h].first);
      table.SetCell(3 + 2 * h, row, horizons[h].second);
    }
    // A company without active stock funds shows 0 and not a no-value. Column 12 follows directly
    // on the last horizon pair.
    table.SetCell(12, row, active);
  }
  return true;
}

}  // namespace Qn::Business
