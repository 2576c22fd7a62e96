#include "business/fund/FillIndicatorAtDates.h"

#include <algorithm>
#include <unordered_map>

#include "core/table/TypeColumn.h"
#include "data/securities/IndicatorCell.h"
#include "driver/tables/DataEngine.h"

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

// The source rows of each wanted id, each group ascending by date (rows of
// one date in table order): one pass over the ids, one sort per group.
class RowsById {
 public:
  RowsById(const Core::Table_Indicator& rows, const Core::TypeColumn<int32_t>& ids,
           const Core::TypeColumn<int32_t>& dates, const std::vector<int>& wanted)
      : m_rows(rows), m_dates(dates) {
    for (const int id : wanted)
      m_slots.try_emplace(id, static_cast<uint32_t>(m_slots.size()));
    std::vector<uint32_t> slotOfRow(rows.GetRowCount(), kNoSlot);
    m_start.assign(m_slots.size() + 1, 0);
    for (uint32_t row = 0; row < rows.GetRowCount(); ++row) {
      const auto slot = m_slots.find(ids.GetValue(rows.GetArrangementAt(row)));
      if (slot == m_slots.end())
        continue;
      slotOfRow[row] = slot->second;
      ++m_start[slot->second + 1];
    }
    for (size_t slot = 1; slot < m_start.size(); ++slot)
      m_start[slot] += m_start[slot - 1];
    m_order.resize(m_start.back());
    std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
    for (uint32_t row = 0; row < rows.GetRowCount(); ++row)
      if (slotOfRow[row] != kNoSlot)
        m_order[next[slotOfRow[row]]++] = row;
    slotOfRow = {};
    for (size_t slot = 0; slot + 1 < m_start.size(); ++slot)
      std::stable_sort(m_order.begin() + m_start[slot], m_order.begin() + m_start[slot + 1],
                       [this](uint32_t a, uint32_t b) { return DateOf(a) < DateOf(b); });
  }

  bool HasRows(int id) const {
    const uint32_t slot = m_slots.at(id);
    return m_start[slot + 1] > m_start[slot];
  }

  // The row current on the date: the row of the date (the first of equal
  // ones), else the last before it. NOT_FOUND before the first row or
  // without rows.
  uint32_t RowAt(int id, int date) const {
    const uint32_t slot = m_slots.at(id);
    const auto first = m_order.begin() + m_start[slot];
    const auto last = m_order.begin() + m_start[slot + 1];
    const auto after = std::upper_bound(first, last, date, [this](int d, uint32_t row) { return d < DateOf(row); });
    if (after == first)
      return Core::Table::NOT_FOUND;
    const auto exact = std::lower_bound(first, after, date, [this](uint32_t row, int d) { return DateOf(row) < d; });
    return exact != after ? *exact : *(after - 1);
  }

 private:
  static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

  int32_t DateOf(uint32_t row) const { return m_dates.GetValue(m_rows.GetArrangementAt(row)); }

  const Core::Table_Indicator& m_rows;
  const Core::TypeColumn<int32_t>& m_dates;
  std::unordered_map<int, uint32_t> m_slots;  // id -> group
  std::vector<uint32_t> m_start;              // group -> its first entry of m_order; one more at the end
  std::vector<uint32_t> m_order;              // rows (layout order) grouped by id
};

}  // namespace

bool FillIndicatorAtDates(Core::Table_Indicator& table, const std::vector<int>& ids, const std::vector<int>& dates,
                          int dateColumn) {
  if (ids.empty() || dates.empty())
    return false;
  Core::Table_Indicator rows;
  rows.CopyColumnInfoFrom(table);
  Core::DataEngine::GetInstance()->Process(rows, true, nullptr);
  if (rows.GetRowCount() == 0)
    return false;
  return FillIndicatorAtDatesFrom(table, rows, ids, dates, dateColumn);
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
