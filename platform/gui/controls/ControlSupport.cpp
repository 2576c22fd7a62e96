/*
 * Gives the window procedures of controls the steps they have in common: telling the parent,
 * choosing fonts and brushes, painting, and moving text to and from the clipboard. It keeps no
 * state of its own; a font handle is either passed in by the caller or kept in the control
 * window's extra bytes. What a function opens or creates here it also releases before returning,
 * except a clipboard block that SetClipboardData has accepted.
 */
#include "platform/gui/controls/ControlSupport.h"

#include <cstring>

#include "platform/gui/Clipboard.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"

void NotifyParent(HWND control, WORD code) {
  SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
              reinterpret_cast<LPARAM>(control));
}

DWORD ControlStyle(HWND control) { return static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE)); }

HFONT ControlFont(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

int ControlTextHeight(HWND control, HFONT font) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, ControlFont(font));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The DC's first font goes back before the release, so the control's font is not left selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return tm.tmHeight;
}

HBRUSH ParentBrush(HWND control, HDC hdc, UINT ctlColorMessage) {
  HWND parent = GetParent(control);
  return reinterpret_cast<HBRUSH>(SendMessage(parent ? parent : control, ctlColorMessage,
                                              reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control)));
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, &rect, brush);
  DeleteObject(brush);
}

WNDCLASSEX ControlClass(LPCTSTR name, WNDPROC proc, UINT style, int extraBytes, LPCTSTR cursor) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.lpszClassName = name;
  return wc;
}

LRESULT PaintControl(HWND hwnd, void (*paint)(HWND, HDC)) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  paint(hwnd, hdc);
  EndPaint(hwnd, &ps);
  return 0;
}

bool FontAndTextMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int fontOffset, LRESULT& result) {
  // Zero is the answer for WM_SETFONT and WM_ENABLE, whose cases set no result.
  result = 0;
  switch (message) {
    case WM_SETFONT:
      SetWindowLongPtr(hwnd, fontOffset, static_cast<LONG_PTR>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return true;
    case WM_GETFONT: result = GetWindowLongPtr(hwnd, fontOffset); return true;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return true;
    case WM_SETTEXT:
      // DefWindowProc stores the new text first, so the repaint requested next shows it.
      result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return true;
  }
  return false;
}

bool ReadClipboardText(HWND owner, CString& text) {
  if (!OpenClipboard(owner)) return false;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* units = data ? static_cast<const WCHAR*>(GlobalLock(data)) : nullptr;
  if (units) {
    // The block can be larger than the text or lack a final zero, so the scan stops at whichever
    // comes first.
    const size_t size = GlobalSize(data) / sizeof(WCHAR);
    size_t length = 0;
    while (length < size && units[length]) ++length;
    text = CString(units, static_cast<int>(length));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return units != nullptr;
}

bool WriteClipboardText(HWND owner, const CString& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // One unit more than the length, for the terminating zero: three two-byte characters take 8
  // bytes.
  const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(WCHAR);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool done = false;
  if (void* p = block ? GlobalLock(block) : nullptr) {
    std::memcpy(p, static_cast<LPCTSTR>(text), bytes);
    GlobalUnlock(block);
    done = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  }
  // After SetClipboardData succeeds the system owns the block, so it is freed only when locking or
  // handing over failed.
  if (!done && block) GlobalFree(block);
  CloseClipboard();
  return done;
}
