#pragma once
// Setting the attributes of a file. Of the Windows attributes only
// FILE_ATTRIBUTE_READONLY means something on Linux: it takes the write
// permissions away; without it the owner may write.
#include "platform/base/FileSystem.h"
#include "platform/base/Types.h"

// FALSE when the file is missing or its permissions cannot be changed; a
// symbolic link is not followed (and cannot be changed).
BOOL SetFileAttributes(LPCTSTR path, DWORD attributes);
