// Period performance of a set of securities: the ready-made indicators of
// the data engine (BlockCycleRate) and the figures computed here from the
// day quote files of the period's first and last trade day
// (BlockCycleRateAdv).
#include <chrono>

#include "business/stat/DayQuoteFiles.h"
#include "business/stat/FigureConstants.h"
#include "business/stat/MixTradeDay.h"
#include "business/stat/PeriodFigures.h"
#include "business/stat/QnBusiness.h"
#include "business/stat/ReadyMadeIndicators.h"
#include "business/stat/StatProgress.h"
#include "business/stat/StatRefusal.h"
#include "core/table/NoValue.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::Business {

namespace {

// Columns of the period table whose volumes and amounts are shown in units of 10,000.
constexpr uint32_t kTenThousandColumns[] = {8, 9, 14, 15};

// Dates are integers in the form yyyymmdd, and going through sys_days respects month lengths and
// leap years: 20240228 to 20240301 is 2 days.
int DaysBetween(int32_t from, int32_t to) {
  using namespace std::chrono;
  const auto day = [](int32_t date) {
    return sys_days(year(date / 10000) / month(static_cast<unsigned>(date / 100 % 100)) /
                    static_cast<unsigned>(date % 100));
  };
  return static_cast<int>((day(to) - day(from)).count());
}

// Today's quote as a day record on top of the last file record: the day's
// values, the running ones carried on from the file.
DayQuoteFields LiveDayQuote(Data::SecurityQuotation& security, const DayQuoteFields& file,
                            const DayQuoteFields& start, int32_t listing, int32_t endDate, bool shortForm) {
  // Starting from a copy of the file record keeps the fields not set below, such as the share
  // counts in the short form.
  DayQuoteFields live = file;
  live.amount = security.GetAmount();
  live.close = security.GetClosePrice(true);
  live.high = security.GetHighPrice();
  live.low = security.GetLowPrice();
  live.open = security.GetOpenPrice();
  live.previousClose = security.GetPreClosePrice();
  live.adjustedClose = static_cast<float>(live.close * security.GetExdividendScale(listing, endDate, false));
  live.volume = security.GetVolume(false);
  if (!shortForm) {
    live.totalShares = security.GetTotalShare();
    live.tradableShares = security.GetTradableShare();
  }
  // The percentage of tradable shares traded today: 2,000,000 of 100,000,000 gives 2. The test
  // avoids a division by zero; in the short form the share count is the file's.
  live.turnover = live.tradableShares > 0 && live.volume > 0 ? live.volume / live.tradableShares * 100 : 0;
  const auto positive = [](double value) { return value > 0 ? value : 0.0; };
  // The running fields accumulate over the days, so a value that is missing or negative must add 0
  // rather than pull the total down.
  live.runningVolume = file.runningVolume + positive(live.volume);
  live.runningAmount = file.runningAmount + positive(live.amount);
  live.runningTurnover = file.runningTurnover + positive(live.turnover);
  // Today is not added to the count here; the caller decides that separately through addToday.
  live.tradeDays = std::max(file.tradeDays, start.tradeDays);
  return live;
}

}  // namespace

bool QnBusiness::BlockCycleRate(std::set<int>& securities, int, Core::Table_Indicator& table, bool withPrice) {
  StatProgress progress(u"阶段表现...", StatProgress::Cancel::None);
  progress.SetFraction(0.1);
  const IndicatorsAdded added = PrepareReadyMadeTable(
      *m_pLogicalBusiness, securities, table,
      {30300195, 30300042, 30300043, 30300044, 30300045, 30300046, 30300047, 30300048, 30300049, 30300050, 30300051,
       30300052, 30300053, 30300054, 30300055},
      progress);
  // Ends before any data is requested; the progress is brought to its full value first.
  if (added == IndicatorsAdded::kMissing) {
    progress.SetFraction(1.0);
    return false;
  }
  progress.SetFraction(0.5);
  // An empty set stops here, before the data engine is asked. Labels are written only after
  // GetData has succeeded.
  if (securities.empty() || !m_pLogicalBusiness->GetData(table, false, nullptr))
    return false;
  LabelReadyMadeRows(*this, securities, table, withPrice);
  progress.Finish();
  return true;
}

bool QnBusiness::BlockCycleRateAdv(std::vector<int>& securities, int startDate, int endDate, bool firstDay,
                                   int adjustment, Core::Table_Indicator& table, int bondInterest, int bourseId,
                                   bool shortForm) {
  // The set drops duplicates and sorts, so the rows come out in ascending id order rather than the
  // caller's.
  std::set<int> ids(securities.begin(), securities.end());
  return BlockCycleRateAdv(ids, startDate, endDate, firstDay, adjustment, table, bondInterest, bourseId, shortForm);
}

bool QnBusiness::BlockCycleRateAdv(std::set<int>& securities, int startDate, int endDate, bool firstDay,
                                   int adjustment, Core::Table_Indicator& table, int bondInterest, int bourseId,
                                   bool shortForm) {
  table.Clear();
  // The order fixes the column numbers written below, 0 to 15, and each type must suit its figure.
  // The columns exist even when the call is refused later. The short form fills only 0 to 4.
  for (const Core::tagDataType type :
       {Core::dtype_int4, Core::dtype_val_string, Core::dtype_val_string, Core::dtype_double, Core::dtype_double,
        Core::dtype_float, Core::dtype_float, Core::dtype_float, Core::dtype_double, Core::dtype_double,
        Core::dtype_double, Core::dtype_int4, Core::dtype_double, Core::dtype_double, Core::dtype_double,
        Core::dtype_double})
    table.AddParameterColumn(type, false);
  if (securities.empty())
    return Refuse(u"样本不能为空！");
  if (endDate < startDate)
    return Refuse(u"终止日期应该大于等于起始日期！");
  if (!GetHuShenTradeDate())
    return Refuse(u"大盘交易日序列数据错误！");

  const int bourse = bourseId == 0 ? m_pFunctionDataManager->GetBourseId_ShangHai() : bourseId;
  const int32_t today = m_pFunctionDataManager->GetServerCurDateTime(bourse).GetDate().GetInt();
  const bool liveDay = m_pFunctionDataManager->IsTodayTradeDate(bourse) && endDate == today;
  const MixTradeDay& days = *m_pMixTradeDay;
  // An exact trade day is preferred; otherwise the nearest entry is taken, and only a negative
  // index after both searches is refused.
  int first = days.GetIndexByDate(startDate);
  if (first < 0)
    first = days.SearchNearestIndex(startDate);
  if (first < 0)
    return Refuse(u"起始日期不在大盘交易日序列中！");
  int last = days.GetIndexByDate(endDate);
  if (last < 0)
    last = days.SearchNearestIndex(endDate);
  if (last >= 0 && days.GetDateByIndex(last) == today)
    --last;  // today's file does not exist yet
  if (last < 0)
    return Refuse(u"终止日期不在大盘交易日序列中！");
  // The nearest entry may lie before the requested start, and then the period begins one trade day
  // later: a Saturday start resolved to Friday moves to Monday. The limit by last keeps a range
  // without a trade day in order: if both ends of a weekend resolve to Friday, first stays on
  // Friday.
  if (days.GetDateByIndex(first) < startDate)
    first = std::min({first + 1, days.GetTradeDayCount() - 1, last});
  const int32_t firstDate = days.GetDateByIndex(first), lastDate = days.GetDateByIndex(last);

  // Only the two boundary days are required here. Later searches in the files for a listing day or
  // a next trade day may find nothing, and the code below allows for that.
  DayQuoteFiles files;
  if (!files.Load(firstDate))
    return Refuse(u"加载起始日期的数据失败[文件不存在或者数据格式错误]！");
  if (!files.Load(lastDate))
    return Refuse(u"加载终止日期的数据失败[文件不存在或者数据格式错误]！");
  // Both ends count, and the requested dates are used rather than the trade days: 20240101 to
  // 20240131 is 31, a single day is 1.
  const int calendarDays = DaysBetween(startDate, endDate) + 1;

  StatProgress progress(u"阶段行情统计", StatProgress::Cancel::None, !shortForm);
  size_t done = 0;
  for (const int id : securities) {
    progress.Step(done++, securities.size());
    Data::SecurityQuotation* security = GetSecurityNow(id);
    if (!security)
      continue;
    const int32_t listing = security->GetIPOListedDate();
    PeriodInputs in;
    in.adjustment = adjustment;
    in.calendarDays = calendarDays;
    // Listed after the whole period. With a start of 20240101 and a last trade day of 20240131, a
    // listing on 20240115 is not excluded.
    const bool unlisted = listing > startDate && listing > lastDate;
    const int32_t latest = security->GetTradeDateLatest();
    // Securities listed after the period, or whose latest trade date lies before it, skip the
    // files. Their inputs keep the defaults for start and end, but they still get a row.
    if (!unlisted && !(latest < startDate && latest < lastDate)) {
      const Data::DAY_HQ_ITEM* start = files.Find(firstDate, id);
      bool fromListing = false;
      if (!start && security->HaveDetailData() && listing >= 1) {
        start = files.Find(listing, id);  // listed within the period
        fromListing = start != nullptr;
      }
      if (start) {
        in.start = DayQuoteFields::From(*start);
        // Written as a negated comparison so that a NaN volume also counts as no trade.
        if (security->HaveVolume() && !(in.start.volume > 0)) {
          // No trade on the first day: from the security's next own trade day.
          const int next = security->GetTradeDateByIndex(security->GetTradeDateIndex(firstDate, 0, 0, true) + 1, 0,
                                                         true);
          const Data::DAY_HQ_ITEM* nextRecord = next > 0 ? files.Find(next, id) : nullptr;
          // Without a record for the next day the start is emptied, so the untraded first-day
          // record is not used as the base.
          in.start = nextRecord ? DayQuoteFields::From(*nextRecord) : DayQuoteFields::Empty();
          in.startFromNextDay = true;
        }
      }
      // Needs both the caller's wish to include the first day and a start record that came from
      // the listing day.
      in.baseFromListingClose = firstDay && fromListing;
      const Data::DAY_HQ_ITEM* end = files.Find(lastDate, id);
      if (end)
        in.end = DayQuoteFields::From(*end);
      // The live quote continues the running totals of the file's last record, so it needs that
      // record and a last file day before today.
      if (liveDay && lastDate < today && security->HaveDetailData() && end) {
        const DayQuoteFields live = LiveDayQuote(*security, in.end, in.start, listing, endDate, shortForm);
        // Without a price today the file record remains the end of the period.
        if (live.close > 0)
          in.end = live;
      }
    }
    // Mode 1 scales between the two trade days, mode 2 from the requested start date; other values
    // leave both scales at their defaults.
    if (adjustment == 1)
      in.aheadScale = security->GetExdividendScale(firstDate, lastDate, true);
    else if (adjustment == 2)
      in.behindScale = security->GetExdividendScale(startDate, lastDate, false);
    if (bondInterest == 1) {
      const bool companyBond = security->IsBond_Company();
      // Gives 1 when the first day is included and the bond is not a company bond, -1 when the
      // first day is excluded and it is one, and 0 otherwise. GetBondInterest is called only for a
      // nonzero sign.
      in.interestSign = firstDay && !companyBond ? 1 : !firstDay && companyBond ? -1 : 0;
      if (in.interestSign != 0) {
        in.firstInterest = GetBondInterest(security, firstDate);
        in.lastInterest = GetBondInterest(security, lastDate);
      }
    }
    // True only if the period spans at least two file days and ends on a live day after the last
    // of them.
    in.addToday = liveDay && security->AllowTradeToday() && firstDate < lastDate && lastDate < endDate;
    const PeriodFigures figures = ComputePeriodFigures(in);

    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, static_cast<int32_t>(id));
    table.SetCell(1, row, security->GetName());
    table.SetCell(2, row, security->GetCode(false));
    table.SetCell(3, row, figures.changePercent);
    table.SetCell(4, row, figures.change);
    // The first five columns are complete at this point; GetAmountFlow takes its change from
    // column 3 of this form.
    if (shortForm)
      continue;
    table.SetCell(5, row, figures.previousClose);
    table.SetCell(6, row, figures.open);
    table.SetCell(7, row, figures.endPrice);
    table.SetCell(8, row, figures.volume);
    table.SetCell(9, row, figures.amount);
    table.SetCell(10, row, figures.turnover);
    table.SetCell(11, row, figures.tradeDays);
    table.SetCell(12, row, figures.averageTurnover);
    table.SetCell(13, row, figures.averagePrice);
    table.SetCell(14, row, figures.averageVolume);
    table.SetCell(15, row, figures.averageAmount);
  }
  if (!shortForm) {
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
      for (const uint32_t col : kTenThousandColumns) {
        double value = 0;
        table.GetCell(col, row, value);
        // A missing value is a huge negative number and must stay exactly as it is to be
        // recognised, so it is not divided. An ordinary 2,500,000 becomes 250.
        if (value > -1e7)
          table.SetCell(col, row, value / kTenThousand);
      }
  }
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
