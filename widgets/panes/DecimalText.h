#pragma once
// Decimal numbers in the panes' texts, read as the C runtime's _wtoi reads
// them: blanks, an optional sign and base-10 digits up to the first other
// character; 0 when the text starts with no number.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::UI {

// Saturated at the 32-bit limits.
int32_t DecimalInt(const CString& text);
// Values of 2^31 and more were written unsigned; the low 32 bits come back.
uint32_t DecimalBits(const CString& text);

}  // namespace Qn::UI
