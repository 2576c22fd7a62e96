#pragma once
// The UTF-16LE bytes of a text as a file holds them, without byte-order mark.
#include <string>
#include <string_view>

#include "platform/base/tests/Utf16File.h"

inline std::string Utf16Bytes(std::u16string_view text) { return Utf16File(text).substr(2); }
