#pragma once
// Appends an integer to a byte string in little-endian order, as every
// format of the data services stores it.
#include <cstddef>
#include <string>
#include <type_traits>

namespace Qn::Services {

template <class Integer>
void AppendLittleEndian(std::string& bytes, Integer value) {
  const auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
  for (size_t i = 0; i < sizeof(Integer); ++i)
    bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace Qn::Services
