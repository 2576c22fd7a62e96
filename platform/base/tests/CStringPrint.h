#pragma once
// Failure messages show a CString as its text.
#include <ostream>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << ToUtf8(text.View()) << '"'; }
