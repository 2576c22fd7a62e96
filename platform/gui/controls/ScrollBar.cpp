// The scroll bar control: a range, a page and a position; clicks on its
// arrows and track (repeated while held) and drags of its thumb become
// WM_HSCROLL / WM_VSCROLL requests to the parent, which moves the position
// itself.
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/controls/ScrollBarParts.h"
#include "platform/gui/Timer.h"

namespace {

// Read from the live style at each call, so painting, hit testing and the message sent to the
// parent follow the same orientation.
bool Vertical(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

RECT Bar(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

POINT At(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void PaintScrollBarControl(HWND hwnd, HDC hdc) {
  DrawScrollBar(hdc, *reinterpret_cast<ScrollBarValues*>(GetWindowLongPtr(hwnd, 0)), Bar(hwnd), Vertical(hwnd));
}

// Only the low 16 bits of pos fit beside the code, so 70000 arrives as 4464; during a drag the
// parent can read the full value through SBM_GETSCROLLINFO with SIF_TRACKPOS.
void RequestParentScroll(HWND hwnd, WORD code, int pos = 0) {
  SendMessage(GetParent(hwnd), Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  ScrollBarValues* state = ControlState<ScrollBarValues>(hwnd, message, wParam, lParam, result);
  // Without a state the message has already been answered, and result holds that answer.
  if (!state) return result;
  ScrollBarValues& st = *state;
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, PaintScrollBarControl);
    // DrawScrollBar covers the bar from end to end, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses comes as this message and must
    // count as a press too.
    case WM_LBUTTONDBLCLK: {
      SetCapture(hwnd);
      const WORD code = PressScrollBar(st, Bar(hwnd), Vertical(hwnd), At(lParam));
      // Taking the thumb requests nothing yet and starts no timer; the requests come from
      // WM_MOUSEMOVE once the track position changes.
      if (code == SB_THUMBTRACK) return 0;
      RequestParentScroll(hwnd, code);
      SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
      return 0;
    }
    case WM_TIMER: {
      if (wParam != kScrollRepeatTimer) break;
      POINT pt = CursorPosition();
      ScreenToClient(hwnd, &pt);
      // Off the held part the request is skipped but the timer runs on, so repeating resumes when
      // the pointer comes back.
      if (PressRepeats(st, Bar(hwnd), Vertical(hwnd), pt)) RequestParentScroll(hwnd, st.pressed);
      // Setting a timer with the same id replaces it, which turns the 400 ms delay into the 100 ms
      // period.
      SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatPeriod, nullptr);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (DragScrollBar(st, Bar(hwnd), Vertical(hwnd), At(lParam))) {
        InvalidateRect(hwnd, nullptr, FALSE);
        RequestParentScroll(hwnd, SB_THUMBTRACK, st.trackPos);
      }
      return 0;
    case WM_LBUTTONUP: {
      // Without the capture, the press began elsewhere or was already ended, so the parent gets no
      // SB_ENDSCROLL.
      if (GetCapture() != hwnd) return 0;
      const bool dragged = st.dragging;  // releasing the capture ends the drag
      ReleaseCapture();
      if (dragged) RequestParentScroll(hwnd, SB_THUMBPOSITION, st.trackPos);
      RequestParentScroll(hwnd, SB_ENDSCROLL);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    // Ends every press, whether by release or because another window took the capture. trackPos
    // stays as it is, since WM_LBUTTONUP still reports it afterwards.
    case WM_CAPTURECHANGED:
      st.dragging = false;
      st.pressed = SB_ENDSCROLL;
      KillTimer(hwnd, kScrollRepeatTimer);
      return 0;
    case SBM_GETPOS: return st.pos;
    case SBM_SETPOS: {
      const int old = st.pos;
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      // The mask is SIF_POS alone, so the zeros in the other fields are not applied.
      ApplyScrollInfo(st, info);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case SBM_SETRANGE: {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      return ApplyScrollInfo(st, info);
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = st.min;
      if (lParam) *reinterpret_cast<int*>(lParam) = st.max;
      return 0;
    case SBM_SETSCROLLINFO: {
      const int pos = ApplyScrollInfo(st, *reinterpret_cast<const SCROLLINFO*>(lParam));
      if (wParam) InvalidateRect(hwnd, nullptr, FALSE);
      return pos;
    }
    case SBM_GETSCROLLINFO:
      ReadScrollInfo(st, *reinterpret_cast<SCROLLINFO*>(lParam));
      return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX ScrollBarClass() {
  // The extra LONG_PTR is slot 0, where PaintScrollBarControl finds the pointer to the values.
  return ControlClass(u"ScrollBar", ScrollBarProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
