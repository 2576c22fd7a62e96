#pragma once
// The Portfolio library's resources: its module in the resource registry and
// the dialog templates its dialogs are made from. Each dialog's source file
// registers its template as the library loads, so `CDialog(id)` finds it.
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/WinDef.h"

namespace Qn::AM::UI {

HINSTANCE PortfolioModule();
// Registers the template under the id; true, for a constant to keep.
bool RegisterPortfolioDialog(UINT id, const DialogTemplateBuilder& builder);

// The portfolio dialogs' look: a modal frame with caption and close box.
inline constexpr DWORD kPortfolioDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
// The look of dialogs that place themselves in OnInitDialog: the platform
// centres a DS_CENTER dialog after WM_INITDIALOG, undoing their placement.
inline constexpr DWORD kPortfolioPlacedDialogStyle = kPortfolioDialogStyle & ~DS_CENTER;
// Their controls are visible children; labels and group boxes share one id.
inline constexpr DWORD kPortfolioControlStyle = WS_CHILD | WS_VISIBLE;
inline constexpr WORD kPortfolioStaticId = 0xFFFF;

}  // namespace Qn::AM::UI
