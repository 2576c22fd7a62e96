// The money flow of a list of securities over a date range: inflow, outflow
// and net inflow from the money-flow files of the period's first and last
// trade day ("amount_flow_for_date"), today's live figures for today, and a
// total row.
#include <climits>
#include <memory>

#include "business/stat/FigureConstants.h"
#include "business/stat/MixTradeDay.h"
#include "business/stat/QnBusiness.h"
#include "business/stat/StatProgress.h"
#include "business/stat/StatRefusal.h"
#include "core/table/NoValue.h"
#include "data/datafile/DataFileNormal.h"
#include "driver/engine/FileHeads.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/records/MarketRecords.h"
#include "data/records/MarketRules.h"
#include "data/securities/SecurityQuotation.h"
#include "data/status/DataStatus.h"
#include "platform/mfc/AfxMessageBox.h"
#include "profile/SystemPath.h"

namespace Qn::Business {

namespace {

using FlowFile = DataFileNormal<blk_QnExFile_FileHead, Data::AmountFlowForDate>;

// These positions must match the order of the list in AddFlowColumns, where 0 to 2 are the id,
// name and code.
constexpr uint32_t kRatioCol = 3, kChangeCol = 4, kNetFlowCol = 5, kInCol = 6, kOutCol = 7;

void AddFlowColumns(Core::Table_Display& table) {
  const struct {
    const char16_t* title;
    Core::tagDataType type;
    bool money;
  } columns[] = {{u"交易实体id", Core::dtype_int4, false}, {u"名称", Core::dtype_val_string, false},
                 {u"代码", Core::dtype_val_string, false}, {u"流入/流出", Core::dtype_double, false},
                 {u"涨幅(%)", Core::dtype_double, false},  {u"净流入(万元)", Core::dtype_double, true},
                 {u"流入(万元)", Core::dtype_double, true}, {u"流出(万元)", Core::dtype_double, true}};
  for (const auto& column : columns) {
    // The count before AddCol is the index of the new column. The positions above hold only
    // because the caller clears the table first.
    const uint32_t col = table.GetColCount();
    table.AddCol(column.type, false);
    table.SetTitle(col, column.title);
    // The cells keep the unscaled amount; the ratio of 10,000 brings the output to the unit named
    // in the title.
    if (column.money) {
      table.SetFormatStyle(col, Core::FORMAT_STYLE_MONEY);
      table.SetOutputItemRatio(col, 10000.0);
    }
  }
}

// The flows of a row: ratio, net, inflow, outflow (no value where a figure is missing).
void WriteFlows(Core::Table_Display& table, uint32_t row, double in, double out) {
  // The ratio needs both sides above zero, which also rules out a division by zero, while the net
  // accepts zeros. Inflow 300 and outflow 200 give ratio 1.5 and net 100; inflow 300 and outflow 0
  // give no ratio and net 300. Missing figures are negative and fail these tests.
  table.SetCell(kRatioCol, row, in > 0 && out > 0 ? in / out : kNone);
  table.SetCell(kNetFlowCol, row, in >= 0 && out >= 0 ? in - out : kNone);
  table.SetCell(kInCol, row, in >= 0 ? in : kNone);
  table.SetCell(kOutCol, row, out >= 0 ? out : kNone);
}

// Loads the date's money-flow file; a message names the side that failed.
std::unique_ptr<FlowFile> LoadFlows(int32_t folder, int32_t date, bool startSide) {
  auto file = std::make_unique<FlowFile>();
  if (!file->Load(true, date, folder) || !file->loaded) {
    Refuse(startSide ? u"加载起始日期的数据失败!" : u"加载终止日期的数据失败!");
    return nullptr;
  }
  // A file that loads but holds no records is refused with its own message, so callers get either
  // a file with records or null.
  if (file->count == 0) {
    Refuse(startSide ? u"加载起始日期的数据失败[记录数为0]!" : u"加载终止日期的数据失败[记录数为0]!");
    return nullptr;
  }
  return file;
}

}  // namespace

// This overload leaves the table untouched and reports success.
bool QnBusiness::GetAmountFlow(int, int, Core::Table_Display&, bool, int) { return true; }

bool QnBusiness::GetAmountFlow(std::vector<int>& ids, int startDate, int endDate, Core::Table_Display& table,
                               bool withTotal, bool withChange, int bourseId) {
  // The columns are set up before the checks, so a refused call still leaves a table with its
  // headings and no rows.
  table.Clear();
  AddFlowColumns(table);
  if (endDate < startDate)
    return Refuse(u"起始日期应该小于等于终止日期!");
  const int bourse = bourseId < 1 ? m_pFunctionDataManager->GetBourseId_ShangHai() : bourseId;
  const int32_t today = m_pFunctionDataManager->GetServerCurDateTime(bourse).GetDate().GetInt();
  if (startDate < 1)
    startDate = today;
  if (endDate < 1)
    endDate = today;
  // A date below 1 was replaced by today above, so passing 0 for both dates ends up here as true.
  // This case needs no files and no calendar: the loop reads the live quote alone.
  const bool todayOnly = startDate == today && endDate == today;
  const bool liveDay = endDate == today && m_pFunctionDataManager->IsTodayTradeDate(bourse);

  Core::Table_Indicator changes;
  // The short form fills the percentage change into column 3. Its rows come in ascending id order
  // without the unknown ids, so they do not line up with this table's rows and are found by id
  // later.
  if (withChange && !todayOnly) {
    BlockCycleRateAdv(ids, startDate, endDate, true, 0, changes, 0, bourse, true);
    changes.MakeReference(0);
  }
  std::unique_ptr<FlowFile> first, last;
  if (!todayOnly) {
    if (!GetHuShenTradeDate())
      return false;
    const MixTradeDay& days = *m_pMixTradeDay;
    int to = days.SearchNearestIndex(endDate);
    // When today is a trade day this steps over its own entry, because the live figures are added
    // for it.
    if (endDate == today)
      --to;
    // For a single day both ends share one index, so only one file is loaded.
    const int from = startDate == endDate ? to : days.SearchNearestIndex(startDate);
    const int32_t folder = Data::DataStatus::GetExFileIdFromIni(
        Core::SystemPath::GetInstance()->GetSystemDataPath(), u"amount_flow_for_date");
    if (!(first = LoadFlows(folder, days.GetDateByIndex(from), true)))
      return false;
    if (from != to && !(last = LoadFlows(folder, days.GetDateByIndex(to), false)))
      return false;
  }
  // For a single day both ends read the first file. For today alone this is null, and the loop
  // does not touch it.
  FlowFile* lastFile = last ? last.get() : first.get();

  StatProgress progress(u"资金流向...", StatProgress::Cancel::None);
  size_t done = 0;
  for (const int id : ids) {
    progress.Step(done++, ids.size());
    Data::SecurityQuotation* security = GetSecurityNow(id);
    if (!security)
      continue;
    // Taken only after the null test, so an unknown id leaves no blank row.
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, static_cast<int32_t>(id));
    table.SetCell(1, row, security->GetName());
    table.SetCell(2, row, security->GetCode(false));
    double in = kNone, out = kNone, change = kNone;
    if (todayOnly) {
      in = security->GetBuyAmount();
      out = security->GetSaleAmount();
      change = security->GetRaise();
    } else {
      // A security without a record of a day counts as having no flow that day.
      const Data::AmountFlowForDate none{};
      const Data::AmountFlowForDate* a = Data::MoneyFlowOfSecurity(*first, id);
      const Data::AmountFlowForDate* b = Data::MoneyFlowOfSecurity(*lastFile, id);
      Data::AmountFlowForDate live{};
      if (liveDay) {
        live.buying = security->GetBuyAmount();
        live.selling = security->GetSaleAmount();
      }
      // Live figures go in only when the range ends on today and today is a trade day. A side
      // without a value becomes kNone, which WriteFlows shows as an empty cell.
      const Data::MoneyFlow flow = Data::MoneyFlowOfPeriod(a ? a : &none, b ? b : &none, liveDay ? &live : nullptr);
      in = flow.buying.value_or(kNone);
      out = flow.selling.value_or(kNone);
      if (withChange) {
        // Without a matching row the change stays kNone.
        const uint32_t found = changes.FindValueIndex(static_cast<uint32_t>(id));
        if (found != Core::Table_Indicator::NO_ENTRY)
          changes.GetCell(3, found, change);
      }
    }
    WriteFlows(table, row, in, out);
    table.SetCell(kChangeCol, row, change);
  }

  // Fixed before the total row is added: it limits the summing loop to the securities and is then
  // the index of the total row.
  const uint32_t rows = table.GetRowCount();
  if (withTotal && rows > 0) {
    // The net adds up the row nets, negative ones included, while inflow and outflow add positive
    // values only, which also drops kNone. Rows of 300 in and 200 out, then 50 in and no outflow,
    // total 350 in, 200 out and a net of 100, not 150.
    double net = 0, in = 0, out = 0;
    for (uint32_t row = 0; row < rows; ++row) {
      double value = kNone;
      table.GetCell(kNetFlowCol, row, value);
      if (!Core::IsNoValue(value))
        net += value;
      table.GetCell(kInCol, row, value);
      in += value > 0 ? value : 0;
      table.GetCell(kOutCol, row, value);
      out += value > 0 ? value : 0;
    }
    table.AddRow(1);
    table.SetCell(0, rows, Core::NOVALUE_INT4);
    table.SetCell(1, rows, CString(u"汇总"));
    table.SetCell(2, rows, CString());
    table.SetCell(kRatioCol, rows, in > 0 && out > 0 ? in / out : kNone);
    // Percentage changes of different securities do not add up, so the total row has none.
    table.SetCell(kChangeCol, rows, kNone);
    table.SetCell(kNetFlowCol, rows, net);
    table.SetCell(kInCol, rows, in);
    table.SetCell(kOutCol, rows, out);
  }
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
