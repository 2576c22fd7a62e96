#pragma once
// Record bytes written field by field, little-endian, as the data services
// lay them out: the tests build their files from the layouts, not from the
// record types they check.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "services/LittleEndian.h"

class RecordBytes {
 public:
  RecordBytes& I32(int32_t value) {
    Qn::Services::AppendLittleEndian(bytes, value);
    return *this;
  }
  RecordBytes& F32(float value) {
    Qn::Services::AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value));
    return *this;
  }
  RecordBytes& F64(double value) {
    Qn::Services::AppendLittleEndian(bytes, std::bit_cast<uint64_t>(value));
    return *this;
  }
  RecordBytes& Byte(uint8_t value) {
    bytes += static_cast<char>(value);
    return *this;
  }
  // `count` bytes of `fill` (fields the system does not read).
  RecordBytes& Fill(size_t count, char fill = '\x5A') {
    bytes.append(count, fill);
    return *this;
  }
  // A text field of `width` bytes, zero-padded.
  RecordBytes& Text(std::string_view text, size_t width) {
    bytes += text;
    bytes.append(width - text.size(), '\0');
    return *this;
  }

  // The bytes as one record of the type; they must be exactly its size.
  template <class Record>
  Record As() const {
    Record record{};
    if (bytes.size() == sizeof record)
      std::memcpy(&record, bytes.data(), sizeof record);
    else
      ADD_FAILURE() << bytes.size() << " bytes for a record of " << sizeof record;
    return record;
  }

  std::string bytes;
};
