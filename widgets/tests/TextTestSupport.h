#pragma once
// Text as UTF-8, for the tests' comparisons and failure messages.
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

namespace texttest {

inline std::string U8(const CString& s) { return ToUtf8(s.View()); }
inline std::string U8(std::u16string_view s) { return ToUtf8(s); }
inline std::string U8(const std::u16string& s) { return ToUtf8(s); }

}  // namespace texttest
