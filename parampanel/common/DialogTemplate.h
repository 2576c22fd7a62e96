#pragma once
// The in-memory dialog templates of the calculation dialogs: a header with
// no menu, the dialog class, a caption and the dialogs' font ("宋体", 9
// points), and no controls; each dialog makes its children in code. The
// block must live as long as the dialog is made from it.
#include <vector>

#include "platform/gui/Dialog.h"

// Sizes in dialog units; DS_SETFONT is added to the style.
std::vector<BYTE> CalcDialogTemplate(DWORD style, short width, short height, const char16_t* caption);
