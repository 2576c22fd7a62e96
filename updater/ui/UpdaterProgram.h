#pragma once
// The updater's start and end: the log lines, one instance per user, the
// command line, the manifest made when missing, the dialog, and the
// replacement of the running updater by a newer one it installed.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Updater {

// The lock that keeps a second updater from starting.
inline constexpr const char* kUpdaterInstanceName = "VantorUpdater-RC-46091D75-2C44-4812-B78F-FF656ADA3916";

// The dialog's result (2 after a normal end), or -1 when another updater runs.
int RunUpdater(const std::vector<CString>& arguments);

}  // namespace Qn::Updater
