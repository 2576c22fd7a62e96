#pragma once
// The colour stores' reads and writes through the private-profile
// functions: texts of up to 255 characters, decimal numbers.
#include "platform/base/CString.h"

CString ReadIniText(const CString& file, const CString& section, const CString& key, int bufferSize = 255);
// The signed decimal number of the value, or the default when the key is missing.
int ReadIniInt(const CString& file, const CString& section, const CString& key, int defaultValue);
bool HasIniKey(const CString& file, const CString& section, const CString& key);
bool WriteIniText(const CString& file, const CString& section, const CString& key, const CString& value);
bool WriteIniInt(const CString& file, const CString& section, const CString& key, int value);
// The key with the number in place of its %d.
CString NumberedKey(const char16_t* format, int number);
