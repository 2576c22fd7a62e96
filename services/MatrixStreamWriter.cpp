/*
 * Encodes a matrix of integers in a sparse form, row by row, behind a fixed head. The payload is
 * built first, since the head carries its length. For an update, a caller can encode the result of
 * MatrixDifference, where unchanged cells become 0 and so take no bytes.
 */
#include "services/MatrixStreamWriter.h"

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

int WidthOf(int32_t value) {
  for (int width = 1; width < 4; ++width) {
    // One byte holds -128 to 126, so 127 already takes two.
    const int64_t low = -(int64_t{1} << (8 * width - 1));
    const int64_t high = (int64_t{1} << (8 * width - 1)) - 2;
    if (value >= low && value <= high)
      return width;
  }
  return 4;
}

}  // namespace

std::string EncodeMatrixPayload(const QuoteMatrix& matrix) {
  std::string payload;
  for (int32_t row = 0; row < matrix.rows; ++row) {
    for (int32_t column = 0; column < matrix.columns; ++column) {
      const int32_t value = matrix.At(row, column);
      if (value == 0)
        continue;
      const int width = WidthOf(value);
      // The column is stored plus one, so no tag is 0 and a 0 byte can end the row. It has six
      // bits, so column indexes must stay below 63. The value 300 in column 2 gives 0x43, 0x2C,
      // 0x01.
      payload += static_cast<char>(((width - 1) << 6) | (column + 1));
      const auto bits = static_cast<uint32_t>(value);
      for (int i = 0; i < width; ++i)
        payload += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    payload += '\0';
  }
  return payload;
}

std::string EncodeMatrixHead(const MatrixStreamFields& fields, int32_t length, int32_t rows, int32_t columns) {
  std::string head;
  for (const int32_t value : {fields.kind, fields.version, length, rows, columns, fields.date, fields.time})
    AppendLittleEndian(head, value);
  head += static_cast<char>(fields.full ? 1 : 0);
  head.append(3, '\0');
  return head;
}

std::string EncodeMatrixStream(const MatrixStreamFields& fields, const QuoteMatrix& matrix) {
  const std::string payload = EncodeMatrixPayload(matrix);
  return EncodeMatrixHead(fields, static_cast<int32_t>(payload.size()), matrix.rows, matrix.columns) + payload;
}

QuoteMatrix MatrixDifference(const QuoteMatrix& newer, const QuoteMatrix& older) {
  QuoteMatrix difference = newer;
  for (int32_t row = 0; row < newer.rows; ++row)
    for (int32_t column = 0; column < newer.columns; ++column) {
      const int32_t old = row < older.rows && column < older.columns ? older.At(row, column) : 0;
      // Unsigned subtraction wraps where a signed one would overflow, and adding the difference
      // back the same way restores the newer value.
      difference.cells[static_cast<size_t>(row) * newer.columns + column] =
          static_cast<int32_t>(static_cast<uint32_t>(newer.At(row, column)) - static_cast<uint32_t>(old));
    }
  return difference;
}

}  // namespace Qn::Services
