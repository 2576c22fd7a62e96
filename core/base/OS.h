#pragma once
// File-system helpers on Windows-form paths.
#include <cstdint>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"

namespace MorLib::OS {

// Copies count bytes (0: the rest of from) from the current position of from
// to the current position of to. Returns the bytes copied, fewer when from
// ends first. The files' own exceptions pass through.
uint64_t CopyFileToFile(CFile& to, CFile& from, uint64_t count);

// Creates every missing folder of the path, walking its backslashes from the
// start. True when the whole path exists at the end; never throws.
bool CreatePath(CString path);

// Whether the folder holds an entry other than "." and ".." that matches the
// pattern (wildcards allowed).
bool IsDirectoryHasFile(CString directory, CString pattern);

}  // namespace MorLib::OS
