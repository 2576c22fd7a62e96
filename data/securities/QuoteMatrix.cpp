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
  bool stored;
  std::vector<uint8_t> changed;
  if (body[12] == 1) {
    stored = Store(length, payload.data());
    changed.assign(static_cast<size_t>(length / kRowBytes), 1);
  } else {
    std::vector<uint8_t> differences, current;
    if (!DecodeDelta(length, payload.data(), differences)) {
      CLog::Write(u"fail to unzip inc-hq-matrix.");
      return false;
    }
    if (!CopyCurrent(current)) {
      CLog::Write(u"fail to load cur hq-matrix.");
      return false;
    }
    const std::vector<uint8_t> sum = Add(current, differences);
    stored = Store(static_cast<int32_t>(sum.size()), sum.data());
    changed.assign(sum.size() / kRowBytes, 0);
    for (size_t at = 0; at < differences.size(); ++at)
      changed[at / kRowBytes] |= differences[at] != 0;
  }
  if (!stored)
    return false;
  m_changed = std::move(changed);
  m_version = ReadInt32(body);
  m_date = ReadInt32(body + 4);
  m_time = ReadInt32(body + 8);
  return true;
}

bool QuoteMatrix::DecodeDelta(int32_t length, const uint8_t* payload, std::vector<uint8_t>& differences) {
  differences.clear();
  if (!payload || length < 16 || ReadInt32(payload) != length || ReadInt32(payload + 8) != kColumns)
    return false;
  const int32_t rows = ReadInt32(payload + 4);
  if (rows < 0 || int64_t{rows} * kRowBytes > kMostInflatedBytes)
    return false;
  std::vector<uint8_t> result(static_cast<size_t>(rows) * kRowBytes, 0);
  int64_t row = 0;
  for (int32_t at = 16; at < length;) {
    const uint8_t tag = payload[at++];
    if (tag == 0) {
      ++row;
      continue;
    }
    const int column = tag & 0x3F;
    const int bytes = (tag >> 6) + 1;
    if (column < 1 || column > kColumns || row >= rows || length - at < bytes)
      return false;
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= uint32_t{payload[at + i]} << (8 * i);
    at += bytes;
    std::memcpy(result.data() + (row * kColumns + column - 1) * 4, &value, 4);
  }
  differences = std::move(result);
  return true;
}

bool QuoteMatrix::CopyCurrent(std::vector<uint8_t>& copy) const {
  if (m_used <= 0 || m_used % kRowBytes != 0)
    return false;
  copy.assign(m_buffer.begin(), m_buffer.begin() + m_used);
  return true;
}

std::vector<uint8_t> QuoteMatrix::Add(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const std::vector<uint8_t>& longer = a.size() >= b.size() ? a : b;
  const std::vector<uint8_t>& shorter = a.size() >= b.size() ? b : a;
  std::vector<uint8_t> sum = longer;
  for (size_t at = 0; at + 4 <= shorter.size(); at += 4) {
    uint32_t x, y;
    std::memcpy(&x, longer.data() + at, 4);
    std::memcpy(&y, shorter.data() + at, 4);
    x += y;
    std::memcpy(sum.data() + at, &x, 4);
  }
  return sum;
}

bool QuoteMatrix::Store(int32_t length, const uint8_t* bytes) {
  if (length < 0 || (length > 0 && !bytes))
    return false;
  if (m_buffer.size() < static_cast<size_t>(length)) {
    try {
      m_buffer.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
      CLog::Write(u"fail to alloc mem for save cur-hq.");
      return false;
    }
  }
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
