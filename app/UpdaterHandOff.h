#pragma once
// The hand-off to the updater "VantorUpdater", which sits beside the running
// program file. With [Deployment] ApplicationUpdates 0 (install updates) the program
// starts it before its own start-up when AutomaticUpdates is 0 ("-p <program>
// /s": the updater starts the program again with "-p <updater>"), and once
// more at its end ("-p <program>"). A missing updater is logged and the
// program goes on.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::App {

// A Linux path.
CString UpdaterPath();

// True when the updater was started and this start ends here. A start by
// the updater ("-p" or "-P" first) never hands off again.
bool HandOffAtStart(const std::vector<CString>& arguments, const CString& updater = UpdaterPath());
void HandOffAtExit(const CString& updater = UpdaterPath());

}  // namespace Qn::App
