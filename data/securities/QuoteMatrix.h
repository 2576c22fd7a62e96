#pragma once
// A market's current quote matrix and how it is brought up to date: each
// poll asks the quote server for the matrix after the version held
// ("%s&v=%d" of the market address), which answers nothing (no change), a
// full matrix or a delta of 32-bit cell differences. A reply is a 20-byte
// head (version, date yyyymmdd, time hhmmss, full flag 1 or not, 3 reserved
// bytes, unzipped length) and a zlib stream of the payload. A full payload is
// 48-byte rows, one per daily-list entry (QuoteMatrixRow); a delta is a
// 16-byte head (length, rows, columns 12, reserved) and a cell stream: a zero
// byte ends a row, any other byte b names column b & 0x3F, followed by
// (b >> 6) + 1 bytes of the difference (little-endian, modulo 2^32).
//
// A reply is refused whole, leaving version, date, time and matrix as they
// were: a short head, a declared length that is negative, above 64 MiB or more
// than the stream can make, a stream that makes another length, a delta
// whose length field, column count or any cell (column outside 1 to 12, row
// at or past its row count, value cut off) is wrong. Failures are written to
// the driver's log in English. Used by its quote thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Data {

struct QuoteMatrixRow {
  float open, close, high, low;
  double volume, amount;
  float bidPrice, askPrice;
  uint32_t bidVolume, askVolume;
};
static_assert(sizeof(QuoteMatrixRow) == 48);

class QuoteMatrix {
 public:
  static constexpr int32_t kRowBytes = 48;
  static constexpr int32_t kColumns = 12;
  static constexpr int32_t kHeadBytes = 20;
  static constexpr int32_t kInitialBytes = 524288;

  // The buffer starts as 512 KiB of zeros, which is no whole number of rows:
  // a delta needs a full matrix first.
  QuoteMatrix();

  void SetUrl(const CString& url) { m_baseUrl = url; }
  void SetTimeout(int32_t milliseconds) { m_timeoutMs = milliseconds; }

  // Asks for the matrix after the current version and applies the reply.
  // True with size 0 for an empty body, true with the body's size when it
  // was applied; false when the request or the apply failed.
  bool Download(int32_t& size);
  bool Apply(int32_t size, const uint8_t* body);

  // A decoded delta: its row count and, in row order, the rows with a
  // difference other than 0 (a cell named twice in a row keeps the later value).
  struct DeltaRow {
    int32_t index;
    std::array<uint32_t, kColumns> cells;
  };
  struct Delta {
    int32_t rows = 0;
    std::vector<DeltaRow> changed;
  };
  // False for a malformed delta.
  static bool DecodeDelta(int32_t length, const uint8_t* payload, Delta& delta);
  // The current matrix; false when it is empty or no whole number of rows.
  bool CopyCurrent(std::vector<uint8_t>& copy) const;
  // Makes the bytes the current matrix; the buffer only grows.
  bool Store(int32_t length, const uint8_t* bytes);

  // Whether the last applied reply changed the row: every row of a full
  // matrix, the rows of a delta with a difference.
  bool RowChanged(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_changed.size() && m_changed[index];
  }
  // The next request asks for version 0, so a full matrix replaces the current one.
  void RequestFull() { m_version = 0; }
  int32_t GetVersion() const { return m_version; }
  int32_t GetDate() const { return m_date; }
  int32_t GetTime() const { return m_time; }
  int32_t GetUsed() const { return m_used; }
  int32_t GetRowCount() const { return m_used / kRowBytes; }
  // Row `index` of the current matrix; the caller keeps it below GetRowCount.
  QuoteMatrixRow GetRow(int32_t index) const;
  const CString& GetRequestUrl() const { return m_requestUrl; }

 private:
  CString m_baseUrl;
  CString m_requestUrl;
  int32_t m_timeoutMs = 5000;
  int32_t m_version = 0;
  std::vector<uint8_t> m_buffer;
  int32_t m_used = 0;
  std::vector<uint8_t> m_changed;  // per row of the current matrix
  int32_t m_date = 0;
  int32_t m_time = 0;

  bool HasWholeRows() const { return m_used > 0 && m_used % kRowBytes == 0; }
  // Adds a delta to the current matrix in place, the rows it has beyond it
  // starting from zeros; false (nothing changed) when the matrix cannot grow.
  bool AddDelta(const Delta& delta);
  // Makes the buffer hold at least `length` bytes; the buffer only grows.
  bool Reserve(int32_t length);
};

}  // namespace Qn::Data
