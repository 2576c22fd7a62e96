#include "data/securities/DailyList.h"

#include <cfloat>
#include <cstring>

#include "data/securities/InflateDeclared.h"
#include "data/securities/Int32Read.h"
#include "data/securities/SecurityIds.h"

namespace Qn::Data {

DailyList::Decoded DailyList::Decode(const uint8_t* body, int64_t size) {
  Clear();
  if (!body || size <= 0)
    return Decoded::kEmpty;
  std::vector<uint8_t> list;
  if (size < 4 || InflateDeclared(body + 4, size - 4, ReadInt32(body), list) != Inflated::kDone)
    return Decoded::kUnpacked;
  if (list.size() < 16)
    return Decoded::kBroken;
  const int64_t total = ReadInt32(list.data()), head = ReadInt32(list.data() + 12);
  const int64_t suffixes = head >= 17 ? (head - 16) / 4 : 0;
  const int64_t entries = total - head > 0 ? (total - head) / 10 : 0;
  // The entries must also lie inside the list: a head of 19 or a total
  // beyond the bytes would put them past its end.
  if (static_cast<int64_t>(list.size()) != entries * 10 + suffixes * 4 + 16 || head < 0 ||
      head + entries * 10 > static_cast<int64_t>(list.size()))
    return Decoded::kBroken;
  m_bytes = std::move(list);
  m_head = static_cast<int32_t>(head);
  m_entries = static_cast<int32_t>(entries);
  m_suffixes = static_cast<int32_t>(suffixes);
  return Decoded::kDone;
}

void DailyList::Clear() {
  m_bytes.clear();
  m_head = m_entries = m_suffixes = 0;
}

int32_t DailyList::GetDate() const { return IsEmpty() ? 0 : ReadInt32(m_bytes.data() + 4); }

const uint8_t* DailyList::Entry(int32_t index) const {
  return index >= 0 && index < m_entries ? m_bytes.data() + m_head + static_cast<size_t>(index) * 10 : nullptr;
}

CString DailyList::GetCode(int32_t index, int32_t market) const {
  const uint8_t* entry = Entry(index);
  if (!entry)
    return CString();
  int16_t suffix;
  std::memcpy(&suffix, entry + 8, 2);
  return FormatString(market == kBourseHongKong ? u"%05d" : u"%06d", ReadInt32(entry)) + GetSuffix(suffix);
}

float DailyList::GetPreClose(int32_t index) const {
  const uint8_t* entry = Entry(index);
  if (!entry)
    return -FLT_MAX;
  float preClose;
  std::memcpy(&preClose, entry + 4, 4);
  return preClose;
}

CString DailyList::GetSuffix(int32_t index) const {
  CString suffix;
  if (index < 0 || index >= m_suffixes)
    return suffix;
  for (const uint8_t* c = m_bytes.data() + 16 + static_cast<size_t>(index) * 4, *end = c + 4; c < end && *c; ++c)
    suffix += static_cast<char16_t>(*c);
  return suffix;
}

}  // namespace Qn::Data
