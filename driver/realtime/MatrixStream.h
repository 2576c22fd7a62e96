#pragma once
// CMatrixStream: the compact stream of a quote matrix, a 32-byte head and
// the encoded cells. A row is its non-zero cells in column order, each a tag
// byte (bits 7-6: value bytes - 1, bits 5-0: column + 1) and 1 to 4 value
// bytes, least significant first, then one 0 byte that ends the row. A cell
// not written is 0, so a matrix holds at most 63 columns.
//
// Load takes a stream received from outside: it refuses a head that breaks
// the limits (columns 1 to 63, payload within the bytes received, rows at
// most the payload length), and Uncompress refuses a payload with a tag
// beyond the columns, more row ends than rows or a value past its end, so a
// stream never writes outside its matrix or reads past its bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "driver/realtime/Matrix.h"

using PIDtype = int32_t;

#pragma pack(push, 1)
struct MatrixStreamHead {
  PIDtype kind;     // set by the producer, passed through
  int32_t version;  // a difference applies only above the client's version
  int32_t length;   // payload bytes after the head
  int32_t rows;
  int32_t columns;
  int32_t date;
  int32_t time;
  uint8_t full;  // 1 a full snapshot, else a difference from the previous version
  uint8_t reserved[3];
};
#pragma pack(pop)
static_assert(sizeof(MatrixStreamHead) == 32);
static_assert(offsetof(MatrixStreamHead, length) == 8);
static_assert(offsetof(MatrixStreamHead, date) == 20);
static_assert(offsetof(MatrixStreamHead, full) == 28);

class CMatrixStream {
 public:
  static constexpr int kMaxColumns = 63;
  static constexpr uint8_t kRowEnd = 0;

  // Head zeroed but the kind; a zeroed payload buffer for the worst case of
  // max(rows, 1) x max(columns, 1).
  CMatrixStream(PIDtype kind, int rows, int columns);
  CMatrixStream(const CMatrixStream&) = delete;
  CMatrixStream& operator=(const CMatrixStream&) = delete;

  MatrixStreamHead& Head() { return m_head; }
  const MatrixStreamHead& Head() const { return m_head; }
  void Set_DateTime(int date, int time);

  // Encodes m (its rows and columns go to the head) and returns the payload
  // length, which is 0 when every cell is 0 (nothing to send), or when m has
  // more than 63 columns or the buffer cannot grow.
  int Compress(const CMatrix* m);
  // A new block of the head and the payload (the caller frees it with
  // delete[]) and its size; null with size 0 when the payload length is 0 or less.
  uint8_t* Get_Bytes(int* length) const;
  // Takes a received stream: 1, or 0 for null bytes, a stream shorter than
  // its head or one that breaks the limits of the head (object unchanged),
  // or when the buffer cannot grow.
  int Load(const uint8_t* bytes, int length);
  // Sets m to the head's dimensions with every cell 0 and decodes the
  // payload into it: 1, or 0 when m cannot grow or the payload is malformed
  // (m then holds part of it).
  int Uncompress(CMatrix* m) const;

 private:
  int Check_Buf(int64_t size);
  int Encode(const CMatrix& m);
  int Decode(CMatrix& m) const;

  MatrixStreamHead m_head{};
  std::unique_ptr<uint8_t[]> m_payload;
  int32_t m_capacity = 0;
};
