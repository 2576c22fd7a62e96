#pragma once
// The fields of the record encoders: little-endian doubles, zero filler and
// CP936 texts in fields of a fixed width.
#include <bit>
#include <cstdint>
#include <string>

#include "services/DataFileRecords.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

inline void AppendFloat(std::string& bytes, float value) {
  AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value));
}
inline void AppendDouble(std::string& bytes, double value) {
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(value));
}
inline void AppendZeros(std::string& bytes, size_t count) { bytes.append(count, '\0'); }
// A CP936 text in a field of `width` bytes; a longer text is cut.
inline void AppendText(std::string& bytes, const std::string& utf8, size_t width) {
  const std::string ansi = ToCp936(utf8).substr(0, width);
  bytes += ansi;
  AppendZeros(bytes, width - ansi.size());
}

}  // namespace Qn::Services
