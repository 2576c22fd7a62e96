#pragma once
// The program's own INI files ("AllUsers.INI", "LOG.TXT") are UTF-16LE with
// a byte-order mark and a comment header that says so.
#include "platform/base/CString.h"

namespace Qn::App {

// The row of stars that frames the comment blocks of these files.
inline constexpr char16_t kIniStarLine[] = u";**********************************************************\r\n";

// Creates (or truncates) the file, with missing folders, and writes the mark
// and the header. No zero character follows a text: the profile functions
// would read it as part of the next line. Failures are silent.
void CreateUnicodeIniFile(const CString& path);
// Appends the text; false when the file does not exist or cannot be opened.
bool AppendUnicodeText(const CString& path, const CString& text);

}  // namespace Qn::App
