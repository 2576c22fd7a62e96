#pragma once
// The colours the GDI tests draw with: black ink on white paper.
#include "platform/gui/WinDef.h"

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
