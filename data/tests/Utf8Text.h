#pragma once
// A text's UTF-8, up to its first zero unit.
#include <string>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

inline std::string Utf8(const CString& text) { return ToUtf8(text.GetString()); }
