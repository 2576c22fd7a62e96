#pragma once
// An int32 field of a reply or a file, read from wherever it lies.
#include <cstdint>
#include <cstring>

namespace Qn::Data {

inline int32_t ReadInt32(const uint8_t* bytes) {
  int32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace Qn::Data
