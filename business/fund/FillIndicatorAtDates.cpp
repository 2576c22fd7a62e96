#include "business/fund/FillIndicatorAtDates.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/base/HugePageAllocator.h"
#include "core/table/TypeColumn.h"
#include "data/securities/IndicatorCell.h"
#include "data/securities/LogicalBusiness.h"

namespace Qn::Business {

namespace {

// A per-row int32 column's values; null for any other column.
const Core::TypeColumn<int32_t>* IntColumn(const Core::Table_Indicator& table, uint32_t col) {
  if (col >= table.GetColCount())
    return nullptr;
  const Core::ColumnInfo* info = table.GetColumn(col);
  if (info->m_bSingleCell || info->m_type != Core::dtype_int4)
    return nullptr;
  return dynamic_cast<const Core::TypeColumn<int32_t>*>(info->m_pColumn);
}

// The group of each wanted id, numbered in order of first appearance: a
// direct index over the ids' span when they are dense (a fund list usually
// is), else a hash map. Every source row is looked up twice.
class Slots {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  explicit Slots(const std::vector<int>& wanted) {
    const auto [low, high] = std::minmax_element(wanted.begin(), wanted.end());
    const bool dense = !wanted.empty() &&
                       static_cast<int64_t>(*high) - *low < 4 * static_cast<int64_t>(wanted.size()) + 1024;
    if (dense) {
      m_low = *low;
      m_direct.assign(static_cast<size_t>(*high - *low) + 1, kNone);
    }
    for (const int id : wanted) {
      if (Find(id) != kNone)
        continue;
      if (dense)
        m_direct[static_cast<size_t>(id - m_low)] = m_count;
      else
        m_hashed.emplace(id, m_count);
      ++m_count;
    }
  }

  uint32_t Count() const { return m_count; }
  uint32_t Find(int id) const {
    if (!m_direct.empty()) {
      const int64_t offset = static_cast<int64_t>(id) - m_low;
      return offset >= 0 && offset < static_cast<int64_t>(m_direct.size()) ? m_direct[static_cast<size_t>(offset)]
                                                                              : kNone;
    }
    const auto found = m_hashed.find(id);
    return found == m_hashed.end() ? kNone : found->second;
  }

 private:
  int m_low = 0;
  std::vector<uint32_t> m_direct;
  std::unordered_map<int, uint32_t> m_hashed;
  uint32_t m_count = 0;
};

// The source rows of each wanted id, each group ascending by date (rows of
// one date in table order): two passes over the ids, a sort only for a
// group out of date order.
class RowsById {
 public:
  RowsById(const Core::Table_Indicator& rows, const Core::TypeColumn<int32_t>& ids,
           const Core::TypeColumn<int32_t>& dates, const std::vector<int>& wanted)
      : m_rows(rows), m_dates(dates), m_slots(wanted) {
    // One pass counts each group's rows, the next places them.
    const uint32_t count = rows.GetRowCount();
    m_start.assign(m_slots.Count() + 1, 0);
    for (uint32_t row = 0; row < count; ++row)
      if (const uint32_t slot = m_slots.Find(ids.GetValue(rows.GetArrangementAt(row))); slot != Slots::kNone)
        ++m_start[slot + 1];
    for (size_t slot = 1; slot < m_start.size(); ++slot)
      m_start[slot] += m_start[slot - 1];
    m_order.resize(m_start.back());
    std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
    for (uint32_t row = 0; row < count; ++row)
      if (const uint32_t slot = m_slots.Find(ids.GetValue(rows.GetArrangementAt(row))); slot != Slots::kNone)
        m_order[next[slot]++] = row;
    // Rows of daily updates come in date order: most groups need no sort.
    const auto byDate = [this](uint32_t a, uint32_t b) { return DateOf(a) < DateOf(b); };
    for (size_t slot = 0; slot + 1 < m_start.size(); ++slot) {
      uint32_t* const first = m_order.data() + m_start[slot];
      uint32_t* const last = m_order.data() + m_start[slot + 1];
      if (!std::is_sorted(first, last, byDate))
        std::stable_sort(first, last, byDate);
    }
  }

  bool HasRows(int id) const {
    const uint32_t slot = m_slots.Find(id);
    return m_start[slot + 1] > m_start[slot];
  }

  // The row current on the date: the row of the date (the first of equal
  // ones), else the last before it. NOT_FOUND before the first row or
  // without rows.
  uint32_t RowAt(int id, int date) const {
    const uint32_t slot = m_slots.Find(id);
    const uint32_t* const first = m_order.data() + m_start[slot];
    const uint32_t* const last = m_order.data() + m_start[slot + 1];
    const auto after = std::upper_bound(first, last, date, [this](int d, uint32_t row) { return d < DateOf(row); });
    if (after == first)
      return Core::Table::NOT_FOUND;
    const auto exact = std::lower_bound(first, after, date, [this](uint32_t row, int d) { return DateOf(row) < d; });
    return exact != after ? *exact : *(after - 1);
  }

 private:
  int32_t DateOf(uint32_t row) const { return m_dates.GetValue(m_rows.GetArrangementAt(row)); }

  const Core::Table_Indicator& m_rows;
  const Core::TypeColumn<int32_t>& m_dates;
  Slots m_slots;
  std::vector<uint32_t> m_start;  // group -> its first entry of m_order; one more at the end
  Core::HugePageVector<uint32_t> m_order;  // rows (layout order) grouped by id
};

}  // namespace

bool FillIndicatorAtDates(Core::Table_Indicator& table, const std::vector<int>& ids, const std::vector<int>& dates,
                          int dateColumn) {
  if (ids.empty() || dates.empty())
    return false;
  Core::Table_Indicator rows;
  return ReadIndicatorRows(rows, table, ids) && FillIndicatorAtDatesFrom(table, rows, ids, dates, dateColumn);
}

bool ReadIndicatorRows(Core::Table_Indicator& rows, const Core::Table_Indicator& table, const std::vector<int>& ids) {
  rows.CopyColumnInfoFrom(table);
  return Data::LogicalBusiness().GetDataOf(rows, ids) && rows.GetRowCount() > 0;
}

bool FillIndicatorAtDatesFrom(Core::Table_Indicator& table, const Core::Table_Indicator& rows,
                              const std::vector<int>& ids, const std::vector<int>& dates, int dateColumn) {
  if (ids.empty() || dates.empty())
    return false;
  const uint32_t first = table.GetRowCount();
  const uint32_t perId = static_cast<uint32_t>(dates.size());
  table.AddRow(static_cast<uint32_t>(ids.size()) * perId);
  for (size_t i = 0; i < ids.size(); ++i)
    for (uint32_t j = 0; j < perId; ++j)
      table.SetCell(0, first + static_cast<uint32_t>(i) * perId + j, static_cast<int32_t>(ids[i]));

  const Core::TypeColumn<int32_t>* idValues = IntColumn(rows, 0);
  const Core::TypeColumn<int32_t>* dateValues = IntColumn(rows, static_cast<uint32_t>(dateColumn));
  if (!idValues || !dateValues || dateColumn < 1)
    return true;
  const RowsById grouped(rows, *idValues, *dateValues, ids);
  const uint32_t columns = std::min(table.GetColCount(), rows.GetColCount());
  Core::VariantData cell;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!grouped.HasRows(ids[i]))
      continue;
    for (uint32_t j = 0; j < perId; ++j) {
      const uint32_t target = first + static_cast<uint32_t>(i) * perId + j;
      const uint32_t source = grouped.RowAt(ids[i], dates[j]);
      for (uint32_t col = 1; col < columns; ++col) {
        if (source == Core::Table::NOT_FOUND) {
          table.SetCell(col, target, Data::EmptyIndicatorCell(table.GetColType(col)));
          continue;
        }
        rows.GetCell(col, source, cell);
        table.SetCell(col, target, cell);
      }
    }
  }
  return true;
}

}  // namespace Qn::Business
