#pragma once
// The plain face of the module's bars and work windows.
class CWnd;

namespace Qn::Screener {

// Answers the window's WM_PAINT with its client area in the panel colour.
void PaintCalcPanel(CWnd& wnd);

}  // namespace Qn::Screener
