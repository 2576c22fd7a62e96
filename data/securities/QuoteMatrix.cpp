/*
 * Keeps one market's quote table current by polling with the version it holds. Download builds the
 * request and hands a non-empty body to Apply, which inflates the payload and either stores it as
 * the whole matrix or decodes it as a delta and adds that in place. Version, date and time move
 * only after the matrix has taken the reply, so after a refused one the next request still names
 * the old version. m_used marks the valid part of a buffer that may be longer.
 */
#include "data/securities/QuoteMatrix.h"

#include <algorithm>
#include <cstring>
#include <climits>
#include <new>

#include "data/securities/InflateDeclared.h"
#include "data/securities/Int32Read.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "platform/base/CString.h"

namespace Qn::Data {

using Drive::IO::CLog;

QuoteMatrix::QuoteMatrix() {
  try {
    // If this allocation throws, the matrix is empty and a later Reserve can still grow the
    // buffer.
    m_buffer.assign(kInitialBytes, 0);
    m_used = kInitialBytes;
  } catch (const std::bad_alloc&) {
    m_used = 0;
  }
}

bool QuoteMatrix::Download(int32_t& size) {
  size = 0;
  m_requestUrl = FormatString(u"%s&v=%d", m_baseUrl, m_version);
  Drive::Http::CSyncDnload download;
  if (!download.Open(m_requestUrl.GetString(), nullptr, m_timeoutMs)) {
    CLog::Write(u"fail to dnload hq: %s", m_requestUrl);
    return false;
  }
  const auto& body = download.Rsp().Body();
  // Returning before Apply leaves the version and the changed flags of the last applied reply as
  // they were.
  if (body.IsEmpty())
    return true;
  const auto length = static_cast<int32_t>(std::min<size_t>(body.Size(), INT32_MAX));
  if (!Apply(length, body.DataPtr())) {
    CLog::Write(u"fail to Refresh hq.");
    return false;
  }
  size = length;
  return true;
}

bool QuoteMatrix::Apply(int32_t size, const uint8_t* body) {
  if (!body || size < kHeadBytes) {
    CLog::Write(u"err format of hq-data.");
    return false;
  }
  uint32_t unzipped;
  std::memcpy(&unzipped, body + 16, 4);
  std::vector<uint8_t> payload;
  switch (InflateDeclared(body + kHeadBytes, size - kHeadBytes, unzipped, payload)) {
    case Inflated::kRefusedLength:
      CLog::Write(u"fail to alloc mem for unzip hq-data: %u.", static_cast<uint32_t>(size));
      return false;
    case Inflated::kDamaged:
      CLog::Write(u"fail to unzip hq-data.");
      return false;
    case Inflated::kDone:
      break;
  }
  const auto length = static_cast<int32_t>(payload.size());
  if (body[12] == 1) {
    if (!Store(length, payload.data()))
      return false;
    m_changed.assign(static_cast<size_t>(length / kRowBytes), 1);
  } else {
    Delta delta;
    // The delta is decoded in full before the matrix is touched, so a damaged stream cannot leave
    // half of its rows added.
    if (!DecodeDelta(length, payload.data(), delta)) {
      CLog::Write(u"fail to unzip inc-hq-matrix.");
      return false;
    }
    if (!HasWholeRows()) {
      CLog::Write(u"fail to load cur hq-matrix.");
      return false;
    }
    if (!AddDelta(delta))
      return false;
  }
  m_version = ReadInt32(body);
  m_date = ReadInt32(body + 4);
  m_time = ReadInt32(body + 8);
  return true;
}

bool QuoteMatrix::DecodeDelta(int32_t length, const uint8_t* payload, Delta& delta) {
  delta = {};
  if (!payload || length < 16 || ReadInt32(payload) != length || ReadInt32(payload + 8) != kColumns)
    return false;
  const int32_t rows = ReadInt32(payload + 4);
  // The product is taken in 64 bits because a large row count times 48 would overflow int32_t; the
  // limit also keeps the 32-bit product in AddDelta in range.
  if (rows < 0 || int64_t{rows} * kRowBytes > kMostInflatedBytes)
    return false;
  std::vector<DeltaRow> changed;
  DeltaRow row{0, {}};
  bool named = false;  // whether the row has a cell in the stream
  const auto endRow = [&] {
    if (named && std::any_of(row.cells.begin(), row.cells.end(), [](uint32_t cell) { return cell != 0; }))
      changed.push_back(row);
    row.cells = {};
    named = false;
  };
  for (int32_t at = 16; at < length;) {
    const uint8_t tag = payload[at++];
    if (tag == 0) {
      endRow();
      ++row.index;  // at most one per stream byte, so no overflow
      continue;
    }
    // Tag 0x45 gives column 5 and 2 value bytes; if 2C 01 follows, the difference is 0x012C, or
    // 300, and lands in cells[4].
    const int column = tag & 0x3F;
    const int bytes = (tag >> 6) + 1;
    // The row is checked only when a cell is named, so zero bytes after the last row are accepted.
    if (column < 1 || column > kColumns || row.index >= rows || length - at < bytes)
      return false;
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= uint32_t{payload[at + i]} << (8 * i);
    at += bytes;
    row.cells[column - 1] = value;
    named = true;
  }
  // The last row may end with the stream instead of a zero byte.
  endRow();
  delta.rows = rows;
  delta.changed = std::move(changed);
  return true;
}

bool QuoteMatrix::AddDelta(const Delta& delta) {
  const int32_t old = m_used;
  // A delta with fewer rows than the matrix does not shorten it; the rows beyond stay as they are.
  const int32_t length = std::max(old, delta.rows * kRowBytes);
  if (!Reserve(length))
    return false;
  // The buffer may hold an older, longer matrix past the current one.
  std::fill(m_buffer.begin() + old, m_buffer.begin() + length, 0);
  m_used = length;
  m_changed.assign(static_cast<size_t>(length / kRowBytes), 0);
  for (const DeltaRow& row : delta.changed) {
    uint8_t* cells = m_buffer.data() + static_cast<size_t>(row.index) * kRowBytes;
    for (int column = 0; column < kColumns; ++column) {
      uint32_t word;
      std::memcpy(&word, cells + column * 4, 4);
      // Unsigned addition wraps, so a decrease arrives as a large difference: 10 plus 0xFFFFFFFF
      // gives 9. For float and double columns it is the bit pattern that is added, not the numeric
      // value.
      word += row.cells[column];
      std::memcpy(cells + column * 4, &word, 4);
    }
    m_changed[row.index] = 1;
  }
  return true;
}

bool QuoteMatrix::CopyCurrent(std::vector<uint8_t>& copy) const {
  if (!HasWholeRows())
    return false;
  copy.assign(m_buffer.begin(), m_buffer.begin() + m_used);
  return true;
}

bool QuoteMatrix::Reserve(int32_t length) {
  if (m_buffer.size() >= static_cast<size_t>(length))
    return true;
  try {
    // resize keeps the bytes already held, which AddDelta needs because it adds to them.
    m_buffer.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    CLog::Write(u"fail to alloc mem for save cur-hq.");
    return false;
  }
  return true;
}

// A zero length is accepted and leaves an empty matrix, which takes no delta until a full one
// arrives.
bool QuoteMatrix::Store(int32_t length, const uint8_t* bytes) {
  if (length < 0 || (length > 0 && !bytes) || !Reserve(length))
    return false;
  if (length > 0)
    std::memcpy(m_buffer.data(), bytes, static_cast<size_t>(length));
  m_used = length;
  return true;
}

QuoteMatrixRow QuoteMatrix::GetRow(int32_t index) const {
  QuoteMatrixRow row;
  std::memcpy(&row, m_buffer.data() + static_cast<size_t>(index) * kRowBytes, kRowBytes);
  return row;
}

}  // namespace Qn::Data
