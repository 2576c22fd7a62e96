#pragma once
// The name of the user the process runs as.
#include "platform/base/Types.h"

// size: the buffer's capacity in characters; receives the length with the
// terminator (on failure: the capacity needed). FALSE when the buffer is too
// small or the name cannot be read.
BOOL GetUserName(LPTSTR buffer, DWORD* size);
