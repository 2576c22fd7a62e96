#pragma once
// A text's UTF-8, every one of its units counted.
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

inline std::string Utf8Units(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }
