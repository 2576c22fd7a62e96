#pragma once
// CMatrix: a rows x columns table of 32-bit cells, row after row, in a heap
// buffer that grows on demand and never shrinks. The quote stream's client
// keeps its current, previous and received tables in matrices.
#include <cstdint>
#include <memory>

class CMatrix {
 public:
  // 0 x 0, with a buffer of that many bytes (none for 0 or less).
  explicit CMatrix(int capacityBytes = 0);
  // A copy owns a buffer of its own.
  CMatrix(const CMatrix& other);
  CMatrix& operator=(const CMatrix& other);
  ~CMatrix() = default;

  // Takes the dimensions and cells given; 0 when the buffer cannot grow or a
  // dimension is negative, the matrix then unchanged.
  int Load(const uint32_t* values, int rows, int columns);
  int Copy(const CMatrix* other);
  // Grows the buffer to hold rows x columns cells; the dimensions stay.
  int Check_Size(int rows, int columns);
  // this = a + b cell by cell (modulo 2^32), with the dimensions of a; a cell
  // that b does not have counts as 0. 1, or 0 when the buffer cannot grow.
  int Add(const CMatrix* a, const CMatrix* b);
  // this = a - b likewise; 1 when every difference is 0, else 0 (also when
  // the buffer cannot grow).
  int Sub(const CMatrix* a, const CMatrix* b);

  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  // The cell at row, column; the caller keeps both in range.
  uint32_t At(int row, int column) const { return m_cells[static_cast<size_t>(row) * m_columns + column]; }
  const uint32_t* Cells() const { return m_cells.get(); }
  uint32_t* Cells() { return m_cells.get(); }
  // Sets the dimensions, which the buffer must already hold, and zeroes every cell.
  void Reset(int rows, int columns);

 private:
  // The cell at row, column, or 0 outside the matrix.
  uint32_t CellOrZero(int row, int column) const;
  // Combines a and b into this cell by cell with `op`.
  template <class Op>
  int Combine(const CMatrix* a, const CMatrix* b, Op op);

  int32_t m_rows = 0;
  int32_t m_columns = 0;
  std::unique_ptr<uint32_t[]> m_cells;
  int32_t m_capacity = 0;  // bytes
};
