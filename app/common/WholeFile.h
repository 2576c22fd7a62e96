#pragma once
// A whole file into memory in one read, and bytes into a file in one write.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"

namespace Qn::App {

// Reads the file (others may read it meanwhile) into `bytes`, whose storage
// is reused when it is large enough. 0, or the system's error number; the
// bytes are empty on failure. Files over `maxBytes` are refused (EFBIG).
int ReadWholeFile(const CString& path, std::string& bytes, size_t maxBytes = size_t{1} << 30);

// Creates the file's missing folders, then creates the file, or truncates it,
// or with `append` extends it at its end, and writes the bytes. S_OK, or the
// failure to prepare, open or write; `written` gets the bytes written.
HRESULT WriteWholeFile(const CString& path, std::string_view bytes, bool append = false, size_t* written = nullptr);

}  // namespace Qn::App
