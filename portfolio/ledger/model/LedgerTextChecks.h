#pragma once
// The checks that the ledger's entry dialogs and the account import apply to
// what users type: names and passwords, remarks, numbers, security codes and
// time values. Each answers whether the input is acceptable.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::AM {

// User names, account names and passwords: 3 to 16 characters of 0-9, A-Z,
// a-z, "-" and "_", not made of "-" and "_" alone in the form that trimming
// "-" and then "_" from both ends empties ("-_-" is refused, "_-_" accepted).
bool IsValidNameOrPassword(const CString& text);
// At most 250 characters.
bool IsValidRemark(const CString& text);
// Digits with at most one "." and no sign; a lone "." passes, "" does not.
bool IsDecimalText(const CString& text);
// Digits and the letters A-Z with at most one "."; not empty.
bool IsSecurityCodeText(const CString& text);
// Digits only; not empty.
bool IsDigitText(const CString& text);
// The value converts to local time (1970 to 3000) and its year is at most
// 2038; false for null.
bool IsValidTimeValue(const int64_t* time);

}  // namespace Qn::AM
