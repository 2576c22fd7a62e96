#pragma once
// What the data-file family needs to know of a record type. Every record type
// names the offset of its one int32 key (`kKeyOffset`); its files are sorted
// by that key, and a record type may say which record of a key the maps keep.
// A record that owns heap texts is wider in memory than in the
// file and says how many bytes one record slot takes there (`kSlotSize`).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Qn::Data {

template <class Record>
concept DataRecord = requires {
  { Record::kKeyOffset } -> std::convertible_to<size_t>;
}
&&Record::kKeyOffset + sizeof(int32_t) <= sizeof(Record);

// The bytes one record takes in a file (and in every length rule).
template <DataRecord Record>
constexpr size_t RecordSize() {
  if constexpr (requires { Record::kSlotSize; })
    return Record::kSlotSize;
  else
    return sizeof(Record);
}

// Whether the key maps of the record's files keep the last of several records
// of one key (`kLastKeyWins`); by default they keep the first.
template <DataRecord Record>
constexpr bool LastKeyWins() {
  if constexpr (requires { Record::kLastKeyWins; })
    return Record::kLastKeyWins;
  else
    return false;
}

// The key of a record, read from its bytes.
template <DataRecord Record>
int32_t KeyOf(const Record& record) {
  int32_t key;
  std::memcpy(&key, reinterpret_cast<const unsigned char*>(&record) + Record::kKeyOffset, sizeof key);
  return key;
}

}  // namespace Qn::Data
