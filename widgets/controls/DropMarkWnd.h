#pragma once
// The mark that shows where a dragged row or column would land: a hidden
// child window painted in one colour, which the drag shows and moves.
#include "platform/mfc/CWnd.h"

class DropMarkWnd : public CWnd {
 public:
  explicit DropMarkWnd(COLORREF color) : m_color(color) {}

  // The hidden mark inside `parent`. It is disabled, so the mouse and
  // WindowFromPoint pass through it: a drop released over the mark belongs
  // to the window beneath it.
  BOOL Create(CWnd* parent, UINT id);
  using CWnd::Create;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF m_color;
};
