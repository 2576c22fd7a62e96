#pragma once
// The file and log steps of the data-file family, outside the templates. No
// exception leaves them: a failure is a false or negative answer.
#include <cstdint>

#include "platform/base/CFile.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// The largest file the family reads: lengths are int32 in its records and messages.
inline constexpr int64_t kLargestDataFile = INT32_MAX;

// Opens the file for reading, sharing reading and writing with other openers.
bool OpenShared(CFile& file, const CString& path);
// The file's length in 64 bits; -1 when it cannot be taken.
int64_t FileLength(CFile& file);
// The bytes left from the current position to the end; -1 when unknown.
int64_t BytesLeft(CFile& file);
// Reads up to `bytes` (below 2 GB) from the current position: the number of
// bytes read, fewer only at the end of the file; -1 on a read error.
int64_t ReadBytes(CFile& file, void* buffer, int64_t bytes);

// One line in the system log.
void LogDataFile(const CString& text);

}  // namespace Qn::Data
