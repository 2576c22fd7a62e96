/*
 * Turns a matrix into a compact byte stream and back. The producer's path is Compress, which fills
 * the payload and the head's sizes, then Get_Bytes, which joins the two. The receiver's path is
 * Load, which checks and stores the head and payload, then Uncompress. Both paths share one head
 * and one payload buffer, so each Compress or successful Load replaces what the object held.
 */
#include "driver/realtime/MatrixStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The encoded size of a matrix at worst: a tag and 4 bytes a cell, an end a row.
int64_t WorstCase(int rows, int columns) { return int64_t{rows} * (int64_t{columns} * 5 + 1); }

// The value bytes the encoder gives v; the top value of each width takes one more.
int ValueBytes(int32_t v) {
  // 126 takes one byte, but 127 takes two, 7F 00, which decode to the same value.
  if (v >= -128 && v <= 126)
    return 1;
  if (v >= -32'768 && v <= 32'766)
    return 2;
  if (v >= -8'388'608 && v <= 8'388'606)
    return 3;
  return 4;
}

}  // namespace

CMatrixStream::CMatrixStream(PIDtype kind, int rows, int columns) {
  m_head.kind = kind;
  // At least one row and column are assumed, so even a 0 x 0 request asks for 6 bytes.
  Check_Buf(WorstCase(std::max(rows, 1), std::max(columns, 1)));
}

void CMatrixStream::Set_DateTime(int date, int time) {
  m_head.date = date;
  m_head.time = time;
}

int CMatrixStream::Check_Buf(int64_t size) {
  if (size <= m_capacity)
    return 1;
  if (size > std::numeric_limits<int32_t>::max())
    return 0;
  // The old payload is not carried over, so callers must write the buffer anew after this.
  std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
  if (!grown)
    return 0;
  m_payload = std::move(grown);
  m_capacity = static_cast<int32_t>(size);
  return 1;
}

int CMatrixStream::Compress(const CMatrix* m) {
  m_head.rows = m->Rows();
  m_head.columns = m->Columns();
  // Cleared before the checks, so after a refusal Get_Bytes finds nothing to hand out.
  m_head.length = 0;
  // Reserving the worst case up front lets Encode write without bounds checks: 100 rows of 33
  // columns reserve 100 * (33 * 5 + 1) = 16,600 bytes.
  if (m->Columns() > kMaxColumns || !Check_Buf(WorstCase(m->Rows(), m->Columns())))
    return 0;
  m_head.length = Encode(*m);
  return m_head.length;
}

int CMatrixStream::Encode(const CMatrix& m) {
  uint8_t* out = m_payload.get();
  bool anyCell = false;
  for (int row = 0; row < m.Rows(); ++row) {
    for (int column = 0; column < m.Columns(); ++column) {
      const uint32_t cell = m.At(row, column);
      if (cell == 0)
        continue;
      anyCell = true;
      // The value 300 in column 2 takes 2 bytes, so the tag is 1 << 6 | 3 = 0x43, followed by 2C
      // 01. As column + 1 is at least 1, no tag equals the row end.
      const int n = ValueBytes(static_cast<int32_t>(cell));
      *out++ = static_cast<uint8_t>((n - 1) << 6 | (column + 1));
      for (int i = 0; i < n; ++i)
        *out++ = static_cast<uint8_t>(cell >> (8 * i));
    }
    *out++ = kRowEnd;
  }
  // An all-zero matrix has still written its row ends, but they are reported as length 0.
  return anyCell ? static_cast<int>(out - m_payload.get()) : 0;
}

uint8_t* CMatrixStream::Get_Bytes(int* length) const {
  *length = 0;
  if (m_head.length <= 0)
    return nullptr;
  const int total = static_cast<int>(sizeof m_head) + m_head.length;
  auto* bytes = new (std::nothrow) uint8_t[static_cast<size_t>(total)];
  if (!bytes)
    return nullptr;
  std::memcpy(bytes, &m_head, sizeof m_head);
  std::memcpy(bytes + sizeof m_head, m_payload.get(), static_cast<size_t>(m_head.length));
  *length = total;
  return bytes;
}

int CMatrixStream::Load(const uint8_t* bytes, int length) {
  if (!bytes || length < static_cast<int>(sizeof(MatrixStreamHead)))
    return 0;
  // Copied out because the bytes may not be aligned for the struct, and kept local so that m_head
  // changes only after every check has passed.
  MatrixStreamHead head;
  std::memcpy(&head, bytes, sizeof head);
  // Every row the encoder writes takes at least its end byte, so more rows
  // than payload bytes is no stream; checked before anything is allocated.
  const int received = length - static_cast<int>(sizeof head);
  if (head.length < 0 || head.length > received || head.rows < 0 || head.rows > head.length ||
      head.columns < 1 || head.columns > kMaxColumns)
    return 0;
  // Must come before the head is stored; otherwise a failed allocation would leave a head without
  // its payload.
  if (!Check_Buf(head.length))
    return 0;
  m_head = head;
  if (head.length > 0)
    std::memcpy(m_payload.get(), bytes + sizeof head, static_cast<size_t>(head.length));
  return 1;
}

int CMatrixStream::Uncompress(CMatrix* m) const {
  if (!m->Check_Size(m_head.rows, m_head.columns))
    return 0;
  // Cells missing from the stream count as 0, so values from an earlier stream must be cleared
  // first.
  m->Reset(m_head.rows, m_head.columns);
  return Decode(*m);
}

int CMatrixStream::Decode(CMatrix& m) const {
  const uint8_t* in = m_payload.get();
  const int length = m_head.length;
  uint32_t* cells = m.Cells();
  int row = 0;
  for (int at = 0; at < length;) {
    const uint8_t tag = in[at++];
    if (tag == kRowEnd) {
      // After the last row's end, row equals Rows, which is allowed; one more end is refused.
      // Missing ends are accepted, and the rows left over stay 0.
      if (++row > m.Rows())
        return 0;
      continue;
    }
    // The tag 0x43 gives 2 value bytes and column 2.
    const int n = (tag >> 6) + 1;
    const int column = (tag & 0x3F) - 1;
    // Tested before any value byte is read or cell written. A tag such as 0x40 has no column bits
    // and gives column -1; comparing n with the bytes left stops a value cut off by the payload's
    // end.
    if (row >= m.Rows() || column < 0 || column >= m.Columns() || n > length - at)
      return 0;
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
      value |= uint32_t{in[at + i]} << (8 * i);
    // A single byte FF becomes 0xFFFFFFFF, which is -1. Four-byte values are already complete, and
    // shifting a 32-bit value by 32 would be undefined.
    if (n < 4 && (in[at + n - 1] & 0x80))
      value |= ~uint32_t{0} << (8 * n);  // sign extension from the last byte's top bit
    at += n;
    cells[static_cast<size_t>(row) * m.Columns() + column] = value;
  }
  return 1;
}
