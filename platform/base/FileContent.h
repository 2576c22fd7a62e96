#pragma once
// Whole-file reads and writes. A write replaces the file in one step, so a
// reader sees the old content or the new one, never a part of it, and a
// crash of the process or of the system leaves one of them whole.
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Types.h"

// The whole content of a file; FALSE when it cannot be opened or read.
BOOL ReadFileContent(LPCTSTR path, std::vector<BYTE>& content);

// As ReadFileContent for a Linux path, also giving the status of the file
// read, taken before its content.
BOOL ReadLinuxFileContent(const std::string& linuxPath, std::vector<BYTE>& content, struct stat& status);

// As ReadFileContent, for files that may carry secrets: FALSE also unless the
// path is a regular file (not a link) that belongs to the current user and
// that no one else may write.
BOOL ReadOwnerOnlyFileContent(LPCTSTR path, std::vector<BYTE>& content);

// Writes the bytes to a new file beside the path and renames it over the
// path. A replaced file keeps its permissions, a new one gets the process
// default; ownerOnly makes it readable and writable by its owner alone.
// FALSE when the folder is missing or the file cannot be written or flushed
// to the disk.
BOOL ReplaceFileContent(LPCTSTR path, const void* data, size_t size, bool ownerOnly = false);
