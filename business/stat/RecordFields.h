#pragma once
// A field of a fixed-layout data file record, read at its byte offset.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Qn::Business {

template <class Value>
Value FieldAt(const void* record, size_t offset) {
  Value value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}

}  // namespace Qn::Business
