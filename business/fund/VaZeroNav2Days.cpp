// The two-day NAV lists: closed-end, money-market, open-end and mixed funds.
#include <cmath>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "data/records/FundNav2DayRecords.h"
#include "data/securities/IndicatorCell.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_float;
using Core::dtype_int4;
using Core::dtype_val_string;
using Core::NOVALUE_DOUBLE;

constexpr int32_t kCloseDailyFileId = 30245;
constexpr int32_t kSellStatusFolder = 30007;
constexpr int32_t kSellStatusFileId = 30315;
// Percent changes beyond these are implausible and not shown.
constexpr double kClosePercentLimit = 100;
constexpr double kOpenPercentLimit = 10;
// Switches the percent check off, because WriteNavChange tests only limits above 0.
constexpr double kNoLimit = 0;
constexpr uint32_t kFirstNavCol = 3;

int32_t TwoDayFolder() { return ExFileIdOf(u"fund_nav_2days"); }

// The trailer's dates into the out-parameters.
template <class Record>
void ReportDates(FundPageFile<Record>& file, int& firstDate, int& secondDate) {
  // The file's last record carries the two dates instead of a fund. Without it the out-parameters
  // keep the caller's values.
  if (const Record* trailer = file.Last()) {
    const Data::FundNav2DayDates dates = Data::DatesOf(*trailer);
    firstDate = dates.firstDate;
    secondDate = dates.secondDate;
  }
}

// Columns first to end - 1 of a row without a record: each its type's no
// value, so that a missing figure never shows as 0.
void WriteNoValues(Core::Table& table, uint32_t row, uint32_t first, uint32_t end) {
  for (uint32_t col = first; col < end; ++col)
    table.SetCell(col, row, Data::EmptyIndicatorCell(table.GetColType(col)));
}

// Columns 3 to 8 from the fund's record: the two days' NAVs, then the change
// of the unit NAV and the change in percent, which need both NAVs above 0
// and, with a limit, a percent of at most the limit in absolute value.
template <class Record>
void WriteNavChange(Core::Table& table, uint32_t row, const Record& record, double limit) {
  // Fields of a packed record are copied out before they are passed on.
  const float a = record.firstNav, b = record.secondNav;
  const double accumulatedA = record.firstAccumulatedNav, accumulatedB = record.secondAccumulatedNav;
  uint32_t col = kFirstNavCol;
  table.SetCell(col++, row, a);
  table.SetCell(col++, row, accumulatedA);
  table.SetCell(col++, row, b);
  table.SetCell(col++, row, accumulatedB);
  double change = NOVALUE_DOUBLE, percent = NOVALUE_DOUBLE;
  // Both NAVs have to be above 0, which also keeps the division away from a zero divisor. A
  // missing NAV therefore leaves both change columns at no value.
  if (a > 0 && b > 0) {
    change = static_cast<double>(a) - b;
    percent = change / b * 100;
    // Only the percentage is hidden by the limit; the absolute change stays. With a limit of 10,
    // NAVs of 1.12 and 1.00 show a change of about 0.12 and no percentage.
    if (limit > 0 && std::fabs(percent) > limit)
      percent = NOVALUE_DOUBLE;
  }
  table.SetCell(col++, row, change);
  table.SetCell(col, row, percent);
}

// Appends a row for each listed fund the data layer knows that `wanted`
// takes, reports the file's dates with the first row, and hands the row and
// the fund's record (null without one) to `write`.
template <class Record, class Wanted, class Write>
void ListFunds(VaZero& page, std::vector<int>& ids, Core::Table& table, FundPageFile<Record>& file, int& firstDate,
               int& secondDate, Wanted wanted, Write write) {
  for (const int id : ids) {
    Data::SecurityQuotation* fund = page.GetSecurityNow(id);
    if (!fund || !wanted(*fund))
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    // Row 0 is the first row of a table that was empty, so the dates are read once and only when
    // at least one fund is taken. If no fund qualifies, firstDate and secondDate stay as they
    // were.
    if (row == 0)
      ReportDates(file, firstDate, secondDate);
    write(*fund, row, file.Find(id));
  }
}

// Columns 3 to 8 of the closed-end and open-end pages.
constexpr PageColumn kTwoDayNavColumns[] = {
    {dtype_float, u"单位净值", 4},  {dtype_double, u"累计净值", 4}, {dtype_float, u"单位净值", 4},
    {dtype_double, u"累计净值", 4}, {dtype_double, u"日涨跌值", 4}, {dtype_double, u"日涨跌幅%", 2},
};
// The mixed page's, with the settings of a new column.
constexpr PageColumn kPlainNavColumns[] = {
    {dtype_float, u"单位净值"},  {dtype_double, u"累计净值"}, {dtype_float, u"单位净值"},
    {dtype_double, u"累计净值"}, {dtype_double, u"日涨跌值"}, {dtype_double, u"日涨跌幅"},
};
// The two days' money-market figures.
constexpr PageColumn kIncomeColumns[] = {
    {dtype_float, u"万份单位收益", 5},
    {dtype_double, u"7日年化收益率%", 4},
    {dtype_float, u"万份单位收益", 5},
    {dtype_double, u"7日年化收益率%", 4},
};
// Together with the fund columns (0 to 2) and the NAV columns (3 to 8) these become columns 9 to
// 11. The writers use those numbers literally, so adding or moving a column in any group shifts
// the numbers in the callbacks.
constexpr PageColumn kCloseColumns[] = {
    {dtype_double, u"现价", 4},
    {dtype_double, u"日折溢价率%", 2},
    {dtype_int4, u"到期日", 2, Core::FORMAT_STYLE_DATE},
};
constexpr PageColumn kFoundingColumn[] = {{dtype_int4, u"成立日期", 2, Core::FORMAT_STYLE_DATE}};
constexpr PageColumn kStatusColumns[] = {
    {dtype_val_string, u"申购状态"}, {dtype_val_string, u"赎回状态"}, {dtype_val_string, u"申购赎回限制"}};
// The last columns of the closed-end, money-market and open-end pages.
constexpr PageColumn kFactColumns[] = {
    {dtype_val_string, u"基金经理"}, {dtype_val_string, u"基金公司"}, {dtype_val_string, u"备注"}};

}  // namespace

// Loads the weekly or the daily file and lists the closed-end funds still active, with price,
// premium and maturity beside the NAV change. An empty id list or a file that can't be loaded
// returns false before the table is touched.
bool VaZero::GetCloseFundNav2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display&,
                                  int& firstDate, int& secondDate, bool weekly) {
  if (ids.empty())
    return false;
  FundPageFile<Data::FundNav2Day> file;
  if (!file.Load(weekly ? ExFileIdOf(u"fund_close_nav_2days") : kCloseDailyFileId, TwoDayFolder()))
    return false;
  DefineColumnGroups(table, {kFundRowColumns, kTwoDayNavColumns, kCloseColumns, kFactColumns});
  // Both versions share one layout. The weekly one only renames the two change columns and the
  // premium column, which DefineColumnGroups has titled for daily data, so this has to follow it.
  if (weekly) {
    table.SetTitle(7, u"周涨跌值");
    table.SetTitle(8, u"周涨跌幅%");
    table.SetTitle(10, u"折溢价率%");
  }
  // Built once before the loop, so that all rows share the same company names.
  const FundCompanies companies;
  const auto closedEnd = [](Data::SecurityQuotation& fund) { return !fund.IsStop() && fund.IsFund_Close(); };
  ListFunds(*this, ids, table, file, firstDate, secondDate, closedEnd,
            [&](Data::SecurityQuotation& fund, uint32_t row, const Data::FundNav2Day* record) {
              if (!record) {
                // Without a NAV record the whole rest of the row is blanked, including price,
                // manager and company, which do not come from the file.
                WriteNoValues(table, row, kFirstNavCol, table.GetColCount());
                return;
              }
              WriteNavChange(table, row, *record, kClosePercentLimit);
              const float price = fund.GetClosePrice(false);
              const float nav = record->firstNav;
              table.SetCell(9, row, price < 0 ? NOVALUE_DOUBLE : static_cast<double>(price));
              // A premium over a NAV of 0 or less means nothing.
              const bool premium = price >= 1e-6f && nav > 0;
              table.SetCell(10, row, premium ? (static_cast<double>(price) - nav) / nav * 100 : NOVALUE_DOUBLE);
              const FundBasicFacts facts = FundBasicFacts::Of(fund);
              table.SetCell(11, row, facts.maturityDate);
              if (facts.known)
                table.SetCell(12, row, facts.manager);
              table.SetCell(13, row, companies.NameOf(fund));
              table.SetCell(14, row, CString(Core::EMPTY_TEXT));
            });
  return true;
}

// The NAV fields of these records hold money-market figures: the unit NAV field is the income and
// the accumulated NAV field the yield. They are shown as they are, without the change columns of
// the other pages.
bool VaZero::GetFundCurrency2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display&,
                                  int& firstDate, int& secondDate) {
  if (ids.empty())
    return false;
  FundPageFile<Data::FundNav2Day> file;
  if (!file.Load(ExFileIdOf(u"fund_currency_nav_2days"), TwoDayFolder()))
    return false;
  DefineColumnGroups(table, {kFundRowColumns, kIncomeColumns, kFoundingColumn, kFactColumns});
  const FundCompanies companies;
  // Yields of 100 % or more are taken for faults of the feed.
  const auto yield = [](double value) { return value > -100 && value < 100 ? value : NOVALUE_DOUBLE; };
  const auto moneyMarket = [](Data::SecurityQuotation& fund) { return !fund.IsStop() && fund.IsFund_Currency(); };
  ListFunds(*this, ids, table, file, firstDate, secondDate, moneyMarket,
            [&](Data::SecurityQuotation& fund, uint32_t row, const Data::FundNav2Day* record) {
              if (!record) {
                WriteNoValues(table, row, kFirstNavCol, table.GetColCount());
                return;
              }
              table.SetCell(3, row, static_cast<float>(record->firstNav));
              table.SetCell(4, row, yield(record->firstAccumulatedNav));
              table.SetCell(5, row, static_cast<float>(record->secondNav));
              table.SetCell(6, row, yield(record->secondAccumulatedNav));
              const FundBasicFacts facts = FundBasicFacts::Of(fund);
              // Column 7 is the single founding date column, and columns 8 to 10 are the shared
              // manager, company and remark columns.
              table.SetCell(7, row, facts.foundingDate);
              table.SetCell(8, row, facts.manager);
              table.SetCell(9, row, companies.NameOf(fund));
              table.SetCell(10, row, CString(Core::EMPTY_TEXT));
            });
  return true;
}

// Joins two files, the NAVs and the sales status, and both have to load. An empty id list clears
// the table here, while the closed-end and money-market pages leave it as it is.
bool VaZero::GetOpenFundNav2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display&,
                                 int& firstDate, int& secondDate) {
  if (ids.empty()) {
    table.Clear();
    return false;
  }
  FundPageFile<Data::FundOpenNav2Day> file;
  FundPageFile<Data::FundSellStatus> statuses;
  if (!file.Load(ExFileIdOf(u"fund_open_nav_2days"), TwoDayFolder()) ||
      !statuses.Load(kSellStatusFileId, kSellStatusFolder))
    return false;
  DefineColumnGroups(table, {kFundRowColumns, kTwoDayNavColumns, kStatusColumns, kFactColumns});
  const FundCompanies companies;
  // Money-market funds are shut out by name because they have a page of their own with other
  // columns.
  const auto openEnd = [](Data::SecurityQuotation& fund) {
    return !fund.IsStop() && fund.IsFund_Open() && !fund.IsFund_Currency();
  };
  ListFunds(*this, ids, table, file, firstDate, secondDate, openEnd,
            [&](Data::SecurityQuotation& fund, uint32_t row, const Data::FundOpenNav2Day* record) {
              // Only the six NAV columns depend on this record, so a fund without one still shows
              // its status, manager and company.
              if (record)
                WriteNavChange(table, row, *record, kOpenPercentLimit);
              else
                WriteNoValues(table, row, kFirstNavCol, kFirstNavCol + 6);
              // The status is looked up separately from the NAV record, so either may be missing
              // without the other. Without a status the three texts are written as empty.
              if (Data::FundSellStatus* status = statuses.Find(fund.GetId())) {
                table.SetCell(9, row, Data::StatusText(status->purchase));
                table.SetCell(10, row, Data::StatusText(status->redemption));
                table.SetCell(11, row, Data::StatusText(status->limits));
              } else {
                for (uint32_t col = 9; col <= 11; ++col)
                  table.SetCell(col, row, CString(Core::EMPTY_TEXT));
              }
              const FundBasicFacts facts = FundBasicFacts::Of(fund);
              if (facts.known)
                table.SetCell(12, row, facts.manager);
              table.SetCell(13, row, companies.NameOf(fund));
              table.SetCell(14, row, CString(Core::EMPTY_TEXT));
            });
  return true;
}

// Mixes the three kinds of funds in the order of ids, and unlike the single-kind pages also keeps
// stopped funds. A file that can't be loaded does not fail the page: its funds get rows of no
// values and the result is still true.
bool VaZero::GetFundNav2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display&) {
  if (ids.empty())
    return false;
  PageProgress progress(u"基金净值...", StatProgress::kDefaultPeriod);
  const int32_t folder = TwoDayFolder();
  // Each kind's file is loaded once, on its first fund; the open-end file has a layout of its own.
  struct Loaded {
    bool tried = false;
    bool usable = false;
  };
  FundPageFile<Data::FundNav2Day> closeFile, currencyFile;
  FundPageFile<Data::FundOpenNav2Day> openFile;
  Loaded closeLoad, currencyLoad, openLoad;
  const auto usable = [folder](auto& file, Loaded& load, const char16_t* key) {
    if (!load.tried) {
      load.tried = true;
      load.usable = file.Load(ExFileIdOf(key), folder);
    }
    return load.usable;
  };

  DefineColumnGroups(table, {kFundRowColumns, kPlainNavColumns});
  // While the funds are being listed the table has only the fund and NAV columns, so blanking up
  // to the column count covers columns 3 to 8. The money-market columns are added after the loop.
  const auto writeRow = [&table](uint32_t row, const auto* record) {
    if (record)
      WriteNavChange(table, row, *record, kNoLimit);
    else
      WriteNoValues(table, row, kFirstNavCol, table.GetColCount());
  };
  // Rows with their records, kept until all funds are listed, since only then is it known whether
  // the extra columns are needed. The records belong to currencyFile, which has to outlive this
  // list.
  std::vector<std::pair<uint32_t, const Data::FundNav2Day*>> currencyRows;
  for (const int id : ids) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund)
      continue;
    if (fund->IsFund_Close()) {
      const uint32_t row = AppendFundRow(table, *fund);
      writeRow(row, usable(closeFile, closeLoad, u"fund_close_nav_2days") ? closeFile.Find(id) : nullptr);
    } else if (fund->IsFund_Open()) {
      const uint32_t row = AppendFundRow(table, *fund);
      writeRow(row, usable(openFile, openLoad, u"fund_open_nav_2days") ? openFile.Find(id) : nullptr);
    } else if (fund->IsFund_Currency()) {
      const uint32_t row = AppendFundRow(table, *fund);
      const Data::FundNav2Day* record =
          usable(currencyFile, currencyLoad, u"fund_currency_nav_2days") ? currencyFile.Find(id) : nullptr;
      writeRow(row, record);
      currencyRows.emplace_back(row, record);
    }
  }
  if (!currencyRows.empty()) {
    const uint32_t first = table.GetColCount();
    // The money-market figures beside the mixed list; none in the other funds' rows.
    for (const PageColumn& column : kIncomeColumns)
      AddColumn(table, column);
    // The new columns are blanked in every row first and then overwritten for the money-market
    // rows that have a record, so closed-end and open-end rows show no value there. Blanking after
    // the overwrite would wipe the figures.
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
      WriteNoValues(table, row, first, table.GetColCount());
    for (const auto& [row, record] : currencyRows) {
      if (!record)
        continue;
      table.SetCell(first, row, static_cast<float>(record->firstNav));
      table.SetCell(first + 1, row, static_cast<double>(record->firstAccumulatedNav));
      table.SetCell(first + 2, row, static_cast<float>(record->secondNav));
      table.SetCell(first + 3, row, static_cast<double>(record->secondAccumulatedNav));
    }
  }
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
