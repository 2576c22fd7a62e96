// What a window does with a message its procedure leaves to the system.
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/gui/backend/Backend.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/CaptionButtons.h"
#include "platform/gui/CaptionDrag.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/IconTable.h"
#include "platform/gui/KeyMenu.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/NonClient.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBarTrack.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

bool IsChildWindow(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

// Answers 0 without a class brush, which tells the sender that the background is still to be
// erased. Otherwise only the clip box is filled, not the whole client area.
LRESULT EraseBackground(HWND hwnd, HDC hdc) {
  HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
  if (!brush) return 0;
  RECT r;
  GetClipBox(hdc, &r);
  FillRect(hdc, &r, brush);
  return 1;
}

LRESULT SetCursorFor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // The parent is asked first, and its own default handling asks its parent in turn, so an
  // ancestor can settle the cursor for everything inside it.
  if (IsChildWindow(hwnd) && SendMessage(GetParent(hwnd), WM_SETCURSOR, wParam, lParam)) return TRUE;
  // Hit codes are signed 16-bit values: 0xFFFE in the low word must become -2 (HTERROR), not
  // 65534.
  const int hit = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
  LPCTSTR shape = IDC_ARROW;
  switch (hit) {
    case HTCLIENT: {
      HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtr(hwnd, GCLP_HCURSOR));
      if (cursor) SetCursor(cursor);
      // Without a class cursor the shape stays as it is, and the 0 lets a child that asked go on
      // with its own choice.
      return cursor != nullptr;
    }
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
  }
  SetCursor(LoadCursor(nullptr, shape));
  return TRUE;
}

// Derives WM_SIZE and WM_MOVE from the one position message. A window procedure that handles
// WM_WINDOWPOSCHANGED without passing it on gets neither from here.
LRESULT PositionChanged(HWND hwnd, const WINDOWPOS* wp) {
  RECT client;
  GetClientRect(hwnd, &client);
  // A changed frame can alter the client area though the window keeps its size, so it also brings
  // WM_SIZE.
  if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
    // Minimised is tested first, as a window can be minimised while it still counts as maximised.
    const WPARAM kind = IsIconic(hwnd) ? SIZE_MINIMIZED : IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  }
  if (!(wp->flags & SWP_NOMOVE)) {
    // WM_MOVE reports the client area's corner, not the window's: on the screen for a top-level
    // window, in the parent's client area for a child. A child's client area at screen (110, 130)
    // in a parent's at (100, 100) gives (10, 30).
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    if (IsChildWindow(hwnd)) ScreenToClient(GetParent(hwnd), &origin);
    SendMessage(hwnd, WM_MOVE, 0, MAKEPOINTLPARAM(origin.x, origin.y));
  }
  return 0;
}

// The colours go into the control's DC and the matching brush is the answer, so the text
// background and the area around it agree. The brush is the system's, and the receiver must not
// delete it.
LRESULT ControlColor(UINT message, HDC hdc) {
  const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

// A top-level window's text is also the desktop's title for it.
bool StoreWindowText(HWND hwnd, LPCTSTR text) {
  // Copied under the lock so that the backend can be called after it is released.
  CString title;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return false;
    w->text = text ? text : u"";
    if (!IsTopLevel(*w)) return true;
    title = w->text;
  }
  GetBackend().SetTitle(hwnd, title);
  return true;
}

// Other kinds than ICON_BIG and ICON_SMALL change nothing.
LRESULT StoreWindowIcon(HWND hwnd, WPARAM kind, HICON icon) {
  if (kind != ICON_BIG && kind != ICON_SMALL) return 0;
  HICON old = nullptr;
  bool shown = false;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return 0;
    // The previous icon goes back to the sender of WM_SETICON; it is not freed here.
    old = std::exchange(kind == ICON_BIG ? w->bigIcon : w->smallIcon, icon);
    // Only the big icon of a top-level window reaches the desktop. One without a picture in the
    // icon table, null included, clears it there.
    shown = kind == ICON_BIG && IsTopLevel(*w);
  }
  if (shown) {
    const std::optional<IconEntry> entry = FindIconEntry(icon);
    GetBackend().SetIcon(hwnd, entry && entry->picture ? entry->picture.get() : nullptr);
  }
  return reinterpret_cast<LRESULT>(old);
}

LRESULT StoredWindowIcon(HWND hwnd, WPARAM kind) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || (kind != ICON_BIG && kind != ICON_SMALL)) return 0;
  return reinterpret_cast<LRESULT>(kind == ICON_BIG ? w->bigIcon : w->smallIcon);
}

// A press of the left button in the frame: on a caption button, on the
// caption (a drag; doubled, maximise or restore), on a scroll bar.
void PressFrame(HWND hwnd, UINT message, int hit, POINT pt) {
  switch (hit) {
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON: TrackCaptionButton(hwnd, hit, pt); return;
    case HTCAPTION:
      // The other message is a double click. It restores a maximised or minimised window and
      // maximises any other, but does nothing without a maximise box.
      if (message == WM_NCLBUTTONDOWN)
        TrackCaptionDrag(hwnd, pt);
      else if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX)
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) || IsIconic(hwnd) ? SC_RESTORE : SC_MAXIMIZE,
                    MAKEPOINTLPARAM(pt.x, pt.y));
      return;
  }
  // Every hit code not dealt with above ends up here, not just those of scroll bars.
  TrackWindowScrollBar(hwnd, hit, pt);
}

}  // namespace

// Messages not listed answer 0. The lock on the window table is held only while a window's data
// are read or changed, and released before anything is painted or sent.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      StoreWindowText(hwnd, cs ? cs->lpszName : nullptr);
      return TRUE;
    }
    case WM_NCCALCSIZE: return DefNcCalcSize(hwnd, wParam, lParam);
    // The coordinates are signed, since a screen left of or above the primary one has negative
    // positions.
    case WM_NCHITTEST: return DefNcHitTest(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: DefNcPaint(hwnd); return 0;
    case WM_NCACTIVATE: {
      {
        std::lock_guard<std::recursive_mutex> guard(Windows().lock);
        // The flag must be stored before the frame is painted again below, so that the painting
        // finds the new state.
        if (WindowData* w = FindWindowData(hwnd)) w->ncActive = wParam != 0;
      }
      DefNcPaint(hwnd);
      return TRUE;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      PressFrame(hwnd, message, static_cast<int>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCLBUTTONUP:
      ReleaseCaptionButton(hwnd, static_cast<int>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_ERASEBKGND: return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair validates the update region; without it WM_PAINT would keep
      // coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: return PositionChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT: {
      if (!StoreWindowText(hwnd, reinterpret_cast<LPCTSTR>(lParam))) return FALSE;
      // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so a plain test would also be
      // true for a window with just a border. Only the frame is redrawn, as the text appears in
      // the caption.
      if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPTSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::lock_guard<std::recursive_mutex> guard(Windows().lock);
      const WindowData* w = FindWindowData(hwnd);
      if (!w) return 0;
      // Leaves room for the zero: with a buffer of 5 units, "Window" gives min(6, 4) = 4, so
      // "Wind" is copied and 4 returned.
      const int n = std::min(w->text.GetLength(), static_cast<int>(wParam) - 1);
      std::copy_n(w->text.GetString(), n, buffer);
      buffer[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::recursive_mutex> guard(Windows().lock);
      const WindowData* w = FindWindowData(hwnd);
      return w ? w->text.GetLength() : 0;
    }
    case WM_SETICON: return StoreWindowIcon(hwnd, wParam, reinterpret_cast<HICON>(lParam));
    case WM_GETICON: return StoredWindowIcon(hwnd, wParam);
    case WM_SETCURSOR: return SetCursorFor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
      // A nonzero answer from the parent stands; the child activates only when the parent leaves
      // it open.
      if (IsChildWindow(hwnd))
        if (const LRESULT r = SendMessage(GetParent(hwnd), WM_MOUSEACTIVATE, wParam, lParam)) return r;
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimised window, which gets no focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Climbs from parent to parent until a procedure handles the message or a top-level window
      // answers 0.
      return IsChildWindow(hwnd) ? SendMessage(GetParent(hwnd), message, wParam, lParam) : 0;
    case WM_VKEYTOITEM: return -1;  // the list box acts on the key itself
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 masks to 0xF060, SC_CLOSE.
      switch (wParam & 0xFFF0) {
        // Sent as WM_CLOSE and not destroyed directly, so the window's procedure can still refuse.
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Both helpers see every key that arrives here, F4 included. The close command further down
      // is posted, not sent, so handling of this key ends before the window may go.
      PassUnhandledKey(hwnd, message, wParam);
      FollowMenuKeys(hwnd, message, wParam, lParam);
      // Alt+F4 closes the top-level window, wherever in it the focus is.
      if (message == WM_SYSKEYDOWN && wParam == VK_F4)
        PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCHAR: FollowMenuKeys(hwnd, message, wParam, lParam); return 0;
    case WM_SETREDRAW: {
      std::lock_guard<std::recursive_mutex> guard(Windows().lock);
      if (WindowData* w = FindWindowData(hwnd)) {
        // Changes the style bit alone: the window is neither shown nor hidden on the screen, and
        // nothing is repainted here when drawing is turned on again.
        if (wParam) w->style |= WS_VISIBLE;
        else w->style &= ~WS_VISIBLE;
        BumpGeneration();
      }
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ControlColor(message, reinterpret_cast<HDC>(wParam));
  }
  return 0;
}
