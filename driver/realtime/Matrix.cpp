/*
 * Stores a table in one flat buffer and does cell-by-cell arithmetic on it. Load, Copy and Combine
 * first call Check_Size, which may replace the buffer, and only then set dimensions and cells.
 * Capacity is counted in bytes and kept apart from the dimensions, so a smaller table reuses the
 * larger buffer.
 */
#include "driver/realtime/Matrix.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The bytes of rows x columns cells; -1 when negative or beyond int32.
int64_t BytesOf(int rows, int columns) {
  if (rows < 0 || columns < 0)
    return -1;
  const int64_t bytes = int64_t{rows} * columns * int64_t{sizeof(uint32_t)};
  return bytes > std::numeric_limits<int32_t>::max() ? -1 : bytes;
}

}  // namespace

CMatrix::CMatrix(int capacityBytes) {
  // Rounded down to whole cells: 10 bytes give 2 cells and a capacity of 8.
  const size_t cells = capacityBytes > 0 ? static_cast<size_t>(capacityBytes) / sizeof(uint32_t) : 0;
  if (cells == 0)
    return;
  // A failed allocation leaves the capacity at 0, and Check_Size tries again when cells are
  // needed.
  m_cells.reset(new (std::nothrow) uint32_t[cells]());
  if (m_cells)
    m_capacity = static_cast<int32_t>(cells * sizeof(uint32_t));
}

CMatrix::CMatrix(const CMatrix& other) : CMatrix(0) { Copy(&other); }

CMatrix& CMatrix::operator=(const CMatrix& other) {
  if (this != &other)
    Copy(&other);
  return *this;
}

int CMatrix::Check_Size(int rows, int columns) {
  const int64_t bytes = BytesOf(rows, columns);
  if (bytes < 0)
    return 0;
  if (bytes <= m_capacity)
    return 1;
  // The old buffer is replaced only once the new one exists, so a failure leaves the matrix
  // intact. Cells beyond the old capacity are uninitialised; the caller must write them before
  // reading.
  std::unique_ptr<uint32_t[]> grown(new (std::nothrow) uint32_t[static_cast<size_t>(bytes) / sizeof(uint32_t)]);
  if (!grown)
    return 0;
  if (m_cells)
    std::memcpy(grown.get(), m_cells.get(), static_cast<size_t>(m_capacity));
  m_cells = std::move(grown);
  m_capacity = static_cast<int32_t>(bytes);
  return 1;
}

void CMatrix::Reset(int rows, int columns) {
  m_rows = rows;
  m_columns = columns;
  if (m_cells)
    std::fill_n(m_cells.get(), static_cast<size_t>(rows) * columns, 0u);
}

int CMatrix::Load(const uint32_t* values, int rows, int columns) {
  if (!Check_Size(rows, columns))
    return 0;
  m_rows = rows;
  m_columns = columns;
  const size_t count = static_cast<size_t>(rows) * columns;
  // With no cells, either pointer may be null, which memcpy does not allow.
  if (count > 0)
    std::memcpy(m_cells.get(), values, count * sizeof(uint32_t));
  return 1;
}

int CMatrix::Copy(const CMatrix* other) {
  // Copying onto itself would hand memcpy overlapping ranges.
  if (other == this)
    return 1;
  return Load(other->m_cells.get(), other->m_rows, other->m_columns);
}

uint32_t CMatrix::CellOrZero(int row, int column) const {
  // Only the upper bounds are tested; Combine counts both indexes up from 0.
  return row < m_rows && column < m_columns ? At(row, column) : 0;
}

template <class Op>
int CMatrix::Combine(const CMatrix* a, const CMatrix* b, Op op) {
  // With a 2 x 3 and b 2 x 2, the result for row 0, column 2 would go to index 2, where b still
  // keeps its row 1, column 0. The copy avoids this, and the second call does not come back here
  // because b is then no longer this matrix.
  if (b == this && (b->m_rows != a->m_rows || b->m_columns != a->m_columns)) {
    // Written in a's layout, this would be read in its own while it changes.
    const CMatrix old(*b);
    return Combine(a, &old, op);
  }
  const int rows = a->m_rows, columns = a->m_columns;
  if (!Check_Size(rows, columns))
    return 0;
  // a or b may be this matrix in this layout: each cell is read before it is written.
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      m_cells[static_cast<size_t>(row) * columns + column] = op(a->At(row, column), b->CellOrZero(row, column));
  m_rows = rows;
  m_columns = columns;
  return 1;
}

int CMatrix::Add(const CMatrix* a, const CMatrix* b) {
  // Unsigned wrap-around makes negative differences work: 5 plus 0xFFFFFFFF, which is -1, gives 4.
  return Combine(a, b, [](uint32_t x, uint32_t y) { return x + y; });
}

int CMatrix::Sub(const CMatrix* a, const CMatrix* b) {
  bool equal = true;
  // The flag is captured by reference, so it also collects the result when Combine passes a copy
  // of op to its second call. Cells of b outside a's dimensions take no part.
  const int done = Combine(a, b, [&equal](uint32_t x, uint32_t y) {
    equal = equal && x == y;
    return x - y;
  });
  return done && equal ? 1 : 0;
}
