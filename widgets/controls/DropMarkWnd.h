#pragma once
// The mark that shows where a dragged row or column would land: a hidden
// child window painted in one colour, which the drag shows and moves.
#include "platform/mfc/CWnd.h"

class DropMarkWnd : public CWnd {
 public:
  explicit DropMarkWnd(COLORREF color) : m_color(color) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF m_color;
};
