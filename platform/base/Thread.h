#pragma once
// Thread identity and sleeping, Windows-shaped.
#include "platform/base/Types.h"

// A number that names the calling thread for its life; never 0 and never
// given to another thread of the process.
DWORD GetCurrentThreadId();

// Waits in real time: a simulated clock does not shorten it.
void Sleep(DWORD milliseconds);
