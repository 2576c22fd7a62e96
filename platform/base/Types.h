#pragma once
// Windows integer and text types with their Windows widths.
#include <cstdint>

using WCHAR = char16_t;
using TCHAR = char16_t;
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;
using LPCTSTR = const char16_t*;
using LPTSTR = char16_t*;
using LPCSTR = const char*;
using LPSTR = char*;

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using BOOL = int32_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
