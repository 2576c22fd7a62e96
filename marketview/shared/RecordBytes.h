#pragma once
// One little-endian field of a data-file record held in memory. The caller
// has checked that the bytes are there.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace Qn::MarketView {

template <class T>
T ReadRecordField(std::string_view bytes, size_t offset) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace Qn::MarketView
