#pragma once
// A market's daily list of trade entities, which fixes the order of the quote
// matrix's rows. The reply is the unzipped length (int32) and a zlib stream of
// the list: total length, date yyyymmdd, 4 unused bytes, head length (the
// offset of the first entry), S suffixes of 4 bytes (S = (head − 16) / 4 when
// the head is longer than 16), then N entries of 10 bytes (N = (total − head)
// / 10): code number (int32), pre-close (float), suffix index (int16). A
// list is kept only when its length is N × 10 + S × 4 + 16 and its entries
// lie inside it.
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Data {

class DailyList {
 public:
  enum class Decoded {
    kDone,
    kEmpty,      // no body
    kUnpacked,   // the stream cannot be inflated to its declared length
    kBroken,     // the length rule or the entries' place; the list is dropped
  };

  // Replaces the list by the reply's; any failure leaves the list empty.
  Decoded Decode(const uint8_t* body, int64_t size);
  void Clear();

  bool IsEmpty() const { return m_bytes.empty(); }
  int32_t GetLength() const { return static_cast<int32_t>(m_bytes.size()); }
  int32_t GetDate() const;
  int32_t GetEntryCount() const { return m_entries; }
  int32_t GetSuffixCount() const { return m_suffixes; }
  // "%06d" of the entry's code number ("%05d" in Hong Kong) and its suffix;
  // empty outside the list.
  CString GetCode(int32_t index, int32_t market) const;
  // The entry's pre-close; -FLT_MAX outside the list.
  float GetPreClose(int32_t index) const;
  // The suffix (at most 4 characters); empty outside the table.
  CString GetSuffix(int32_t index) const;

 private:
  const uint8_t* Entry(int32_t index) const;

  std::vector<uint8_t> m_bytes;
  int32_t m_head = 0;
  int32_t m_entries = 0;
  int32_t m_suffixes = 0;
};

}  // namespace Qn::Data
