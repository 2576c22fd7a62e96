// The stock and bond holdings lists: what each reads and how its summary
// rows recompute their ratios; the steps are VaZero::RunHoldingList's.
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"

namespace Qn::Business {

namespace {

constexpr int32_t kReportNetAssets = 30901140;

// A summary row of a bond list: percent of its net assets (column 6).
void RecomputeBondShare(Core::Table& table, uint32_t row, uint32_t valueCol) {
  // Both start as no value, so a cell that yields no number cannot bring an uninitialised one into
  // the ratio.
  double base = Core::NOVALUE_DOUBLE, value = Core::NOVALUE_DOUBLE;
  table.GetCell(6, row, base);
  table.GetCell(valueCol, row, value);
  // The share goes into the column right after its value: valueCol 12 fills 13, valueCol 13 fills
  // 14.
  table.SetCell(valueCol + 1, row, SharePercent(value, base));
}

// Fills in what the bond lists have in common and takes the text, entity list, selection and
// indicators as arguments. The column numbers fit five indicators; a list with another number of
// values has to override the sum, sort and recompute settings on the returned spec, as
// StatCurrencyFundHoldingBond does.
HoldingListSpec BondList(const char16_t* text, EntityList entities, HoldingSelection selection,
                         std::vector<int32_t> indicators) {
  HoldingListSpec spec;
  spec.progressText = text;
  spec.netAssetsIndicator = kReportNetAssets;
  spec.entities = entities;
  spec.selection = selection;
  spec.extraParameters = {Core::dtype_int4};
  spec.indicators = std::move(indicators);
  spec.keyValue = 0;
  spec.securityValue = 2;
  spec.emptyFails = false;
  spec.rankCol = 7;
  spec.doubleSums = {11};
  spec.sortCol = 11;
  // The numbers given to the recompute are positions in the table handed to it: it reads the value
  // at 12 and writes the share at 13, although the summed column is set as 11. The lambda captures
  // nothing, so it stays valid after this function returns.
  spec.recompute = [](Core::Table& table, uint32_t row) { RecomputeBondShare(table, row, 12); };
  // Listed from right to left: removed in this order, no column shifts one still to go; after 9 is
  // gone, 7, 4 and 3 are where they were.
  spec.dropped = {9, 7, 4, 3};
  return spec;
}

}  // namespace

bool VaZero::StatStockHoldingTopTen(Core::Table_Indicator& result, std::vector<int> sample,
                                    std::vector<int> reportDates, int kind) {
  HoldingListSpec spec;
  spec.progressText = u"重仓股统计...";
  spec.netAssetsIndicator = kReportNetAssets;
  spec.entities = EntityList::FirstSeen;
  spec.selection = HoldingSelection::KeyList;
  spec.extraParameters = {Core::dtype_byte};
  spec.indicators = {30901329, 30901310, 30901238, 30901239, 30901311, 30901240, 30901312};
  spec.keyValue = 0;
  spec.securityValue = 2;
  spec.fractionColumns = {13, 14};
  spec.order = HoldingOrder::FundThenRank;
  spec.rankCol = 7;
  spec.doubleSums = {11, 12};
  spec.sortCol = 11;
  // Captures this because RecomputeStockShares is a member; the spec is a local that is used up
  // within this call.
  spec.recompute = [this](Core::Table& table, uint32_t row) { RecomputeStockShares(table, row, 12, 14, 13, 15, 9); };
  spec.dropped = {9, 7, 4, 3};
  return RunHoldingList(spec, result, sample, reportDates, kind);
}

bool VaZero::StatStockHolding(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                              int kind) {
  HoldingListSpec spec;
  spec.progressText = u"持股明细统计...";
  spec.netAssetsIndicator = kReportNetAssets;
  // Without the report key the columns stand one place further left than in
  // StatStockHoldingTopTen: rank 6 instead of 7, sums 10 and 11 instead of 11 and 12, fractions 12
  // and 13 instead of 13 and 14, and the recompute's five columns likewise. They have to be
  // changed together.
  spec.reportKeyed = false;
  spec.entities = EntityList::Ascending;
  spec.selection = HoldingSelection::EntitiesAndDates;
  spec.extraParameters = {Core::dtype_byte, Core::dtype_int4};
  spec.indicators = {30901320, 30901128, 30901130, 30901129, 30901321, 30901322};
  spec.securityValue = 1;
  spec.fractionColumns = {12, 13};
  spec.order = HoldingOrder::EntityThenRank;
  spec.periods = PeriodNames::HalfYears;
  spec.rankCol = 6;
  spec.doubleSums = {10, 11};
  spec.sortCol = 10;
  spec.recompute = [this](Core::Table& table, uint32_t row) { RecomputeStockShares(table, row, 11, 13, 12, 14, 8); };
  spec.dropped = {8, 4, 3};
  return RunHoldingList(spec, result, sample, reportDates, kind);
}

bool VaZero::StatBondHoldingTopFive(Core::Table_Indicator& result, std::vector<int> sample,
                                    std::vector<int> reportDates, int kind) {
  return RunHoldingList(BondList(u"重仓持债统计...", EntityList::Repeated, HoldingSelection::KeyList,
                                 {30901352, 30901250, 30901247, 30901248, 30901249}),
                        result, sample, reportDates, kind);
}

bool VaZero::StatConvertibleBond(Core::Table_Indicator& result, std::vector<int> sample,
                                 std::vector<int> reportDates, int kind) {
  return RunHoldingList(BondList(u"处于转股期的可转债统计...", EntityList::Repeated, HoldingSelection::KeySet,
                                 {30901336, 30901254, 30901251, 30901252, 30901253}),
                        result, sample, reportDates, kind);
}

bool VaZero::StatCurrencyFundHoldingBond(Core::Table_Indicator& result, std::vector<int>& sample,
                                         std::vector<int>& reportDates, int kind) {
  // Has one indicator more than the other bond lists, 30901337 in fourth place, which is why the
  // column settings below replace those of BondList. They must be set after the call, since
  // BondList writes the same fields.
  HoldingListSpec spec = BondList(u"货币基金持有债券统计...", EntityList::MoneyMarketAscending,
                                  HoldingSelection::KeySet, {30901352, 30901250, 30901247, 30901337, 30901248, 30901249});
  spec.emptyFails = true;
  // The extra value makes two summed columns; the sort and the share move one to the right with
  // it, so the recompute reads 13 and writes 14.
  spec.doubleSums = {11, 12};
  spec.sortCol = 12;
  spec.recompute = [](Core::Table& table, uint32_t row) { RecomputeBondShare(table, row, 13); };
  return RunHoldingList(spec, result, sample, reportDates, kind);
}

}  // namespace Qn::Business
