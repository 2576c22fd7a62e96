#pragma once
// The text of a fixed 8-bit field of a record: CP936 converted,
// ending at the first NUL or after `used` bytes, so a field without a NUL
// never runs into the next one. A lead byte whose second byte lies past the
// end is dropped: a full field cut inside a character shows whole
// characters only.
#include <cstring>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

inline CString FieldText(const char* field, size_t used) {
  const size_t length = strnlen(field, used);
  size_t whole = 0;
  while (whole < length) {
    const auto byte = static_cast<unsigned char>(field[whole]);
    const size_t width = byte >= 0x81 && byte <= 0xFE ? 2 : 1;
    if (whole + width > length)
      break;
    whole += width;
  }
  return FromAnsi(std::string_view(field, whole));
}

// The text of a char array field of a record.
template <size_t N>
CString FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

}  // namespace Qn::Data
