// The tool tip: tools are windows or rectangles of windows; mouse messages
// relayed with TTM_RELAYEVENT start the initial delay over a tool, after
// which the tip shows below the pointer without taking the focus, and leaving
// the tool, a click or the automatic pop delay hides it. A tool may leave its
// text to its window, which is asked each time the tip shows or is updated.
#include <algorithm>
#include <vector>

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadding = 3;

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  CString text;
  bool callback = false;  // the text is asked of hwnd
  LPARAM lParam = 0;
};

struct TipState {
  std::vector<Tool> tools;
  int current = -1;  // the tool under the pointer
  POINT at{};        // where the pointer last rested, on the screen
  bool active = true;
  bool shown = false;
  UINT initial = 0;
  UINT autopop = 0;
  int maxWidth = -1;  // wider text wraps; negative: one line
  CString text;       // what the shown tip says
  int wrapWidth = -1;  // the maximum width the shown text was laid out in
  HFONT font = nullptr;
};

void SetAutomaticDelays(TipState& st, UINT initial) {
  st.initial = initial;
  st.autopop = initial * 10;
}

void SetToolText(Tool& tool, LPCTSTR text) {
  tool.callback = text == LPSTR_TEXTCALLBACK;
  tool.text = tool.callback ? CString() : CString(text);
}

int FindTool(const TipState& st, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < st.tools.size(); ++i)
    if (st.tools[i].hwnd == hwnd && st.tools[i].id == id) return static_cast<int>(i);
  return -1;
}

int ToolAt(const TipState& st, HWND hwnd, POINT pt) {
  for (size_t i = 0; i < st.tools.size(); ++i) {
    const Tool& t = st.tools[i];
    const bool hit =
        (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) == hwnd : t.hwnd == hwnd && PtInRect(&t.rect, pt);
    if (hit) return static_cast<int>(i);
  }
  return -1;
}

// Asks the tool's window for its text; our text is UTF-16, so always the wide request.
CString AskText(HWND hwnd, const Tool& tool) {
  if (!IsWindow(tool.hwnd)) return {};
  NMTTDISPINFOW info{};
  info.hdr = {hwnd, tool.id, TTN_GETDISPINFOW};
  info.lpszText = info.szText;
  info.uFlags = tool.flags;
  info.lParam = tool.lParam;
  SendMessage(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
  // A string resource number (we keep no string resources) or the callback mark again is no text.
  if (IS_INTRESOURCE(info.lpszText) || info.lpszText == LPSTR_TEXTCALLBACK) return {};
  if (info.lpszText != info.szText) return CString(info.lpszText);
  // The buffer may have been filled without a terminator.
  const auto* end = std::find(std::begin(info.szText), std::end(info.szText), u'\0');
  return CString(info.szText, static_cast<int>(end - info.szText));
}

UINT TextFormat(int wrapWidth) {
  return DT_LEFT | DT_TOP | DT_NOPREFIX | (wrapWidth < 0 ? DT_SINGLELINE : DT_WORDBREAK);
}

void Pop(HWND hwnd, TipState& st) {
  KillTimer(hwnd, kShowTimer);
  KillTimer(hwnd, kPopTimer);
  if (st.shown) ShowWindow(hwnd, SW_HIDE);
  st.shown = false;
}

// Shows the current tool's text sized to fit; an empty text shows nothing.
void ShowTip(HWND hwnd, TipState& st) {
  KillTimer(hwnd, kShowTimer);
  // The tool's window may change the tools while it answers.
  const Tool tool = st.tools[static_cast<size_t>(st.current)];
  const CString text = tool.callback ? AskText(hwnd, tool) : tool.text;
  st.current = FindTool(st, tool.hwnd, tool.id);
  if (st.current < 0 || text.IsEmpty()) {
    Pop(hwnd, st);
    return;
  }
  st.text = text;
  st.wrapWidth = st.maxWidth;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(st.font));
  RECT size{0, 0, std::max(st.wrapWidth, 0), 0};
  DrawText(dc, text, text.GetLength(), &size, TextFormat(st.wrapWidth) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  SetWindowPos(hwnd, HWND_TOPMOST, st.at.x, st.at.y + GetSystemMetrics(SM_CYCURSOR) / 2,
               size.right + 2 * kPadding + 2, size.bottom + 2 * kPadding + 2, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  st.shown = true;
  SetTimer(hwnd, kPopTimer, st.autopop, nullptr);
}

// A relayed mouse message: moving onto another tool restarts the delay,
// off every tool, out of the window or any button press hides the tip.
void Relay(HWND hwnd, TipState& st, const MSG& msg) {
  if (!st.active) return;
  if (msg.message == WM_MOUSELEAVE) {
    Pop(hwnd, st);
    st.current = -1;
    return;
  }
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
  POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  const int tool = ToolAt(st, msg.hwnd, pt);
  if (msg.message != WM_MOUSEMOVE || tool < 0) {
    Pop(hwnd, st);
    st.current = msg.message == WM_MOUSEMOVE ? -1 : tool;
    return;
  }
  if (tool == st.current) return;
  Pop(hwnd, st);
  st.current = tool;
  ClientToScreen(msg.hwnd, &pt);
  st.at = pt;
  SetTimer(hwnd, kShowTimer, st.initial, nullptr);
}

void PaintToolTip(HWND hwnd, HDC hdc) {
  const TipState& st = *reinterpret_cast<TipState*>(GetWindowLongPtr(hwnd, 0));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(hdc, &client, GetSysColorBrush(COLOR_INFOTEXT));
  if (!st.shown) return;
  HGDIOBJ old = SelectObject(hdc, ControlFont(st.font));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
  // Wrapped in the width it was measured in, so the lines break alike.
  RECT r{client.left + kPadding + 1, client.top + kPadding + 1, client.right, client.bottom};
  if (st.wrapWidth >= 0) r.right = r.left + st.wrapWidth;
  DrawText(hdc, st.text, st.text.GetLength(), &r, TextFormat(st.wrapWidth));
  SelectObject(hdc, old);
}

LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  TipState* state = ControlState<TipState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  TipState& st = *state;
  const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
  switch (message) {
    case WM_CREATE:
      // A tip never takes the focus and stays above its owner.
      SetWindowLongPtr(hwnd, GWL_EXSTYLE,
                       GetWindowLongPtr(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
      SetAutomaticDelays(st, GetDoubleClickTime());
      return 0;
    case WM_PAINT:
      return PaintControl(hwnd, PaintToolTip);
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_SETFONT:
      st.font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(st.font);
    case WM_TIMER:
      if (wParam == kShowTimer && st.current >= 0)
        ShowTip(hwnd, st);
      else if (wParam == kPopTimer)
        Pop(hwnd, st);
      return 0;
    case TTM_ADDTOOL: {
      if (FindTool(st, info->hwnd, info->uId) >= 0) return FALSE;
      Tool tool{info->uFlags, info->hwnd, info->uId, info->rect, {}, false, info->lParam};
      SetToolText(tool, info->lpszText);
      st.tools.push_back(tool);
      return TRUE;
    }
    case TTM_DELTOOL: {
      const int index = FindTool(st, info->hwnd, info->uId);
      if (index < 0) return 0;
      if (index == st.current) Pop(hwnd, st);
      if (index <= st.current) st.current = index == st.current ? -1 : st.current - 1;
      st.tools.erase(st.tools.begin() + index);
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(st.tools.size());
    case TTM_UPDATETIPTEXT: {
      const int index = FindTool(st, info->hwnd, info->uId);
      if (index < 0) return 0;
      SetToolText(st.tools[static_cast<size_t>(index)], info->lpszText);
      if (index == st.current && st.shown) ShowTip(hwnd, st);
      return 0;
    }
    case TTM_UPDATE:
      if (st.shown) ShowTip(hwnd, st);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int previous = st.maxWidth;
      st.maxWidth = std::max(static_cast<int>(lParam), -1);
      return previous;
    }
    case TTM_GETMAXTIPWIDTH:
      return st.maxWidth;
    case TTM_ACTIVATE:
      st.active = wParam != 0;
      if (!st.active) {
        Pop(hwnd, st);
        st.current = -1;
      }
      return 0;
    case TTM_RELAYEVENT:
      Relay(hwnd, st, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_POP:
      // Forgets the tool too, so the next relayed move over it starts the delay again.
      Pop(hwnd, st);
      st.current = -1;
      return 0;
    case TTM_SETDELAYTIME: {
      // A negative time (-1) restores the default, and so does an automatic time of 0.
      const int ms = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
      const UINT time = ms < 0 ? GetDoubleClickTime() * (wParam == TTDT_AUTOPOP ? 10 : 1) : static_cast<UINT>(ms);
      if (wParam == TTDT_AUTOMATIC)
        SetAutomaticDelays(st, ms <= 0 ? GetDoubleClickTime() : time);
      else if (wParam == TTDT_INITIAL)
        st.initial = time;
      else if (wParam == TTDT_AUTOPOP)
        st.autopop = time;
      return 0;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX ToolTipClass() {
  return ControlClass(u"tooltips_class32", ToolTipProc, CS_SAVEBITS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
