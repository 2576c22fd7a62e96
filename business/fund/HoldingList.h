#pragma once
// What one fund holdings list (top ten stocks, full portfolio, stocks bought
// and sold, bonds, convertibles, money-market bonds) gives the steps they
// share (VaZero::RunHoldingList): which reports and rows it reads, how its
// rows are keyed and ordered, and what its summary rows recompute.
//
// Every list works in one layout: 0 fund id, 1 fund name, 2 fund code, 3
// fund entity, 4 report date, 5 the fund's net assets, then the holdings
// values in indicator order with the held security's code and name inserted
// after its id. Summary rows add three classification ids at the end; a
// report-period text is inserted at 5 before the rows are finished, which
// moves every later column up by one.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/table/DataType.h"
#include "core/table/Table.h"
#include "driver/tables/Table_Indicator.h"
#include "platform/base/CString.h"

namespace Qn::Business {

// How the sample becomes the fund entities whose reports are read.
enum class EntityList {
  FirstSeen,         // in sample order, each entity once
  Ascending,         // each entity once, ascending
  Repeated,          // in sample order, an entity as often as it is named; institutions pass as they are
  MoneyMarketAscending,  // as Ascending, money-market funds only
};

// How holdings rows are picked: by the report keys of the sample's reports
// (in the reports' order, each key as often as a report names it, or
// ascending), or by entity and then report date.
enum class HoldingSelection { KeyList, KeySet, EntitiesAndDates };

// The order of the rows before their summary: as selected, by fund id and
// rank, or by entity and rank.
enum class HoldingOrder { AsSelected, FundThenRank, EntityThenRank };

// The period names of the report-period texts.
enum class PeriodNames { Quarters, HalfYears };

struct HoldingListSpec {
  CString progressText;
  int32_t netAssetsIndicator = 0;
  bool reportKeyed = true;  // the report table also gives the report key (30901332)
  EntityList entities = EntityList::FirstSeen;
  HoldingSelection selection = HoldingSelection::KeyList;
  // The holdings table: parameters after (entity, year, code), dropped after
  // the fill; its values; which value is the report key (-1: none) and which
  // the held security.
  std::vector<Core::tagDataType> extraParameters;
  std::vector<int32_t> indicators;
  int keyValue = -1;
  int securityValue = 0;
  // Exits: with `emptyFails` a list without rows answers false; else true
  // with the columns laid out.
  bool emptyFails = true;
  // Per-fund fractions the list shows in percent (working layout).
  std::vector<int> fractionColumns;
  HoldingOrder order = HoldingOrder::AsSelected;
  PeriodNames periods = PeriodNames::Quarters;
  // Summing of the summary rows (working layout): see VaZero::AddUpRow.
  std::vector<int> doubleSums;
  int rankCol = 0;
  int sortCol = 0;
  bool holderCount = false;
  // Recomputes one summary row's ratios after the period text was inserted;
  // its net assets (column 6) are in place.
  std::function<void(Core::Table&, uint32_t)> recompute;
  // Columns deleted at the end, in this order, after the period text was inserted.
  std::vector<int> dropped;
  // Replaces the generic selection: builds the working layout into the
  // result from table A (entity, date, [key,] net assets) and the sample's
  // entities. False ends the list.
  std::function<bool(Core::Table_Indicator&, const std::vector<int32_t>&)> loadRows;
};

// The name of a report period by its month-day, empty for others:
// "一季报" to "四季报", or "中报" and "年报".
CString HoldingPeriodName(int monthDay, PeriodNames names);

// The working column of a holdings value.
inline int HoldingValueColumn(const HoldingListSpec& spec, int value) {
  return 6 + value + (value > spec.securityValue ? 2 : 0);
}

}  // namespace Qn::Business
