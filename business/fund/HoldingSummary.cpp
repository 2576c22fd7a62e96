#include "business/fund/HoldingSummary.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "business/fund/SummaryColumns.h"
#include "core/base/HugePageAllocator.h"

namespace Qn::Business {

namespace {

// One output row: the first of the rows it merges stands for the others.
struct Merged {
  uint32_t row;            // layout position of its first row
  int32_t date = 0;
  int32_t key = 0;
  int32_t group = 0;
  int32_t holders = 1;
  bool listed = false;     // its date is a listed report date
  uint32_t baseTotal = 0;  // index of its group and date's base total
  int32_t rank = 0;
  bool ranked = false;
};

uint64_t Pair(int32_t a, int32_t b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

// The merged row of each (group, date, key): open addressing over slots
// that hold the triple itself, so a lookup touches one cache line and no
// node is allocated per row. Doubled when half full.
class MergedIndex {
 public:
  // The row recorded for the triple, or `fresh` after recording it.
  uint32_t FindOrAdd(int32_t group, int32_t date, int32_t key, uint32_t fresh) {
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Slot* slot = Find(group, date, key);
    if (slot->row != kEmpty) return slot->row;
    *slot = {group, date, key, fresh};
    ++m_count;
    return fresh;
  }
  // Asks the cache for the first slot of a triple a later lookup will probe.
  void Prefetch(int32_t group, int32_t date, int32_t key) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[Hash(group, date, key) & (m_slots.size() - 1)]);
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    int32_t group, date, key;
    uint32_t row = kEmpty;
  };

  static size_t Hash(int32_t group, int32_t date, int32_t key) {
    uint64_t h = (Pair(group, date) ^ (uint64_t(uint32_t(key)) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return size_t(h ^ (h >> 31));
  }

  Slot* Find(int32_t group, int32_t date, int32_t key) {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(group, date, key) & mask;; i = (i + 1) & mask) {
      Slot& slot = m_slots[i];
      if (slot.row == kEmpty || (slot.key == key && slot.date == date && slot.group == group)) return &slot;
    }
  }

  void Grow() {
    Core::HugePageVector<Slot> old(std::max<size_t>(1024, m_slots.size() * 2));
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.row != kEmpty) *Find(slot.group, slot.date, slot.key) = slot;
  }

  Core::HugePageVector<Slot> m_slots;
  size_t m_count = 0;
};

class Summing {
 public:
  Summing(Core::Table& table, const HoldingColumns& columns)
      : m_table(table),
        m_columns(columns),
        m_sums(table, columns.intSums, columns.doubleSums),
        m_date(table, columns.dateCol),
        m_key(table, columns.keyCol),
        m_rank(table, columns.rankCol),
        m_holders(table, columns.keyCol + 3),
        m_base(table, columns.baseCol),
        m_member(table, columns.memberCol),
        m_sortPosition(m_sums.Position(columns.sortCol)) {}

  // Merges rows [0, rowCount) by (group, date, key) within listed dates; a
  // group column of -1 merges by (date, key) alone.
  void Merge(uint32_t rowCount, int groupCol, const std::vector<int>& dates) {
    std::vector<int> listed(dates.begin(), dates.end());
    std::sort(listed.begin(), listed.end());
    CellColumn<int32_t> group(m_table, groupCol);
    const size_t width = m_sums.Width();
    MergedIndex byKey;
    std::unordered_map<uint64_t, uint32_t> baseOfGroupDate;
    // The lookups miss the cache on large tables: the slot of a row far
    // enough ahead is fetched while this one merges.
    constexpr uint32_t kAhead = 16;
    for (uint32_t row = 0; row < rowCount; ++row) {
      if (const uint32_t ahead = row + kAhead; ahead < rowCount)
        byKey.Prefetch(groupCol < 0 ? 0 : group.Get(ahead, 0), m_date.Get(ahead, 0), m_key.Get(ahead, 0));
      Merged m{row};
      m.date = m_date.Get(row, 0);
      m.key = m_key.Get(row, 0);
      m.group = groupCol < 0 ? 0 : group.Get(row, 0);
      m.listed = std::binary_search(listed.begin(), listed.end(), m.date);
      if (m.listed) {
        const uint32_t found = byKey.FindOrAdd(m.group, m.date, m.key, uint32_t(m_rows.size()));
        if (found != m_rows.size()) {
          Merged& first = m_rows[found];
          double* sums = &m_values[size_t(found) * width];
          if (first.holders == 1) m_sums.StartSum(sums);
          m_sums.Add(row, sums);
          ++first.holders;
          CountBase(row, first.baseTotal);
          continue;
        }
        if (m_base.Index() >= 0) {
          const auto [slot, added] = baseOfGroupDate.try_emplace(Pair(m.group, m.date), uint32_t(m_baseTotals.size()));
          if (added) m_baseTotals.push_back(0);
          m.baseTotal = slot->second;
          CountBase(row, m.baseTotal);
        }
      }
      m_rows.push_back(m);
      m_values.resize(m_values.size() + width);
      m_sums.ReadRaw(row, &m_values[m_values.size() - width]);
    }
  }

  // Stable order of rows by date (totals) or group (groups) ascending, then
  // by the sort column descending.
  void Order(std::vector<uint32_t>& order, bool byGroup) const {
    const Core::Column* sortColumn = nullptr;
    if (m_sortPosition < 0 && m_columns.sortCol >= 0 && uint32_t(m_columns.sortCol) < m_table.GetColCount())
      sortColumn = m_table.GetColumn(uint32_t(m_columns.sortCol))->m_pColumn;
    const size_t width = m_sums.Width();
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      const Merged& x = m_rows[a];
      const Merged& y = m_rows[b];
      const int32_t kx = byGroup ? x.group : x.date;
      const int32_t ky = byGroup ? y.group : y.date;
      if (kx != ky) return kx < ky;
      if (m_sortPosition >= 0) {
        const double vx = m_values[a * width + size_t(m_sortPosition)];
        const double vy = m_values[b * width + size_t(m_sortPosition)];
        return (std::isnan(vx) ? -INFINITY : vx) > (std::isnan(vy) ? -INFINITY : vy);
      }
      if (!sortColumn) return false;
      return sortColumn->Compare(m_table.GetArrangementAt(x.row), m_table.GetArrangementAt(y.row), false) > 0;
    });
  }

  // Numbers the rows of the order 1, 2, 3... per date (totals) or group.
  void Rank(const std::vector<uint32_t>& order, bool byGroup) {
    int32_t rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      Merged& m = m_rows[order[i]];
      const Merged* before = i ? &m_rows[order[i - 1]] : nullptr;
      const bool same = before && (byGroup ? before->group == m.group : before->date == m.date);
      rank = same ? rank + 1 : 1;
      if (byGroup || m.listed) {
        m.rank = rank;
        m.ranked = true;
      }
    }
  }

  // Appends the rows of the order; a group column of -1 writes none.
  void Append(const std::vector<uint32_t>& order, int groupCol, bool sentinels) {
    const uint32_t start = m_table.GetRowCount();
    m_table.AddRow(uint32_t(order.size()));
    CellColumn<int32_t> group(m_table, groupCol);
    CellColumn<CString> name(m_table, m_columns.keyCol + 1);
    CellColumn<CString> code(m_table, m_columns.textColumns > 1 ? m_columns.keyCol + 2 : -1);
    const bool writeKey = groupCol < 0 || m_columns.keyOnGroupRows;
    const size_t width = m_sums.Width();
    for (size_t i = 0; i < order.size(); ++i) {
      const Merged& m = m_rows[order[i]];
      const uint32_t row = start + uint32_t(i);
      m_rank.Write(row, m.ranked ? m.rank : m_rank.Get(m.row, 0));
      m_date.Write(row, m.date);
      if (writeKey) m_key.Write(row, m.key);
      if (groupCol >= 0) group.Write(row, m.group);
      if (m_columns.holderCount) m_holders.Write(row, m.listed ? m.holders : m_holders.Get(m.row, 0));
      if (m_base.Index() >= 0) m_base.Write(row, m.listed ? m_baseTotals[m.baseTotal] : m_base.Get(m.row, 0));
      name.Write(row, name.Get(m.row, CString()));
      code.Write(row, code.Get(m.row, CString()));
      m_sums.Write(row, &m_values[order[i] * width], sentinels);
    }
  }

  const Core::HugePageVector<Merged>& Rows() const { return m_rows; }

 private:
  // Adds the base of a fund's first row of a group and date; later rows of
  // the same fund, and base cells below 0, add nothing. A fund's rows mostly
  // follow each other, so the pair of the row before answers most lookups.
  void CountBase(uint32_t row, uint32_t total) {
    if (m_base.Index() < 0) return;
    const uint64_t pair = Pair(int32_t(total), m_member.Get(row, 0));
    if (pair == m_lastCounted) return;
    m_lastCounted = pair;
    if (!m_membersCounted.insert(pair).second) return;
    const double base = m_base.Get(row, Core::NOVALUE_DOUBLE);
    if (base >= 0) m_baseTotals[total] += base;
  }

  Core::Table& m_table;
  const HoldingColumns& m_columns;
  SumColumns m_sums;
  CellColumn<int32_t> m_date, m_key, m_rank, m_holders;
  CellColumn<double> m_base;
  CellColumn<int32_t> m_member;
  int m_sortPosition;
  Core::HugePageVector<Merged> m_rows;
  Core::HugePageVector<double> m_values;  // Width() sums per row
  std::vector<double> m_baseTotals;
  std::unordered_set<uint64_t> m_membersCounted;  // (base total index, member)
  uint64_t m_lastCounted = UINT64_MAX;
};

std::vector<uint32_t> AllRows(size_t n) {
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
  return order;
}

}  // namespace

uint32_t AppendHoldingTotals(Core::Table& table, uint32_t rowCount, const HoldingColumns& columns,
                             const std::vector<int>& reportDates) {
  HoldingColumns totals = columns;
  totals.baseCol = -1;
  Summing summing(table, totals);
  summing.Merge(rowCount, -1, reportDates);
  std::vector<uint32_t> order = AllRows(summing.Rows().size());
  summing.Order(order, false);
  summing.Rank(order, false);
  summing.Append(order, -1, true);
  return uint32_t(order.size());
}

void AppendHoldingGroups(Core::Table& table, uint32_t rowCount, const HoldingColumns& columns,
                         const GroupColumns& groups, const std::vector<int>& reportDates, SummaryRows& appended) {
  for (const GroupColumn& group : groups) {
    Summing summing(table, columns);
    summing.Merge(rowCount, group.column, reportDates);
    const uint32_t before = table.GetRowCount();
    if (reportDates.size() <= 1) {
      std::vector<uint32_t> order = AllRows(summing.Rows().size());
      summing.Order(order, true);
      summing.Rank(order, true);
      summing.Append(order, group.column, true);
    } else {
      for (const int date : reportDates) {
        std::vector<uint32_t> order;
        for (uint32_t i = 0; i < summing.Rows().size(); ++i)
          if (summing.Rows()[i].listed && summing.Rows()[i].date == date) order.push_back(i);
        summing.Order(order, true);
        summing.Rank(order, true);
        summing.Append(order, group.column, false);
      }
    }
    appended.insert(appended.end(), table.GetRowCount() - before, SummaryRow{group.kind, group.column});
  }
}

}  // namespace Qn::Business
