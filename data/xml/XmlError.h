#pragma once
// The failures the XML wrapper lets through, as the DOM reports them: a COM
// error (`_com_error`) carrying one of these codes. Operations that find
// nothing answer null or empty instead; only misuse and refused edits raise.
#include <cstdint>

#include "core/ado/ComError.h"

namespace XmlCode {
inline constexpr uint32_t Pointer = 0x80004003u;          // no object where one is needed (E_POINTER)
inline constexpr uint32_t Fail = 0x80004005u;             // refused: a broken query or a misplaced node (E_FAIL)
inline constexpr uint32_t InvalidArgument = 0x80070057u;  // a node that is not a child of this one (E_INVALIDARG)
}  // namespace XmlCode

[[noreturn]] inline void ThrowXmlError(uint32_t code) {
  throw _com_error(code, CString(), u"XML DOM");
}
