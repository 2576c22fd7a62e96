#pragma once
// The up-down control's position as its buddy shows it, and read back from
// whatever the buddy holds: decimal (signed, in groups of three digits
// unless plain) or hexadecimal (unsigned, "0x" and at least four digits).
#include <cstdint>

#include "platform/base/CString.h"

CString UpDownPositionText(int pos, int base, bool plain);

// Blanks around, then for base 10 a sign and digits that group separators
// may split, for base 16 an optional "0x" and hexadecimal digits of at most
// 32 bits (read as the position they show); false for anything else. A
// value far beyond 32 bits comes out as a large one, outside any range.
bool ReadUpDownText(const CString& text, int base, int64_t& value);
