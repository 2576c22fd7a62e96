#pragma once
// The request bodies of the fund services (NAV growth, money-market income):
// 32-bit ints, least significant byte first.
#include <cstdint>
#include <vector>

namespace Qn::Business {

inline void PutInt(std::vector<uint8_t>& bytes, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<uint8_t>(u >> shift));
}

}  // namespace Qn::Business
