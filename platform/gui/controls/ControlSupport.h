#pragma once
// What the standard controls share: notifying the parent, the font kept in
// the window's extra bytes, the parent's colours, and clipboard text.
#include "platform/base/CString.h"
#include "platform/gui/Window.h"

// WM_COMMAND with the control's id and the code to its parent.
void NotifyParent(HWND control, WORD code);
// The control's window style (GWL_STYLE).
DWORD ControlStyle(HWND control);
// The control's font (WM_SETFONT) or the default GUI font.
HFONT ControlFont(HFONT font);
// The height of a line of text in the control's font (the default GUI font for null).
int ControlTextHeight(HWND control, HFONT font);
// Asks the parent for the background brush with WM_CTLCOLOR*, having set up
// the DC's colours; the parent's default is the system's.
HBRUSH ParentBrush(HWND control, HDC hdc, UINT ctlColorMessage);
// Fills the rectangle with a solid brush of the colour.
void FillSolid(HDC hdc, const RECT& rect, COLORREF color);
// A control class: its procedure, class style, extra bytes and cursor.
WNDCLASSEX ControlClass(LPCTSTR name, WNDPROC proc, UINT style, int extraBytes, LPCTSTR cursor);
// WM_PAINT: the paint function between BeginPaint and EndPaint.
LRESULT PaintControl(HWND hwnd, void (*paint)(HWND, HDC));
// The font (kept at fontOffset of the extra bytes), enabling and text
// messages of controls that draw their text; false for other messages.
bool FontAndTextMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int fontOffset, LRESULT& result);
// The control's state object, kept in its first extra bytes: made at
// WM_NCCREATE, freed at WM_NCDESTROY. Null, with the default answer in
// result, for those two messages and while there is no state.
template <class State>
State* ControlState(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NCCREATE) SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(new State));
  auto* state = reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
  if (message == WM_NCDESTROY) {
    delete state;
    SetWindowLongPtr(hwnd, 0, 0);
  }
  if (message != WM_NCCREATE && message != WM_NCDESTROY && state) return state;
  result = DefWindowProc(hwnd, message, wParam, lParam);
  return nullptr;
}

// The clipboard's text, or nothing when it holds none or is busy.
bool ReadClipboardText(HWND owner, CString& text);
bool WriteClipboardText(HWND owner, const CString& text);
