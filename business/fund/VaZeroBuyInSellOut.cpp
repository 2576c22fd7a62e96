// The stocks each fund bought and sold in its half-year and annual reports:
// per report its bought stocks in the order of its list, each with the
// amount sold of the same stock, then the stocks it only sold, in the order
// of their list, numbered on.
#include <map>
#include <set>
#include <tuple>

#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// The working layout's columns.
enum : uint32_t {
  // Each amount is followed by its percent column, so bought uses 12 and 13 and sold 14 and 15.
  // LoadStockTrades writes the percent at col + 1 and relies on this spacing.
  kSequenceCol = 6,
  kKeyCol = 7,
  kStockCol = 8,
  kFundCountCol = 11,
  kBoughtCol = 12,
  kSoldCol = 14,
  kNetCol = 16,
  // Must equal the number of entries in the types array of LoadStockTrades.
  kColumns = 17,
};

struct Trade {
  int32_t entity = 0, date = 0, position = 0, key = 0, stock = 0;
  double amount = 0;
};

// The trades of one list (entity, year, code, position; key, stock, amount)
// of the entities and dates, by report key and position.
std::map<int32_t, std::map<int32_t, Trade>> TradesByReport(Core::Table_Indicator& table,
                                                           const std::set<int32_t>& entities,
                                                           const std::set<int32_t>& dates) {
  // The inner map is ordered by position, so walking it gives back the order of the report's list
  // however the rows arrived.
  std::map<int32_t, std::map<int32_t, Trade>> reports;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    Trade trade;
    table.GetCell(0, row, trade.entity);
    table.GetCell(1, row, trade.date);
    // Compares against the date list, so the table's second column must already hold dates when
    // this runs.
    if (!entities.count(trade.entity) || !dates.count(trade.date))
      continue;
    table.GetCell(2, row, trade.position);
    table.GetCell(3, row, trade.key);
    table.GetCell(4, row, trade.stock);
    table.GetCell(5, row, trade.amount);
    // The first row of a position is kept; a later one with the same report key and position is
    // dropped.
    reports[trade.key].emplace(trade.position, trade);
  }
  return reports;
}

}  // namespace

// Net assets come from m_tableA as entity, date and value, so that table must be filled before the
// call. Returns false when no row results.
bool VaZero::LoadStockTrades(const std::vector<int32_t>& entityList, const std::vector<int>& dateList,
                             Core::Table_Indicator& result) {
  const std::vector<Core::tagDataType> parameters(4, Core::dtype_int4);
  Core::Table_Indicator bought, sold;
  if (!BindIndicators(bought, parameters, {30901334, 30901107, 30901108}))
    return false;
  m_pLogicalBusiness->GetData(bought, true, nullptr);
  if (bought.GetRowCount() == 0)
    return false;
  if (!BindIndicators(sold, parameters, {30901335, 30901110, 30901111}))
    return false;
  m_pLogicalBusiness->GetData(sold, true, nullptr);
  // Must come before TradesByReport, which compares the second column with the requested dates.
  ReportRowsToDates(bought);
  ReportRowsToDates(sold);
  const std::set<int32_t> entities(entityList.begin(), entityList.end());
  const std::set<int32_t> dates(dateList.begin(), dateList.end());
  const auto boughtByReport = TradesByReport(bought, entities, dates);
  // Not const, unlike the bought list: matched sales are erased from it, and looking up a report
  // without sales inserts an empty entry.
  auto soldByReport = TradesByReport(sold, entities, dates);

  std::map<std::pair<int32_t, int32_t>, double> netAssets;  // by entity and date
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    int32_t entity = 0, date = 0;
    double value = Core::NOVALUE_DOUBLE;
    m_tableA.GetCell(0, row, entity);
    m_tableA.GetCell(1, row, date);
    m_tableA.GetCell(2, row, value);
    // If an entity and date occur twice, the first value stays.
    netAssets.emplace(std::make_pair(entity, date), value);
  }

  result.Clear();
  const Core::tagDataType types[kColumns] = {
      Core::dtype_int4,   Core::dtype_val_string, Core::dtype_val_string, Core::dtype_int4, Core::dtype_int4,
      Core::dtype_double, Core::dtype_int4,       Core::dtype_int4,       Core::dtype_int4, Core::dtype_val_string,
      Core::dtype_val_string, Core::dtype_int4,   Core::dtype_double,     Core::dtype_double, Core::dtype_double,
      Core::dtype_double, Core::dtype_double};
  for (const Core::tagDataType type : types)
    result.AddCol(type, false);

  // One row of a report: bought (with the amount sold of the same stock, when
  // any) or only sold; a stock without a security keeps empty texts.
  const auto addRow = [&](const Trade& trade, int32_t sequence, const double* amountBought,
                          const double* amountSold) {
    const uint32_t row = result.GetRowCount();
    result.AddRow(1);
    result.SetCell(3, row, trade.entity);
    result.SetCell(4, row, trade.date);
    result.SetCell(kSequenceCol, row, sequence);
    result.SetCell(kKeyCol, row, trade.key);
    result.SetCell(kStockCol, row, trade.stock);
    result.SetCell(kFundCountCol, row, 1);
    // The lookup is used for its effect on m_pSecurity, which the next two lines read. Another
    // lookup placed in between would put the wrong code and name on the row.
    if (GetSecurityNow(trade.stock)) {
      result.SetCell(kStockCol + 1, row, m_pSecurity->GetCode(false));
      result.SetCell(kStockCol + 2, row, m_pSecurity->GetName());
    }
    const auto report = netAssets.find({trade.entity, trade.date});
    const bool hasReport = report != netAssets.end();
    // Without net assets for this entity and date, column 5 and both percent columns stay unset,
    // while the amounts are still written.
    if (hasReport)
      result.SetCell(5, row, report->second);
    double net = 0;
    // A null pointer marks a side that did not occur: its cells stay unset and it adds nothing to
    // the net. Bought 500 and sold 200 gives 300; only sold 200 gives -200.
    for (const auto& [amount, col, sign] : {std::tuple{amountBought, kBoughtCol, 1.0}, {amountSold, kSoldCol, -1.0}}) {
      if (!amount)
        continue;
      result.SetCell(col, row, *amount);
      if (hasReport)
        result.SetCell(col + 1, row, SharePercent(*amount, report->second));
      net += sign * *amount;
    }
    result.SetCell(kNetCol, row, net);
  };

  // The union of both key sets, so that a report with sales but no purchases is still listed.
  std::set<int32_t> keys;
  for (const auto& [key, trades] : boughtByReport)
    keys.insert(key);
  for (const auto& [key, trades] : soldByReport)
    keys.insert(key);
  for (const int32_t key : keys) {
    std::map<int32_t, Trade>& unmatched = soldByReport[key];
    int32_t sequence = 0;
    if (const auto found = boughtByReport.find(key); found != boughtByReport.end())
      for (const auto& [position, trade] : found->second) {
        // Sales are keyed by position, so the matching stock has to be searched for one by one.
        auto sale = unmatched.begin();
        while (sale != unmatched.end() && sale->second.stock != trade.stock)
          ++sale;
        if (sale == unmatched.end()) {
          addRow(trade, ++sequence, &trade.amount, nullptr);
        } else {
          addRow(trade, ++sequence, &trade.amount, &sale->second.amount);
          // Removing the match keeps it from being used twice, and leaves in unmatched just the
          // stocks that were only sold.
          unmatched.erase(sale);
        }
      }
    // Numbering continues: after three bought stocks the first one only sold gets 4.
    for (const auto& [position, trade] : unmatched)
      addRow(trade, ++sequence, nullptr, &trade.amount);
  }
  return result.GetRowCount() > 0;
}

// Describes the list in a HoldingListSpec and hands it to RunHoldingList. The column numbers set
// in the spec are those of the working layout; recompute sees them one higher, after the period
// text.
bool VaZero::StatBuyInSellOutStock(Core::Table_Indicator& result, std::vector<int> sample,
                                   std::vector<int> reportDates, int kind) {
  HoldingListSpec spec;
  spec.progressText = u"买入卖出统计...";
  spec.netAssetsIndicator = 30901091;
  spec.reportKeyed = false;
  spec.entities = EntityList::Ascending;
  spec.selection = HoldingSelection::EntitiesAndDates;
  spec.securityValue = 2;  // after the sequence and the key; its texts follow at 9 and 10
  spec.periods = PeriodNames::HalfYears;
  spec.rankCol = kSequenceCol;
  // Only the two amounts are summed. Percentages cannot be added across rows, so they and the net
  // amount are left to recompute.
  spec.doubleSums = {kBoughtCol, kSoldCol};
  spec.sortCol = kBoughtCol;
  spec.holderCount = true;
  spec.recompute = [](Core::Table& table, uint32_t row) {
    // After the period text: 6 net assets, 13 bought, 14 its percent, 15
    // sold, 16 its percent, 17 net amount bought.
    double assets = Core::NOVALUE_DOUBLE, amountBought = Core::NOVALUE_DOUBLE, amountSold = Core::NOVALUE_DOUBLE;
    table.GetCell(6, row, assets);
    table.GetCell(13, row, amountBought);
    table.GetCell(15, row, amountSold);
    // A negative amount counts as absent here, and its percent is then no value.
    table.SetCell(14, row, amountBought < 0 ? Core::NOVALUE_DOUBLE : SharePercent(amountBought, assets));
    table.SetCell(16, row, amountSold < 0 ? Core::NOVALUE_DOUBLE : SharePercent(amountSold, assets));
    double net = Core::NOVALUE_DOUBLE;
    // Needs net assets and at least one side; an absent side counts as 0. Sold 200 with nothing
    // bought gives -200.
    if (assets >= 0 && (amountBought >= 0 || amountSold >= 0))
      net = (amountBought >= 0 ? amountBought : 0.0) - (amountSold >= 0 ? amountSold : 0.0);
    table.SetCell(17, row, net);
  };
  // Listed from the highest down: taken out in this order, no removal shifts an index still to
  // come.
  spec.dropped = {9, 8, 4, 3};
  // Captures reportDates by reference, so the spec must not be used after this method returns.
  spec.loadRows = [this, &reportDates](Core::Table_Indicator& rows, const std::vector<int32_t>& entities) {
    return LoadStockTrades(entities, reportDates, rows);
  };
  return RunHoldingList(spec, result, sample, reportDates, kind);
}

}  // namespace Qn::Business
