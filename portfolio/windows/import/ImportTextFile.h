#pragma once
// The text of a file the user loads for a record import. Files come from
// other programs in either of the two encodings Chinese users meet: UTF-8
// (with or without a byte-order mark) when the bytes are valid UTF-8, else
// the ANSI code page (CP936).
#include <string_view>

#include "platform/base/CString.h"

namespace Qn::AM::UI::DLG {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The bytes decoded as above, a leading UTF-8 byte-order mark dropped.
CString DecodeImportText(std::string_view bytes);
// The file's lines, each followed by "\r\n"; false when it cannot be read.
bool ReadImportTextFile(const CString& path, CString& text);

}  // namespace Qn::AM::UI::DLG
