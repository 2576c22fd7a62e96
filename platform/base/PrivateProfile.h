#pragma once
// Windows' private-profile (INI) functions. Files in UTF-16LE with the mark
// FF FE and 8-bit (CP936) files are both read, and a file keeps its encoding
// when written; a new file is UTF-16LE with the mark. Section and key names
// match ignoring case, and blanks around names and values do not count.
// Writes replace the file in one step, and writers in several threads of the
// process are serialised. Reads take the parsed file from ProfileCache while
// the file is unchanged.
#include "platform/base/Types.h"

// Copies the value of the key (the default when the file, section or key is
// missing; a null default is the empty text) into the buffer, cut to size - 1
// units and ended by a zero; returns the units copied. A null key lists the
// section's key names, a null section the section names: each name ends with
// a zero and the list with one more; a list cut to the buffer ends with two
// zeros and returns size - 2.
DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                              LPCWSTR path);
// The section names, as GetPrivateProfileString with a null section.
DWORD GetPrivateProfileSectionNames(LPWSTR buffer, DWORD size, LPCWSTR path);
// The decimal number at the start of the value (0 when it has none), or the
// default when the key is missing.
UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, int32_t defaultValue, LPCWSTR path);
// Sets the key's value, creating the file, the section or the key as needed.
// A null value removes the key, a null key the whole section. FALSE when the
// file cannot be written (its folder must exist) or the section is null.
BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR path);

// The wide names under which the system's code calls them.
inline constexpr auto& GetPrivateProfileStringW = GetPrivateProfileString;
inline constexpr auto& GetPrivateProfileSectionNamesW = GetPrivateProfileSectionNames;
inline constexpr auto& GetPrivateProfileIntW = GetPrivateProfileInt;
inline constexpr auto& WritePrivateProfileStringW = WritePrivateProfileString;
