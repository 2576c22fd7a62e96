#include "core/table/Table.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace Qn::Core {

Table::Table() = default;

Table::Table(uint32_t capacity) { Capacity(capacity); }

Table::Table(const Table& other) { CopyFrom(other); }

Table& Table::operator=(const Table& other) {
  if (this != &other) {
    FreeColumns();
    CopyFrom(other);
  }
  return *this;
}

Table::~Table() { FreeColumns(); }

void Table::CopyFrom(const Table& other) {
  m_columns.reserve(other.m_columns.size());
  for (const ColumnInfo* info : other.m_columns) m_columns.push_back(info->Clone());
  m_arrangement = other.m_arrangement;
  m_capacity = other.m_capacity;
  m_rowCount = other.m_rowCount;
  m_sortFirst = other.m_sortFirst;
  m_sortLast = other.m_sortLast;
}

void Table::FreeColumns() {
  for (ColumnInfo* info : m_columns) delete info;
  m_columns.clear();
  m_arrangement.clear();
  m_rowCount = 0;
  m_capacity = 0;
}

void Table::Notify(tag_struct_notify_data&) {}

void Table::RaiseNotify(uint32_t kind, uint32_t first, uint32_t second) {
  tag_struct_notify_data data{kind, first, second};
  Notify(data);
}

void Table::Capacity(uint32_t n) {
  if (n <= m_capacity) return;
  for (ColumnInfo* info : m_columns) {
    // A borrowed column may be longer than this table: never cut the lender's.
    if (!info->m_bBorrowed || info->m_pColumn->Size() < n) info->m_pColumn->Resize(n);
  }
  m_capacity = n;
}

ColumnInfo* Table::ColumnInfoFactory(ColumnInfo* source, StringFormat* format) {
  auto* info = new ColumnInfo;
  info->m_pColumn = source->m_pColumn;
  info->m_type = source->m_type;
  info->m_bBorrowed = true;
  info->m_bSingleCell = source->m_bSingleCell;
  info->m_pFormat = format;
  return info;
}

ColumnInfo* Table::ColumnInfoFactory(tagDataType type, uint32_t capacity, bool singleCell,
                                     StringFormat* format) {
  Column* column = ColumnInfo::CreateFactory(type, capacity, singleCell);
  auto* info = new ColumnInfo;
  info->m_pColumn = column;
  info->m_type = type;
  info->m_bBorrowed = false;
  info->m_bSingleCell = singleCell;
  info->m_pFormat = format;
  return info;
}

void Table::AddCol(tagDataType type, bool singleCell) {
  m_columns.push_back(ColumnInfoFactory(type, m_capacity, singleCell, nullptr));
  const uint32_t count = GetColCount();
  RaiseNotify(NOTIFY_COLUMNS, count, count - 1);
}

void Table::InsertCol(uint32_t index, tagDataType type, bool singleCell) {
  if (index >= m_columns.size()) return;
  m_columns.insert(m_columns.begin() + index, ColumnInfoFactory(type, m_capacity, singleCell, nullptr));
  const uint32_t count = GetColCount();
  RaiseNotify(NOTIFY_COLUMNS, count, count - 1);
}

void Table::DeleteCol(uint32_t index, uint32_t count) {
  const uint32_t old = GetColCount();
  if (index >= old || count == 0) return;
  const uint32_t end = index + std::min(count, old - index);
  for (uint32_t i = index; i < end; ++i) delete m_columns[i];
  m_columns.erase(m_columns.begin() + index, m_columns.begin() + end);
  RaiseNotify(NOTIFY_COLUMNS, GetColCount(), old);
}

void Table::SwapColumn(uint32_t a, uint32_t b) { std::swap(m_columns[a], m_columns[b]); }

tagDataType Table::GetColType(uint32_t index) const {
  return index < m_columns.size() ? m_columns[index]->m_type : dtype_bool;
}

ColumnInfo* Table::GetColumn(uint32_t index) { return m_columns[index]; }

void Table::AddRow(uint32_t n) {
  // Rows removed without Arrange still hold stored rows past the row count.
  if (m_arrangement.size() > m_rowCount) Arrange();
  const uint32_t old = m_rowCount;
  m_arrangement.resize(old + n);
  std::iota(m_arrangement.begin() + old, m_arrangement.end(), old);
  m_rowCount = old + n;
  Capacity(m_rowCount);
  RaiseNotify(NOTIFY_ROWS, m_rowCount, old);
}

void Table::InsertRow(uint32_t position, uint32_t n) {
  if (position > m_rowCount) return;
  if (m_arrangement.size() > m_rowCount) Arrange();
  const uint32_t old = m_rowCount;
  m_arrangement.resize(old + n);
  std::copy_backward(m_arrangement.begin() + position, m_arrangement.begin() + old, m_arrangement.end());
  std::iota(m_arrangement.begin() + position, m_arrangement.begin() + position + n, old);
  m_rowCount = old + n;
  Capacity(m_rowCount);
  RaiseNotify(NOTIFY_ROWS, m_rowCount, old);
}

void Table::DeleteRow(uint32_t position, uint32_t n) {
  if (n == 0 || position >= m_rowCount) return;
  n = std::min(n, m_rowCount - position);
  const uint32_t old = m_rowCount;
  std::rotate(m_arrangement.begin() + position, m_arrangement.begin() + position + n, m_arrangement.end());
  m_rowCount -= n;
  RaiseNotify(NOTIFY_ROWS, m_rowCount, old);
}

void Table::MoveRow(uint32_t from, uint32_t to) {
  if (from >= m_rowCount || to >= m_rowCount || from == to) return;
  auto at = [this](uint32_t i) { return m_arrangement.begin() + i; };
  if (from < to)
    std::rotate(at(from), at(from + 1), at(to + 1));
  else
    std::rotate(at(to), at(from), at(from + 1));
}

bool Table::ArrangementIsPermutation() const {
  std::vector<bool> seen(m_arrangement.size());
  for (uint32_t stored : m_arrangement) {
    if (stored >= seen.size() || seen[stored]) return false;
    seen[stored] = true;
  }
  return true;
}

namespace {

// The swaps that give stored row k the value of stored row order[k], for an
// order that lists every stored row once: along each cycle, the row reached
// takes its value and passes the cycle's first value on.
std::vector<std::pair<uint32_t, uint32_t>> CycleSwaps(const std::vector<uint32_t>& order) {
  std::vector<std::pair<uint32_t, uint32_t>> swaps;
  std::vector<bool> placed(order.size());
  for (uint32_t start = 0; start < order.size(); ++start) {
    if (placed[start]) continue;
    placed[start] = true;
    for (uint32_t k = start; order[k] != start; k = order[k]) {
      swaps.emplace_back(k, order[k]);
      placed[order[k]] = true;
    }
  }
  return swaps;
}

}  // namespace

void Table::Arrange() {
  if (m_arrangement.empty()) return;
  bool identity = true;
  for (uint32_t row = 0; row < m_rowCount && identity; ++row) identity = m_arrangement[row] == row;

  // An arrangement taken from another table may name rows this table's own
  // columns do not have; then columns are copied by it instead of having
  // their values moved into order.
  bool inPlace = ArrangementIsPermutation();
  for (const ColumnInfo* info : m_columns)
    if (!info->m_bBorrowed && !info->m_bSingleCell && info->m_pColumn->Size() < m_arrangement.size())
      inPlace = false;
  // When every stored row keeps a place, values swap round the arrangement's
  // cycles: no second copy of a large column is allocated.
  std::vector<std::pair<uint32_t, uint32_t>> swaps;
  const bool cycles = inPlace && !identity && m_arrangement.size() == m_rowCount;
  if (cycles) swaps = CycleSwaps(m_arrangement);

  for (ColumnInfo* info : m_columns) {
    if (info->m_bBorrowed) {
      // A borrowed column is never reordered or cut in place: it stays
      // shared while it already fits, otherwise this table takes its own
      // arranged copy and the lender's data stays as it was.
      if (identity && (info->m_bSingleCell || info->m_pColumn->Size() == m_rowCount)) continue;
    } else if (inPlace) {
      if (cycles)
        for (const auto& [a, b] : swaps) info->m_pColumn->Swap(a, b);
      else if (!identity)
        info->m_pColumn->Gather(m_arrangement.data(), m_rowCount);
      info->m_pColumn->Truncate(m_rowCount);
      continue;
    }
    Column* gathered = info->m_pColumn->CloneRows(m_arrangement.data(), m_rowCount);
    if (!info->m_bBorrowed) delete info->m_pColumn;
    info->m_pColumn = gathered;
    info->m_bBorrowed = false;
  }

  m_arrangement.resize(m_rowCount);
  std::iota(m_arrangement.begin(), m_arrangement.end(), 0u);
  m_capacity = m_rowCount;
}

void Table::ResetArrangement() { std::iota(m_arrangement.begin(), m_arrangement.begin() + m_rowCount, 0u); }

uint32_t Table::OriginalToLayout(uint32_t row) const { return row < m_rowCount ? m_arrangement[row] : NOT_FOUND; }

uint32_t Table::LayoutToOriginal(uint32_t storedRow) const {
  auto it = std::find(m_arrangement.begin(), m_arrangement.end(), storedRow);
  return it == m_arrangement.end() ? NOT_FOUND : static_cast<uint32_t>(it - m_arrangement.begin());
}

void Table::Clear() {
  FreeColumns();
  // A reused table must not keep sorting inside an old range.
  m_sortFirst = m_sortLast = NOT_FOUND;
  RaiseNotify(NOTIFY_TABLE, 0, 0);
}

}  // namespace Qn::Core
