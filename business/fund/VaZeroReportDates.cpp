// The fund report-period codes and the helpers that turn (year, code) pairs
// and plain dates into report dates and titles.
#include "business/fund/VaZero.h"
#include "business/stat/ReportDate.h"
#include "data/dictionary/FunctionDataManager.h"

namespace Qn::Business {

namespace {

struct ReportPeriod {
  int code;
  int monthDay;
  const char16_t* title;
};

constexpr ReportPeriod kFundReportPeriods[] = {
    {40040001, 331, u"一季报"}, {40040002, 630, u"二季报"}, {40040003, 630, u"中报"},
    {40040004, 930, u"三季报"}, {40040006, 1231, u"四季报"}, {40040009, 1231, u"年报"},
};

const ReportPeriod* FindReportPeriod(int code) {
  for (const ReportPeriod& period : kFundReportPeriods)
    if (period.code == code)
      return &period;
  return nullptr;
}

// Calls `visit`(row, year, code) for the (year, code) pair in col and col + 1
// of every row; false, visiting nothing, for col outside the table.
template <class Visit>
bool ForEachReportPair(const Core::Table_Indicator& table, int col, Visit visit) {
  if (col < 0 || static_cast<uint32_t>(col) >= table.GetColCount())
    return false;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int year = 0;
    int code = 0;
    table.GetCell(col, row, year);
    table.GetCell(col + 1, row, code);
    visit(row, year, code);
  }
  return true;
}

// The month-day ranges of GetFundReportDateMD: from `first` on, `monthDay`.
struct MonthDayRange {
  int first;
  int monthDay;
};

// Looks md up in ranges that ascend from the first entry; below the first
// range or from `end` on, 0.
template <size_t N>
int MonthDayIn(const MonthDayRange (&ranges)[N], int end, int md) {
  if (md < ranges[0].first || md >= end)
    return 0;
  int result = 0;
  for (const MonthDayRange& range : ranges)
    if (md >= range.first)
      result = range.monthDay;
  return result;
}

}  // namespace

int VaZero::GetFundReportDateMD(int date, bool pastYear, bool quarterly) {
  static constexpr MonthDayRange kPastQuarterly[] = {{101, 1231}, {331, 331}, {630, 630}, {930, 930}};
  static constexpr MonthDayRange kPastHalfYearly[] = {{101, 1231}, {630, 630}};
  static constexpr MonthDayRange kQuarterly[] = {{101, 930}, {120, 1231}, {420, 331}, {720, 630}, {1020, 930}};
  static constexpr MonthDayRange kHalfYearly[] = {{101, 630}, {320, 1231}, {820, 630}};
  const int md = date % 10000;
  if (pastYear)
    return quarterly ? MonthDayIn(kPastQuarterly, 1231, md) : MonthDayIn(kPastHalfYearly, 1232, md);
  return quarterly ? MonthDayIn(kQuarterly, 1232, md) : MonthDayIn(kHalfYearly, 1232, md);
}

int VaZero::GetFundReportDate(int date, bool quarterly, int bourseId) {
  if (bourseId <= 0)
    bourseId = m_pFunctionDataManager->GetBourseId_ShangHai();
  const int year = date / 10000;
  const bool pastYear = year < m_pFunctionDataManager->GetServerCurDateTime(bourseId).GetYear();
  const int monthDay = GetFundReportDateMD(date, pastYear, quarterly);
  // A month-day after the date's own names the period of the year before,
  // which keeps the report date before the date.
  return (monthDay > date % 10000 ? year - 1 : year) * 10000 + monthDay;
}

int VaZero::ReportPeriodMonthDay(int code) {
  const ReportPeriod* period = FindReportPeriod(code);
  return period ? period->monthDay : 0;
}

CString VaZero::ReportPeriodTitle(int code) {
  const ReportPeriod* period = FindReportPeriod(code);
  return period ? CString(period->title) : CString();
}

bool VaZero::TransReportDateToNormal(Core::Table_Indicator& table, int col) {
  const bool done = ForEachReportPair(table, col, [&table, col](uint32_t row, int year, int code) {
    // A code without a period end keeps what the plain formula gives.
    const ReportPeriod* period = FindReportPeriod(code);
    table.SetCell(col, row, year * 10000 + (period ? period->monthDay : code));
  });
  if (done)
    table.DeleteCol(col + 1, 1);
  return done;
}

bool VaZero::TransReportDateToNormal3(Core::Table_Indicator& table, int col) {
  const bool done = ForEachReportPair(table, col, [&table, col](uint32_t row, int year, int code) {
    table.SetCell(col + 2, row, FormatString(u"%d年", year) + ReportPeriodTitle(code));
  });
  if (done)
    table.DeleteCol(col, 2);
  return done;
}

bool VaZero::ChangeDateColToReportCol(Core::Table_Indicator& table, int col) {
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int date = 0;
    table.GetCell(col, row, date);
    table.SetCell(col, row, ReportDateOf(date));
  }
  return true;
}

}  // namespace Qn::Business
