#pragma once
// The quote server's side of the matrix stream: a 32-byte head (kind,
// version, payload length, rows, columns, date, time, full flag, 3 unused
// bytes; int32 little-endian) and the payload. A row is its non-zero cells
// in column order, each a tag (bits 7-6: value bytes - 1; bits 5-0: column
// + 1) and the low 1 to 4 bytes of the value, then a 0 byte. The width is
// the smallest of 1 to 4 bytes whose range, one short at the top, holds the value.
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

struct QuoteMatrix {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<int32_t> cells;  // row after row

  int32_t At(int32_t row, int32_t column) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

struct MatrixStreamFields {
  int32_t kind = 0;
  int32_t version = 0;
  int32_t date = 0;
  int32_t time = 0;
  bool full = true;
};

// The payload of the matrix (every row, ended; all rows empty when all cells are 0).
std::string EncodeMatrixPayload(const QuoteMatrix& matrix);
// The head for a payload; rows, columns and length as given.
std::string EncodeMatrixHead(const MatrixStreamFields& fields, int32_t length, int32_t rows, int32_t columns);
// Head and payload.
std::string EncodeMatrixStream(const MatrixStreamFields& fields, const QuoteMatrix& matrix);
// newer - older cell by cell (modulo 2^32), newer's dimensions; cells older lacks count as 0.
QuoteMatrix MatrixDifference(const QuoteMatrix& newer, const QuoteMatrix& older);

}  // namespace Qn::Services
