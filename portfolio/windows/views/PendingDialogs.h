#pragma once
// Grid commands whose dialogs come later: until then a page logs the command
// instead of opening anything.
#include <span>

#include "platform/base/Types.h"

namespace Qn::AM::UI {

// Logs that the dialog of the named command is not provided yet.
void LogDialogNotProvided(const WCHAR* command);
// Logs the line of the command when the message is one of `commands` and a
// command with a pending dialog (portfolio import);
// false, logging nothing, otherwise.
bool LogPendingDialogCommand(UINT message, std::span<const UINT> commands);

}  // namespace Qn::AM::UI
