#pragma once
// Text conversions at the Linux boundaries: UTF-8 for file names, the
// terminal and the toolkit; the 8-bit "ANSI" code page (CP936, GBK) for
// legacy files and 8-bit arguments. None of them depends on the process locale.
#include <string>
#include <string_view>

#include "platform/base/CString.h"

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Each ill-formed sequence (its longest valid prefix) becomes one U+FFFD.
CString FromUtf8(std::string_view text);

// A character CP936 cannot hold becomes '?', as Windows' default character.
std::string ToAnsi(std::u16string_view text);
// A byte that does not start a valid CP936 character becomes U+FFFD.
CString FromAnsi(std::string_view text);

// Bytes in the named character set (a web page's charset: "UTF-8", "GBK",
// "Big5", ...; any case). GBK and GB2312 decode as GB18030, their superset,
// as browsers do; an unknown name decodes as UTF-8. A byte that does not
// start a valid character becomes U+FFFD.
CString FromCharset(std::string_view bytes, std::string_view charset);
