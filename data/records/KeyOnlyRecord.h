#pragma once
// A record of which the system reads only the int32 key at offset 0; the rest
// is carried as delivered. Record types derive from it by size and by which
// record of a key the key maps keep.
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)
template <size_t Size, bool LastKeyWins = false>
struct KeyOnlyRecord {
  static constexpr size_t kKeyOffset = 0;
  static constexpr bool kLastKeyWins = LastKeyWins;

  int32_t key;
  uint8_t reserved[Size - sizeof(int32_t)];  // not interpreted
};
#pragma pack(pop)

}  // namespace Qn::Data
