#pragma once
// How the portfolio dialogs reach their controls: a control that is missing
// is written to the log, and the caller drops what it was doing.
#include "platform/gui/WinDef.h"

namespace Qn::AM::UI {

// The dialog's control of the id; null, after the log line "找不到控件(%u)",
// when the dialog has none.
HWND FindDialogControl(HWND dialog, UINT id);

}  // namespace Qn::AM::UI
