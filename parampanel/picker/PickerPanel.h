#pragma once
// What the two picker panels share: the title band at the top, the tab strip
// below it, and their painting.
#include "platform/gui/WinDef.h"

class CWnd;

inline constexpr int kPickerTitleHeight = 21;
inline constexpr int kPickerTabTop = 23;
inline constexpr int kPickerTabHeight = 27;

// Paints the panel (WM_PAINT): the calculation panel colour, and the top
// 21 pixels in the button-shadow colour with the title in white in the
// calculation font, 4 pixels in from the sides.
void PaintPickerPanel(CWnd& panel, const char16_t* title);
