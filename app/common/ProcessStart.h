#pragma once
// Starting another program of the system (the updater, or the terminal
// again from the updater): an argument vector handed to the program as it
// is, no shell, so no argument can change what runs.
#include <vector>

#include "app/common/Logger.h"
#include "platform/base/CString.h"

namespace Qn::App {

// Starts the program in a process group of its own, with no descriptor of
// this process but the standard three, and does not wait for it (the
// system collects it once this program has ended: a start is a hand-off).
// 0, or the
// system's error number when it cannot be started.
int StartProcess(const CString& program, const std::vector<CString>& arguments);
// The same, a failure logged at the level as "启动 <program> 失败，<error
// text>(0x<result>)"; whether the program started.
bool StartProcessLogged(const CString& program, const std::vector<CString>& arguments, Logger::Level level);

}  // namespace Qn::App
