#pragma once
// The text of a fixed 8-bit field of a record: CP936 converted,
// ending at the first NUL or after `used` bytes, so a field without a NUL
// never runs into the next one.
#include <cstring>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

inline CString FieldText(const char* field, size_t used) {
  return FromAnsi(std::string_view(field, strnlen(field, used)));
}

}  // namespace Qn::Data
