// The money-market income statistics: the service's daily income and
// seven-day yield of money-market funds as a long list (table A) or a wide
// table, and the long list condensed into weeks, months, quarters or years.
#include <algorithm>
#include <map>

#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/datetime/Date.h"
#include "core/table/NoValue.h"
#include "data/records/FieldText.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// Values of valueSelection: one figure per date or period, or both side by side. 0 selects nothing
// and makes StatFundCurrencyIncome return false.
constexpr int kIncome = 1, kYield = 2, kBoth = 3;
// Column layout of m_tableA and of the long list handed to AddUpCalculator. DaysByFund reads both
// by these numbers, so the column order and the types added in StatFundCurrencyIncome have to
// change together with them.
constexpr uint32_t kIncomeFundCol = 0, kIncomeDateCol = 1, kIncomeCol = 2, kYieldCol = 3;

double DoubleOf(const Core::Table& table, uint32_t col, uint32_t row) {
  double value = Core::NOVALUE_DOUBLE;
  table.GetCell(col, row, value);
  return value;
}

double FigureOrNoValue(double value) { return Core::IsNoFigure(value) ? Core::NOVALUE_DOUBLE : value; }

int IntOf(const Core::Table& table, uint32_t col, uint32_t row) {
  int32_t value = 0;
  table.GetCell(col, row, value);
  return value;
}

// The result's first three columns: fund id, name and code.
void AddFundColumns(Core::Table& result) {
  result.AddCol(Core::dtype_int4, false);
  result.AddCol(Core::dtype_val_string, false);
  result.AddCol(Core::dtype_val_string, false);
}

// One day of a fund in the long list.
struct MoneyDay {
  int date = 0;
  double income = Core::NOVALUE_DOUBLE;
  double yield = Core::NOVALUE_DOUBLE;
};

// The long list's days of each fund with rows, in date order; a NaN or an
// infinity in the list is no value.
std::map<int, std::vector<MoneyDay>> DaysByFund(const Core::Table& longList) {
  // The map is keyed by fund id. A table without the yield column, which is the last one needed,
  // gives an empty map, and AddUpCalculator then reports failure.
  std::map<int, std::vector<MoneyDay>> days;
  if (longList.GetColCount() <= kYieldCol)
    return days;
  for (uint32_t row = 0; row < longList.GetRowCount(); ++row)
    days[IntOf(longList, kIncomeFundCol, row)].push_back(
        {IntOf(longList, kIncomeDateCol, row), FigureOrNoValue(DoubleOf(longList, kIncomeCol, row)),
         FigureOrNoValue(DoubleOf(longList, kYieldCol, row))});
  // AddUpCalculator finds its periods by binary search, which needs this date order. The sort is
  // stable, so of two rows with the same date the one further down the list stays last and is the
  // one taken as the last value.
  for (auto& [fund, list] : days)
    std::stable_sort(list.begin(), list.end(), [](const MoneyDay& a, const MoneyDay& b) { return a.date < b.date; });
  return days;
}

// The consecutive periods of the type from start to end, the last one
// partial when end is not a period end.
std::vector<std::pair<int, int>> PeriodsOf(int start, int end, int periodType) {
  using MorLib::Date;
  const auto periodEnd = [periodType](int day) {
    switch (periodType) {
      case 1:
        return Date::CalculateFridayOfWeek(day);
      case 2:
        return Date::CalculateEndOfMonth(day);
      case 3:
        return Date::CalculateEndOfQuarter(day);
      default:
        return Date::CalculateEndOfYear(day);
    }
  };
  std::vector<std::pair<int, int>> periods;
  if (start > end)
    return periods;
  for (int from = start, to = periodEnd(start); to <= end;) {
    periods.push_back({from, to});
    from = Date::CalculateDateOffsetDays(to, 1);
    // A week's successor is found by adding 7 days to the Friday, because from is then a Saturday
    // and asking for its Friday would depend on which week a Saturday belongs to. The other types
    // take the end of the period that from falls in.
    to = periodType == 1 ? Date::CalculateDateOffsetDays(to, 7) : periodEnd(from);
  }
  // When not even one whole period fits, the partial period begins at start itself; otherwise it
  // begins on the day after the last whole period.
  const int partialStart = periods.empty() ? start : Date::CalculateDateOffsetDays(periods.back().second, 1);
  if (partialStart <= end)
    periods.push_back({partialStart, end});
  return periods;
}

}  // namespace

// Asks the service for both figures, rebuilds the long list m_tableA from them and, unless
// longListOnly is set, spreads it into the wide result. The result should arrive without columns,
// because the fund columns are addressed as 0 to 2. The caller's fundIds is changed: ids that are
// unknown or not money-market funds are removed.
bool VaZero::StatFundCurrencyIncome(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end,
                                    int longListOnly, int valueSelection, bool, std::vector<CString>& dateTitles,
                                    std::vector<CString>& columnTitles) {
  StatProgress progress(u"货币基金收益统计...", StatProgress::Cancel::None, true, 1000);
  if (valueSelection == 0)
    return false;
  std::erase_if(fundIds, [this](int id) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    return !fund || !fund->IsFund_Currency();
  });
  if (fundIds.empty()) {
    progress.SetFraction(1.0);
    return false;
  }
  m_tableA.Clear();
  std::vector<int> days;
  // Every calendar day is requested, weekends included. With start after end the list stays empty,
  // and the income request below then returns false.
  for (int day = start; day <= end; day = MorLib::Date::CalculateDateOffsetDays(day, 1))
    days.push_back(day);
  Core::Table_Indicator income, yield;
  // The income request has to succeed for m_moneyColumnDates to match these days. The shapes are
  // compared because the loop below reads both tables at the same column and row.
  if (!GetMmfFundNvr(fundIds, days, &income) || !GetMmfFundAcuNvr(fundIds, days, &yield) ||
      income.GetRowCount() != yield.GetRowCount() || income.GetColCount() != yield.GetColCount()) {
    progress.SetFraction(1.0);
    return false;
  }

  for (const Core::tagDataType type : {Core::dtype_int4, Core::dtype_int4, Core::dtype_double, Core::dtype_double})
    m_tableA.AddParameterColumn(type, false);
  for (uint32_t j = 0; j < income.GetRowCount(); ++j)
    for (uint32_t k = 1; k <= days.size(); ++k) {
      // A NaN or an infinity from the service is no figure, as a negative yield is none.
      const double w = FigureOrNoValue(DoubleOf(income, k, j)), v = FigureOrNoValue(DoubleOf(yield, k, j));
      // A day is dropped only when neither figure is usable. Income 0.6 with yield -1 is kept and
      // the yield stored as no value; income -0.5 with yield 2.1 is kept with both numbers. For
      // days without data to be dropped here, the no-value marker has to compare below 0.
      if (w < 0 && v < 0)
        continue;
      const uint32_t row = m_tableA.GetRowCount();
      m_tableA.AddRow(1);
      m_tableA.SetCell(kIncomeFundCol, row, static_cast<int32_t>(IntOf(income, 0, j)));
      // The key is the 1-based column number, the same k + 1 under which AskMoneyFundTable stored
      // the date.
      m_tableA.SetCell(kIncomeDateCol, row, static_cast<int32_t>(m_moneyColumnDates[static_cast<int32_t>(k)]));
      m_tableA.SetCell(kIncomeCol, row, w);
      m_tableA.SetCell(kYieldCol, row, v < 0 ? Core::NOVALUE_DOUBLE : v);
    }
  AddFundColumns(result);
  progress.SetFraction(0.6);

  if (longListOnly == 0)
    FillMoneyFundTable(result, fundIds, valueSelection, dateTitles);
  progress.SetFraction(0.7);
  columnTitles.push_back(u"名称");
  columnTitles.push_back(u"代码");
  // With both figures each date covers two columns, so the pair of titles is repeated once per
  // date. dateTitles is filled by FillMoneyFundTable, so this has to come after it; for a long
  // list only, that call adds no dates.
  if (valueSelection == kBoth)
    for (size_t k = 0; k < dateTitles.size(); ++k) {
      columnTitles.push_back(u"万份单位收益");
      columnTitles.push_back(u"7日年化收益率%");
    }
  for (const char16_t* title : {u"成立日期", u"基金经理", u"基金公司", u"备注"})
    columnTitles.push_back(title);
  progress.SetFraction(1.0);
  return true;
}

// Turns m_tableA into one row per fund with the latest date leftmost. It needs the three fund
// columns already in result and an empty dateTitles, whose size decides how many value columns are
// added.
void VaZero::FillMoneyFundTable(Core::Table_Indicator& result, const std::vector<int>& funds, int valueSelection,
                                std::vector<CString>& dateTitles) {
  Core::MultiSortRule byFundAndDate;
  byFundAndDate.AddRule(kIncomeFundCol, true);
  byFundAndDate.AddRule(kIncomeDateCol, true);
  m_tableA.SortInMultiCol(byFundAndDate);
  m_tableA.Arrange();

  // Date index 1 is the latest date.
  std::vector<int> dates;
  // The dates are those that occur in the long list, not all days asked for, so a day without
  // figures for any fund gets no column.
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row)
    dates.push_back(IntOf(m_tableA, kIncomeDateCol, row));
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  for (const int date : dates)
    dateTitles.push_back(FormatString(u"%.4d-%.2d-%.2d", date / 10000, date / 100 % 100, date % 100));
  std::reverse(dateTitles.begin(), dateTitles.end());
  // Counts back from the end of the ascending dates: with 20240102, 20240103 and 20240104, the
  // last gives 1 and the first gives 3. This matches the reversed dateTitles.
  const auto indexOf = [&dates](int date) {
    return static_cast<uint32_t>(dates.end() - std::lower_bound(dates.begin(), dates.end(), date));
  };

  const bool both = valueSelection == kBoth;
  const uint32_t valueCols = static_cast<uint32_t>(dateTitles.size()) * (both ? 2 : 1);
  for (uint32_t k = 0; k < valueCols; ++k)
    result.AddCol(Core::dtype_double, false);
  const uint32_t setupCol = result.GetColCount();
  result.AddCol(Core::dtype_int4, false);
  for (int k = 0; k < 3; ++k)
    result.AddCol(Core::dtype_val_string, false);
  std::map<int, CString> companies;
  GetIndexDat(51, companies);

  const std::map<int, std::vector<MoneyDay>> days = DaysByFund(m_tableA);
  for (const int id : funds) {
    const auto found = days.find(id);
    // Funds without a single day in the long list get no row.
    if (found == days.end())
      continue;
    const uint32_t row = result.GetRowCount();
    result.AddRow(1);
    // A fund may lack days that other funds have, so its value cells start as no value and only
    // its own days are written over them.
    for (uint32_t col = 3; col < 3 + valueCols; ++col)
      result.SetCell(col, row, Core::NOVALUE_DOUBLE);
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (fund) {
      result.SetCell(1, row, fund->GetName());
      result.SetCell(2, row, fund->GetCode(false));
    }
    result.SetCell(0, row, static_cast<int32_t>(id));
    for (const MoneyDay& day : found->second) {
      const uint32_t k = indexOf(day.date);
      if (both) {
        // Date index 1 fills columns 3 and 4, index 2 fills columns 5 and 6. With a single figure,
        // index 1 is column 3 and index 2 is column 4.
        result.SetCell(2 * k + 1, row, day.income);
        result.SetCell(2 * k + 2, row, day.yield);
      } else {
        result.SetCell(k + 2, row, valueSelection == kIncome ? day.income : day.yield);
      }
    }
    const Data::FundNewInfo* info = fund ? fund->GetFundNewInfo() : nullptr;
    result.SetCell(setupCol, row, info ? info->establishDate : Core::NOVALUE_INT4);
    result.SetCell(setupCol + 1, row, info ? Data::FieldText(info->managers) : CString());
    // companies.end() stands for both an unknown fund and an unknown company, so one test below
    // covers the two cases.
    const auto company = fund ? companies.find(fund->GetInstitutionId()) : companies.end();
    result.SetCell(setupCol + 2, row, company != companies.end() ? company->second : CString());
    result.SetCell(setupCol + 3, row, CString());
  }
}

// Condenses the long list into one column, or a pair, per period. The three fund columns must
// already be in result, as the value columns are appended after whatever it has. With lastValue
// set, a period shows the figures of its last listed day; otherwise it shows the summed income,
// and its yield is no value.
bool VaZero::AddUpCalculator(Core::Table_Indicator& result, Core::Table_Indicator& longList, std::vector<int>& fundIds,
                             int start, int end, int valueSelection, int periodType, bool lastValue,
                             std::vector<CString>& periodTitles, std::vector<CString>&) {
  const std::map<int, std::vector<MoneyDay>> days = DaysByFund(longList);
  std::vector<const std::vector<MoneyDay>*> funds;
  std::vector<int> ids;
  // Rows follow the order of fundIds, and ids without rows in the long list are left out. funds
  // points into the days map and runs parallel to ids, so both have to be extended together.
  for (const int id : fundIds)
    if (const auto found = days.find(id); found != days.end()) {
      funds.push_back(&found->second);
      ids.push_back(id);
    }
  if (funds.empty())
    return false;

  const bool both = valueSelection == kBoth;
  const uint32_t perPeriod = both ? 2 : 1;
  // Per period with rows of any fund: its title and each fund's values.
  struct Group {
    int lastDate = 0;
    std::vector<std::pair<double, double>> values;  // per fund: first and second column
  };
  std::vector<Group> groups;
  for (const auto& [from, to] : PeriodsOf(start, end, periodType)) {
    Group group;
    bool any = false;
    for (const std::vector<MoneyDay>* list : funds) {
      // The half-open range from first to last holds the fund's days with from <= date <= to.
      const auto first = std::lower_bound(list->begin(), list->end(), from,
                                          [](const MoneyDay& day, int date) { return day.date < date; });
      const auto last = std::upper_bound(first, list->end(), to,
                                         [](int date, const MoneyDay& day) { return date < day.date; });
      std::pair<double, double> values = {Core::NOVALUE_DOUBLE, Core::NOVALUE_DOUBLE};
      if (first != last) {
        any = true;
        // The title date is the latest day with a row among all funds, not the calendar end of the
        // period. A year whose last row is 20231229 is titled 2023-12-29.
        group.lastDate = std::max(group.lastDate, (last - 1)->date);
        if (lastValue) {
          const MoneyDay& day = *(last - 1);
          values = {valueSelection == kYield ? day.yield : day.income, both ? day.yield : Core::NOVALUE_DOUBLE};
        } else if (valueSelection != kYield) {
          // Incomes are summed over the days that have one; yields are not summed.
          double sum = 0;
          bool counted = false;
          for (auto day = first; day != last; ++day)
            if (!Core::IsNoValue(day->income)) {
              sum += day->income;
              counted = true;
            }
          // A period whose days all lack an income stays no value instead of showing a sum of 0.
          values.first = counted ? sum : Core::NOVALUE_DOUBLE;
        }
      }
      group.values.push_back(values);
    }
    // A period in which no fund has a row gets neither a column nor a title. Within a kept period
    // every fund has an entry, so values[f] below always exists.
    if (any)
      groups.push_back(std::move(group));
  }

  const uint32_t firstCol = result.GetColCount();
  for (size_t k = 0; k < groups.size() * perPeriod; ++k)
    result.AddCol(Core::dtype_double, false);
  for (const Group& group : groups)
    periodTitles.push_back(
        FormatString(u"%d-%d-%d", group.lastDate / 10000, group.lastDate / 100 % 100, group.lastDate % 100));
  for (size_t f = 0; f < ids.size(); ++f) {
    const uint32_t row = result.GetRowCount();
    result.AddRow(1);
    result.SetCell(0, row, static_cast<int32_t>(ids[f]));
    if (Data::SecurityQuotation* fund = GetSecurityNow(ids[f])) {
      result.SetCell(1, row, fund->GetName());
      result.SetCell(2, row, fund->GetCode(false));
    }
    for (size_t g = 0; g < groups.size(); ++g) {
      const uint32_t col = firstCol + static_cast<uint32_t>(g) * perPeriod;
      result.SetCell(col, row, groups[g].values[f].first);
      if (both)
        result.SetCell(col + 1, row, groups[g].values[f].second);
    }
  }
  return true;
}

}  // namespace Qn::Business
