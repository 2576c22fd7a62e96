#pragma once
// A whole file into memory in one read.
#include <cstddef>
#include <string>

#include "platform/base/CString.h"

namespace Qn::App {

// Reads the file (others may read it meanwhile) into `bytes`, whose storage
// is reused when it is large enough. 0, or the system's error number; the
// bytes are empty on failure. Files over `maxBytes` are refused (EFBIG).
int ReadWholeFile(const CString& path, std::string& bytes, size_t maxBytes = size_t{1} << 30);

}  // namespace Qn::App
