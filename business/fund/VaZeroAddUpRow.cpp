// The group and total rows of the holding statistics. The value statistics
// sum their per-fund rows here; the holdings lists merge held securities in
// HoldingSummary.cpp.
#include <map>

#include "business/fund/HoldingSummary.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"

namespace Qn::Business {

namespace {

// Summary kinds act only when odd: 3 to 15 group rows, 17 totals, 19 to 31 both.
bool WantsGroups(int kind) { return kind % 2 == 1 && ((kind >= 3 && kind <= 15) || (kind >= 19 && kind <= 31)); }
// Kind 17 gives totals alone, because WantsGroups leaves it out of both its ranges; 19 gives both,
// and an even kind such as 18 gives neither.
bool WantsTotals(int kind) { return kind % 2 == 1 && kind >= 17 && kind <= 31; }

}  // namespace

// Tests one mask per grouping and keeps the order company, style, custodian, which AddUpRow
// follows when it appends rows. A kind with none of the masks yields an empty list.
GroupColumns GroupColumnsOf(int summaryKind, int companyCol, int styleCol, int custodianCol) {
  GroupColumns groups;
  if (summaryKind & kGroupByCompany) groups.push_back({companyCol, SummaryRowKind::Company});
  if (summaryKind & kGroupByStyle) groups.push_back({styleCol, SummaryRowKind::Style});
  if (summaryKind & kGroupByCustodian) groups.push_back({custodianCol, SummaryRowKind::Custodian});
  return groups;
}

// Collects every summed row in memory before appending any, so a summary row never enters another
// sum. It returns true on each path; the caller learns what was added from appended.
bool VaZero::AddUpRow(Core::Table& table, int summaryKind, GroupColumns groups, std::vector<int> intSums,
                      std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol,
                      SummaryRows& appended) {
  // Cleared before the early return, so a kind that asks for nothing does not leave entries of an
  // earlier call behind.
  appended.clear();
  const bool withGroups = WantsGroups(summaryKind);
  const bool withTotals = WantsTotals(summaryKind);
  if (!withGroups && !withTotals) return true;

  SumColumns sums(table, intSums, doubleSums);
  CellColumn<int32_t> dates(table, dateCol);
  const uint32_t rowCount = table.GetRowCount();
  const size_t width = sums.Width();
  // One summed row: its key column (-1 for a total), key, date and sums.
  struct Summed {
    SummaryRow kind;
    int32_t key;
    int32_t date;
    std::vector<double> values;
  };
  std::vector<Summed> rows;
  // Sums of the rows per (key, date); a key of a column out of range is 0.
  const auto sumBy = [&](const CellColumn<int32_t>* keys) {
    // Ordered maps make the group rows come out by ascending key.
    std::map<int32_t, std::map<int32_t, std::vector<double>>> byKey;
    for (uint32_t row = 0; row < rowCount; ++row) {
      // Without a key column all rows share key 0, and the totals read their sums back from there.
      auto& values = byKey[keys ? keys->Get(row, 0) : 0][dates.Get(row, 0)];
      // The first row of a key and date finds an empty vector and gets width zeros; later calls
      // change nothing. Add needs this storage in place, as it gets a bare pointer.
      values.resize(width);
      sums.Add(row, values.data());
    }
    return byKey;
  };
  if (withGroups)
    for (const GroupColumn& group : groups) {
      CellColumn<int32_t> keys(table, group.column);
      // Dates follow the order of reportDates, not of the table. A date without rows for this key
      // adds no row, and a date listed twice adds two.
      for (const auto& [key, byDate] : sumBy(&keys))
        for (const int date : reportDates)
          if (const auto found = byDate.find(date); found != byDate.end())
            rows.push_back({{group.kind, group.column}, key, date, found->second});
    }
  if (withTotals) {
    auto all = sumBy(nullptr);
    // With an empty table this creates an empty entry, so the loop below finds no date and no
    // total row is added.
    const auto& byDate = all[0];
    for (const int date : reportDates)
      if (const auto found = byDate.find(date); found != byDate.end())
        rows.push_back({{SummaryRowKind::Total, -1}, 0, date, found->second});
  }

  table.AddRow(uint32_t(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    // Summary rows start right after the data: with 10 data rows, i = 2 goes to row 12.
    const uint32_t row = rowCount + uint32_t(i);
    dates.Write(row, rows[i].date);
    // Total rows carry column -1 and must skip this write.
    if (rows[i].kind.column >= 0) CellColumn<int32_t>(table, rows[i].kind.column).Write(row, rows[i].key);
    sums.Write(row, rows[i].values.data(), true);
    // Keeps appended parallel to the new rows: entry i describes row rowCount + i.
    appended.push_back(rows[i].kind);
  }
  return true;
}

// On entry keyCol is the key column; when totals are wanted it returns the number of total rows
// instead, otherwise it is unchanged. A caller must not go on using it as a column index.
bool VaZero::AddUpRow(Core::Table& table, int summaryKind, GroupColumns groups, std::vector<int> intSums,
                      std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, int baseCol,
                      int memberCol, int& keyCol, int sortCol, int rankCol, bool holderCount, SummaryRows& appended) {
  appended.clear();
  // Taken before the group rows are appended, so the totals are given the count of data rows
  // alone.
  const uint32_t rowCount = table.GetRowCount();
  if (WantsGroups(summaryKind))
    AddUpRow3(table, groups, intSums, doubleSums, reportDates, dateCol, baseCol, memberCol, keyCol, sortCol,
              rankCol, holderCount, appended);
  if (!WantsTotals(summaryKind)) return true;
  const HoldingColumns columns{intSums, doubleSums, dateCol, keyCol, sortCol, rankCol, -1, -1, holderCount};
  keyCol = int(AppendHoldingTotals(table, rowCount, columns, reportDates));
  // From here keyCol is a row count: a value of 3 adds three Total entries behind the group
  // entries.
  appended.insert(appended.end(), size_t(keyCol), SummaryRow{SummaryRowKind::Total, -1});
  return true;
}

// Runs the same steps without base and member columns, and reuses keyCol for the row count in the
// same way.
bool VaZero::AddUpRow(Core::Table& table, int summaryKind, GroupColumns groups, std::vector<int> intSums,
                      std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, int& keyCol,
                      int sortCol, int rankCol, SummaryRows& appended) {
  appended.clear();
  const uint32_t rowCount = table.GetRowCount();
  if (WantsGroups(summaryKind))
    AddUpRow3(table, groups, intSums, doubleSums, reportDates, dateCol, keyCol, sortCol, rankCol, appended);
  if (!WantsTotals(summaryKind)) return true;
  // A broker has one text column, its name, after its key.
  HoldingColumns columns{intSums, doubleSums, dateCol, keyCol, sortCol, rankCol};
  columns.textColumns = 1;
  keyCol = int(AppendHoldingTotals(table, rowCount, columns, reportDates));
  appended.insert(appended.end(), size_t(keyCol), SummaryRow{SummaryRowKind::Total, -1});
  return true;
}

// Appends totals unconditionally: there is no summary kind to test and the groups argument is
// ignored. keyCol returns the number of total rows.
bool VaZero::AddUpRow2(Core::Table& table, GroupColumns, std::vector<int> intSums, std::vector<int> doubleSums,
                       std::vector<int> reportDates, int dateCol, int& keyCol, int sortCol, int rankCol,
                       bool holderCount) {
  const HoldingColumns columns{intSums, doubleSums, dateCol, keyCol, sortCol, rankCol, -1, -1, holderCount};
  keyCol = int(AppendHoldingTotals(table, table.GetRowCount(), columns, reportDates));
  return true;
}

// Does not clear appended, so the caller must. keyCol is passed by value here, which keeps the
// caller's column index intact for the totals step that follows.
bool VaZero::AddUpRow3(Core::Table& table, GroupColumns groups, std::vector<int> intSums,
                       std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, int baseCol,
                       int memberCol, int keyCol, int sortCol, int rankCol, bool holderCount,
                       SummaryRows& appended) {
  const HoldingColumns columns{intSums, doubleSums, dateCol, keyCol, sortCol, rankCol, baseCol, memberCol, holderCount};
  AppendHoldingGroups(table, table.GetRowCount(), columns, groups, reportDates, appended);
  return true;
}

bool VaZero::AddUpRow3(Core::Table& table, GroupColumns groups, std::vector<int> intSums,
                       std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, int keyCol,
                       int sortCol, int rankCol, SummaryRows& appended) {
  HoldingColumns columns{intSums, doubleSums, dateCol, keyCol, sortCol, rankCol};
  columns.textColumns = 1;
  // Set for the group rows only; the totals of the same table are built with this option at its
  // default.
  columns.keyOnGroupRows = false;
  AppendHoldingGroups(table, table.GetRowCount(), columns, groups, reportDates, appended);
  return true;
}

}  // namespace Qn::Business
