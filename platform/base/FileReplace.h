#pragma once
// Replacing a file in one step: write a new file beside it, then rename it
// over the old one, so that a failure in between leaves the old file whole.
#include <sys/types.h>

#include <string>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;

// Creates an empty file that did not exist, in the folder of path and named
// after it; returns its path (in Linux form, which the path functions take),
// or the empty text when none can be created.
CString CreateFileBeside(LPCTSTR path);
// The same for a Linux path: opens the new file, created with the mode (the
// umask applies), for writing and sets `created` to its path. Returns the
// descriptor, which the caller closes, or -1.
int OpenFileBeside(const std::string& linuxPath, mode_t mode, std::string& created);
// Renames the file; with MOVEFILE_REPLACE_EXISTING an existing newPath that
// is not a folder is replaced in the same step, otherwise it makes it fail.
BOOL MoveFileEx(LPCTSTR existingPath, LPCTSTR newPath, DWORD flags);
