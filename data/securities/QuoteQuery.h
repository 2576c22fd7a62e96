#pragma once
// A security code as it goes into a quote query: letters, digits and "."
// as they are, every other character percent-encoded from its UTF-8 bytes,
// so a code can never add a parameter or change the path.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

CString QueryCode(const CString& code);

}  // namespace Qn::Data

namespace Qn::Data {

// The market's quote server for the quote requests: its entry of section
// "HQ" of the server list, lower-cased, before its first "?"; empty without
// an entry or a "?".
CString QuoteServerBase(int32_t market);

}  // namespace Qn::Data
