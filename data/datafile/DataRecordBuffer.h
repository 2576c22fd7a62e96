#pragma once
// DataRecordBuffer<Record>: a growable list of separately allocated,
// zero-filled records that one thread may fill while others read. Every
// operation holds the buffer's mutex. Records never move: growing
// reallocates only the slot array, and Clear keeps the records for reuse, so
// a pointer from GetAt stays valid until FreeAll or the destructor.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace Qn::Data {

template <class Record>
class DataRecordBuffer {
  static_assert(std::is_trivially_copyable_v<Record>, "records are copied in and out as bytes");

 public:
  DataRecordBuffer() = default;
  DataRecordBuffer(const DataRecordBuffer&) = delete;
  DataRecordBuffer& operator=(const DataRecordBuffer&) = delete;
  virtual ~DataRecordBuffer() { FreeAll(); }

  // Copies the record in; false when no slot could be made for it.
  bool Add(const Record& record) { return AddRange(1, &record); }

  // Copies n records in; false when slots could be made for only some of
  // them (those are copied, the rest dropped).
  bool AddRange(int32_t n, const Record* records) {
    if (n <= 0 || !records)
      return n == 0;
    const std::lock_guard lock(m_mutex);
    if (n > INT32_MAX - count)
      return false;
    if (n > capacity - count)
      Grow(n - (capacity - count));
    const int32_t copied = n < capacity - count ? n : capacity - count;
    for (int32_t i = 0; i < copied; ++i)
      std::memcpy(items[count + i], &records[i], sizeof(Record));
    count += copied;
    return copied == n;
  }

  // The record of a slot in use; null outside 0..count-1.
  Record* GetAt(int32_t index) {
    const std::lock_guard lock(m_mutex);
    return items && index >= 0 && index < count ? items[index] : nullptr;
  }

  int32_t GetCount() {
    const std::lock_guard lock(m_mutex);
    return count;
  }

  // No slot in use; the records stay for reuse.
  void Clear() {
    const std::lock_guard lock(m_mutex);
    count = 0;
  }

  // Frees every record and the slot array.
  void FreeAll() {
    const std::lock_guard lock(m_mutex);
    for (int32_t i = 0; i < capacity; ++i)
      std::free(items[i]);
    std::free(items);
    items = nullptr;
    capacity = 0;
    count = 0;
  }

 private:
  // Adds up to k slots, each with a zero-filled record; on an allocation
  // failure the slots made so far stay.
  void Grow(int32_t k) {
    auto** grown = static_cast<Record**>(std::realloc(items, sizeof(Record*) * static_cast<size_t>(capacity + k)));
    if (!grown)
      return;
    items = grown;
    while (k-- > 0) {
      auto* record = static_cast<Record*>(std::calloc(1, sizeof(Record)));
      if (!record)
        return;
      items[capacity++] = record;
    }
  }

  Record** items = nullptr;
  int32_t capacity = 0;  // slots allocated, each with its record
  int32_t count = 0;     // slots in use
  std::mutex m_mutex;
};

}  // namespace Qn::Data
