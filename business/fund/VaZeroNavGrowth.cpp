// The NAV growth pages: growth over the standard periods for any fund, and
// beside the latest NAVs of closed-end and of open-end funds.
#include <array>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "data/records/FundNav2DayRecords.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/CString.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_float;
using Core::dtype_int4;

// Builds three fund pages the same way: settle the reference date, define the columns, then append
// a row per accepted fund and fill it by fixed column number. Growth comes from the fund's growth
// record, while the closed-end and open-end pages also take NAVs from a two-day file and must
// choose which of its two days to show. Those two pages hand back a date as well, taken from the
// growth records when there are any.
constexpr size_t kGrowthPeriods = 9;

// These follow kFundRowColumns, so the date is column 3 and the growth values are columns 4 to 12.
// Their order must stay that of GrowthOf, since WriteGrowth fills them by position.
const PageColumn kAllFundsColumns[] = {
    {dtype_int4, u"日期", 2, Core::FORMAT_STYLE_DATE},
    {dtype_double, u"最近日净值增长率"},
    {dtype_double, u"最近一周净值增长率"},
    {dtype_double, u"最近一个月净值增长率"},
    {dtype_double, u"最近三个月净值增长率"},
    {dtype_double, u"最近六个月净值增长率"},
    {dtype_double, u"最近一年净值增长率"},
    {dtype_double, u"最近二年净值增长率"},
    {dtype_double, u"今年以来净值增长率"},
    {dtype_double, u"设立以来净值增长率"},
};

// Columns 3 and 4 of the closed-end and open-end pages, filled by WriteNavs; the float and double
// types match its parameters.
const PageColumn kNavColumns[] = {
    {dtype_float, u"单位净值", 4},
    {dtype_double, u"累计净值", 4},
};
// Takes column 5 on the open-end page and so moves the periods there to columns 6 to 13; on the
// closed-end page they are 5 to 12.
const PageColumn kLastDayColumn[] = {{dtype_double, u"最近一日"}};
// Week to since founding; the open-end page puts the last day before them.
const PageColumn kPeriodColumns[] = {
    {dtype_double, u"最近一周"},   {dtype_double, u"最近一个月"}, {dtype_double, u"最近三个月"},
    {dtype_double, u"最近六个月"}, {dtype_double, u"最近一年"},   {dtype_double, u"最近二年"},
    {dtype_double, u"今年以来"},   {dtype_double, u"设立以来"},
};

// The growth values of a record in record order, last day first.
std::array<double, kGrowthPeriods> GrowthOf(const Data::FundNavRaise& growth) {
  // The position in this array is the period number used by WriteGrowth: 0 is the last day, 1 the
  // last week, 8 since establishment. A reordering here would put values under the wrong titles.
  return {growth.lastDay,       growth.lastWeek,   growth.lastMonth,    growth.lastThreeMonths,
          growth.lastSixMonths, growth.lastYear,   growth.lastTwoYears, growth.yearToDate,
          growth.sinceEstablishment};
}

// Writes the growth values from period `first` on into the columns from
// `col` on; no value in each without a record.
void WriteGrowth(Core::Table& table, uint32_t row, uint32_t col, const Data::FundNavRaise* growth, size_t first) {
  // Period and column advance together. With first 1 and col 5, the last week goes to column 5 and
  // the value since establishment to column 12.
  for (size_t period = first; period < kGrowthPeriods; ++period, ++col)
    table.SetCell(col, row, growth ? GrowthOf(*growth)[period] : Core::NOVALUE_DOUBLE);
}

void WriteNavs(Core::Table& table, uint32_t row, float unit, double accumulated) {
  table.SetCell(3, row, unit);
  table.SetCell(4, row, accumulated);
}

void WriteNoNavs(Core::Table& table, uint32_t row) { WriteNavs(table, row, Core::NOVALUE_FLOAT, Core::NOVALUE_DOUBLE); }

}  // namespace

bool VaZero::GetFundNavRaise(std::vector<int>& funds, int date, Core::Table_Display& table, bool) {
  int reference = 0;
  if (!GetReferenceTradeDate(date, reference))
    return false;
  PageProgress progress(u"基金净值涨幅...", 15);
  DefineColumnGroups(table, {kFundRowColumns, kAllFundsColumns});
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund)
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    table.SetCell(3, row, static_cast<int32_t>(reference));
    WriteGrowth(table, row, 4, FundNavRaiseOf(id), 0);
  }
  progress.Finish();
  return true;
}

bool VaZero::GetCloseFundNavRaise(std::vector<int>& funds, Core::Table_Display& table, int& date, bool) {
  // The same variable is the requested date and the result, so the reference date replaces the
  // caller's date even when no fund is listed.
  if (!GetReferenceTradeDate(date, date))
    return false;
  PageProgress progress(u"基金净值增长率...", 15);
  DefineColumnGroups(table, {kFundRowColumns, kNavColumns, kPeriodColumns});
  FundPageFile<Data::FundNav2Day> file(FundPageFile<Data::FundNav2Day>::Reuse::Yes);
  const int32_t folder = ExFileIdOf(u"fund_nav_2days");
  const int32_t fileId = ExFileIdOf(u"fund_close_nav_2days");
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    // Checked before AppendFundRow, so a skipped fund leaves no blank row.
    if (!fund || !fund->IsFund_Close())
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    // A file that does not load leaves the fund without NAVs, as one missing from it.
    const Data::FundNav2Day* navs = file.Load(fileId, folder) ? file.Find(id) : nullptr;
    const Data::FundNavRaise* growth = FundNavRaiseOf(id);
    // NAVs appear only beside a growth record; a fund found in the file but without growth still
    // gets no-value NAVs.
    if (navs && growth) {
      // The file's last record tells for all funds which of the two days is later, and a tie goes
      // to the first. With 20240104 as first and 20240105 as second date, the second NAVs are
      // written.
      const Data::FundNav2DayDates days = Data::DatesOf(*file.Last());
      if (days.firstDate >= days.secondDate)
        WriteNavs(table, row, navs->firstNav, navs->firstAccumulatedNav);
      else
        WriteNavs(table, row, navs->secondNav, navs->secondAccumulatedNav);
    } else {
      WriteNoNavs(table, row);
    }
    // Each fund with growth overwrites the date, so the caller gets the one of the last such fund
    // in list order, or the reference date if there is none.
    if (growth)
      date = growth->navDate;
    // The closed-end page leaves out the last day.
    WriteGrowth(table, row, 5, growth, 1);
  }
  progress.Finish();
  return true;
}

bool VaZero::GetOpenFundNavRaise(std::vector<int>& funds, Core::Table_Display& table, int& date, bool) {
  // An empty list returns before the date is looked up, leaving both table and date as they were.
  if (funds.empty() || !GetReferenceTradeDate(date, date))
    return false;
  PageProgress progress(u"基金净值涨幅...", 15);
  DefineColumnGroups(table, {kFundRowColumns, kNavColumns, kLastDayColumn, kPeriodColumns});
  FundPageFile<Data::FundOpenNav2Day> file(FundPageFile<Data::FundOpenNav2Day>::Reuse::Yes);
  const int32_t folder = ExFileIdOf(u"fund_nav_2days");
  const int32_t fileId = ExFileIdOf(u"fund_open_nav_2days");
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund || !fund->IsFund_Open() || fund->IsFund_Currency())
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    const Data::FundOpenNav2Day* navs = file.Load(fileId, folder) ? file.Find(id) : nullptr;
    const Data::FundNavRaise* growth = FundNavRaiseOf(id);
    // Last is dereferenced only after a successful Load and Find; otherwise empty dates stand in,
    // and the navs tests below keep them from being used.
    const Data::FundNav2DayDates days = navs ? Data::DatesOf(*file.Last()) : Data::FundNav2DayDates{};
    // The NAV must be of the same day as the growth beside it. If the growth is dated 20240104 and
    // the file holds 20240105 and 20240104, the second NAVs are taken; if neither day matches, the
    // NAV cells get no value.
    if (navs && growth && growth->navDate == days.firstDate)
      WriteNavs(table, row, navs->firstNav, navs->firstAccumulatedNav);
    else if (navs && growth && growth->navDate == days.secondDate)
      WriteNavs(table, row, navs->secondNav, navs->secondAccumulatedNav);
    else
      WriteNoNavs(table, row);
    // Only a debug trace of funds lacking NAVs or growth; their rows stay on the page.
    if (!navs || !growth)
      OutputDebugString(FormatString(u"\r\n%s", fund->GetName()).GetString());
    if (growth)
      date = growth->navDate;
    WriteGrowth(table, row, 5, growth, 0);
  }
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
