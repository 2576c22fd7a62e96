#pragma once
// Commands whose dialogs come later: until then the work window logs the
// command instead of opening anything.
#include "platform/base/Types.h"

namespace Qn::AM::UI {

// Logs that the dialog of the named command is not provided yet.
void LogDialogNotProvided(const WCHAR* command);

}  // namespace Qn::AM::UI
