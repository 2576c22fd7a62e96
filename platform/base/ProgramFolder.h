#pragma once
// The folder of the running program, where its settings and data live.
#include "platform/base/CString.h"

// The folder ending in a backslash: the environment variable QN_HOME when it
// is set (tests and installations give their own), else the folder of the
// running executable. A Linux folder keeps its '/' separators; the path
// functions accept both.
CString GetProgramFolder();

// The program folder followed by the executable's file name, as
// GetModuleFileName gives it (QN_HOME moves it too).
CString GetProgramFilePath();

// The running executable file itself, wherever QN_HOME points.
CString GetRunningProgramPath();
