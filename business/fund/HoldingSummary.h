#pragma once
// The summing behind the holdings-list forms of VaZero::AddUpRow: rows that
// share a held security (or broker) within a report date, and within a group
// key for group rows, merge into one row with summed columns, ranked by the
// sort column descending. Only the rows present when a pass starts are read;
// appended rows are written after every existing row.
#include <cstdint>
#include <vector>

#include "business/fund/SummaryRows.h"
#include "core/table/Table.h"

namespace Qn::Business {

// The columns of a holdings list the summing reads and writes. The key
// column is followed by `textColumns` text columns (name and code) and, for
// the holder count, an int column at key + 3.
struct HoldingColumns {
  std::vector<int> intSums;
  std::vector<int> doubleSums;
  int dateCol = -1;
  int keyCol = -1;
  int sortCol = -1;
  int rankCol = -1;
  int baseCol = -1;    // -1: no base (broker commissions)
  int memberCol = -1;  // the fund id the base belongs to
  bool holderCount = false;
  int textColumns = 2;
  bool keyOnGroupRows = true;  // broker group rows carry the name alone
};

// Sample totals: one row per listed date and key, the rows of each date
// ranked from 1, in date order. Returns the number of rows appended.
uint32_t AppendHoldingTotals(Core::Table& table, uint32_t rowCount, const HoldingColumns& columns,
                             const std::vector<int>& reportDates);

// Group rows: for each group column in list order, one row per group key,
// listed date and key (with one listed date or none: key ascending over all
// rows; with more: date by date). The base column of each row holds the base
// total of the group's distinct funds of that date. Reports each row.
void AppendHoldingGroups(Core::Table& table, uint32_t rowCount, const HoldingColumns& columns,
                         const GroupColumns& groups, const std::vector<int>& reportDates, SummaryRows& appended);

}  // namespace Qn::Business
