#pragma once
// Text as both services speak it: UTF-16LE code units without a byte-order
// mark or a terminating zero going out, read up to the first zero coming in
// (an odd last byte is left out).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/CString.h"

// The document every request to either service starts from.
inline constexpr const char16_t* kServiceRequestDocument =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?><data></data>";

std::string ToUtf16LeBytes(const CString& text);
CString FromUtf16LeBytes(const uint8_t* bytes, size_t size);
// The same text as UTF-8, without holding it whole as UTF-16 on the way.
std::string Utf8FromUtf16LeBytes(const uint8_t* bytes, size_t size);
