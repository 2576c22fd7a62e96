#pragma once
// The debugger's output channel. Without a debugger the text goes nowhere,
// as on Windows without one attached; with the environment variable
// QN_DEBUG_OUTPUT set it goes to standard error. A hook, when set, receives
// every text instead (tests read what the code reported).
#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

using DebugOutputHook = std::function<void(const CString& text)>;

void OutputDebugString(LPCTSTR text);
// Installs the hook (an empty one removes it); returns the previous one.
DebugOutputHook SetDebugOutputHook(DebugOutputHook hook);
