// The up-down control: a press on either half steps the position (repeated
// and faster while held), as do the up and down keys in the buddy, whose
// procedure the control chains itself in front of while it is the buddy.
#include "platform/gui/controls/UpDown.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/ScrollBarParts.h"
#include "platform/gui/controls/UpDownText.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"

namespace {

// On the buddy: the up-down it belongs to, and the procedure it had before.
constexpr const char16_t* kUpDownOfBuddy = u"QnUpDownOfBuddy";
constexpr const char16_t* kBuddyNextProc = u"QnUpDownBuddyProc";

// The table a control starts with: 1, then 5 after 2 seconds, then 20 after 5.
constexpr UDACCEL kDefaultAccels[] = {{0, 1}, {2, 5}, {5, 20}};

struct UpDownState {
  int lower = 100;
  int upper = 0;
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;
  int pressed = 0;      // +1 the upper half held, -1 the lower
  DWORD heldSince = 0;  // the tick the press or key being held went down
  std::vector<UDACCEL> accels{std::begin(kDefaultAccels), std::end(kDefaultAccels)};
};

UpDownState* UpDownStateOf(HWND updown) { return reinterpret_cast<UpDownState*>(GetWindowLongPtr(updown, 0)); }

int ClampToRange(const UpDownState& st, int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::min(st.lower, st.upper), std::max(st.lower, st.upper)));
}

bool SetsBuddyText(HWND updown) { return (ControlStyle(updown) & UDS_SETBUDDYINT) != 0; }

bool Horizontal(HWND updown) { return (ControlStyle(updown) & UDS_HORZ) != 0; }

// Takes the position from the buddy's text; false when it is no integer
// within the range.
bool ReadBuddy(HWND updown, UpDownState& st) {
  if (!st.buddy || !SetsBuddyText(updown)) return true;
  int64_t value = 0;
  if (!ReadUpDownText(GetWindowTextString(st.buddy), st.base, value)) return false;
  st.pos = ClampToRange(st, value);
  return st.pos == value;
}

void WriteBuddy(HWND updown, const UpDownState& st) {
  if (!st.buddy || !SetsBuddyText(updown)) return;
  const CString text = UpDownPositionText(st.pos, st.base, (ControlStyle(updown) & UDS_NOTHOUSANDS) != 0);
  if (GetWindowTextString(st.buddy) != text) SetWindowText(st.buddy, text);
}

// The step of the entry last reached by the time the press has been held.
int AcceleratedStep(const UpDownState& st) {
  const DWORD seconds = (GetTickCount() - st.heldSince) / 1000;
  UINT step = st.accels.front().nInc;
  for (const UDACCEL& a : st.accels)
    if (a.nSec <= seconds) step = a.nInc;
  return static_cast<int>(std::min<UINT>(step, INT_MAX));
}

// Past a limit the position stops there, or with UDS_WRAP goes on from the
// other limit.
int MovedPosition(HWND updown, const UpDownState& st, int delta) {
  const int64_t moved = int64_t{st.pos} + delta;
  const int least = std::min(st.lower, st.upper);
  const int most = std::max(st.lower, st.upper);
  if (moved >= least && moved <= most) return static_cast<int>(moved);
  const bool wraps = (ControlStyle(updown) & UDS_WRAP) != 0;
  if (moved > most) return wraps ? least : most;
  return wraps ? most : least;
}

void TellParentScroll(HWND updown, WORD code, int pos) {
  SendMessage(GetParent(updown), Horizontal(updown) ? WM_HSCROLL : WM_VSCROLL,
              MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(updown));
}

// direction +1 steps towards the upper limit, -1 towards the lower.
void StepUpDown(HWND updown, UpDownState& st, int direction) {
  ReadBuddy(updown, st);
  const int step = AcceleratedStep(st);
  NMUPDOWN change{{updown, static_cast<UINT_PTR>(GetDlgCtrlID(updown)), UDN_DELTAPOS},
                  st.pos,
                  st.upper >= st.lower ? direction * step : -direction * step};
  if (SendMessage(GetParent(updown), WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) ||
      !IsWindow(updown))
    return;
  const int old = st.pos;
  st.pos = MovedPosition(updown, st, change.iDelta);
  WriteBuddy(updown, st);
  if (st.pos != old) TellParentScroll(updown, SB_THUMBPOSITION, st.pos);
}

LRESULT CALLBACK UpDownBuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto next = reinterpret_cast<WNDPROC>(GetProp(buddy, kBuddyNextProc));
  const auto updown = static_cast<HWND>(GetProp(buddy, kUpDownOfBuddy));
  const bool arrow = (message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == VK_UP || wParam == VK_DOWN);
  if (updown && arrow && (ControlStyle(updown) & UDS_ARROWKEYS)) {
    UpDownState& st = *UpDownStateOf(updown);
    if (message == WM_KEYDOWN) {
      const bool repeated = (lParam & (LPARAM{1} << 30)) != 0;
      if (!repeated) st.heldSince = GetTickCount();
      StepUpDown(updown, st, wParam == VK_UP ? 1 : -1);
    } else {
      TellParentScroll(updown, SB_ENDSCROLL, st.pos);
    }
    return 0;
  }
  if (message == WM_NCDESTROY && updown) SendMessage(updown, UDM_SETBUDDY, 0, 0);
  return next ? CallWindowProc(next, buddy, message, wParam, lParam) : DefWindowProc(buddy, message, wParam, lParam);
}

void HookBuddy(HWND updown, HWND buddy) {
  if (!GetProp(buddy, kBuddyNextProc))
    SetProp(buddy, kBuddyNextProc,
            reinterpret_cast<HANDLE>(
                SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UpDownBuddyProc))));
  SetProp(buddy, kUpDownOfBuddy, updown);
}

// A buddy subclassed again since keeps our procedure in its chain, passing
// every message on.
void UnhookBuddy(HWND buddy) {
  RemoveProp(buddy, kUpDownOfBuddy);
  if (GetWindowLongPtr(buddy, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(UpDownBuddyProc)) return;
  SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetProp(buddy, kBuddyNextProc)));
  RemoveProp(buddy, kBuddyNextProc);
}

// The control, as wide as it is (or a scroll bar's width when it has no
// width), takes the buddy's right edge, or its left edge with the buddy
// moved right past it, and the buddy's height. A buddy narrower than the
// control shrinks to nothing; the control keeps its width, so a buddy laid
// out later gets it back whole.
void AlignToBuddy(HWND updown, HWND buddy) {
  RECT b;
  GetWindowRect(buddy, &b);
  RECT own;
  GetWindowRect(updown, &own);
  const int width = own.right > own.left ? own.right - own.left : GetSystemMetrics(SM_CXVSCROLL);
  const int buddyWidth = std::max<int>(0, b.right - b.left - width);
  const bool left = (ControlStyle(updown) & UDS_ALIGNLEFT) != 0;
  POINT buddyAt{left ? b.left + width : b.left, b.top};
  ScreenToClient(GetParent(buddy), &buddyAt);
  SetWindowPos(buddy, nullptr, buddyAt.x, buddyAt.y, buddyWidth, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
  POINT at{left ? b.left : b.left + buddyWidth, b.top};
  ScreenToClient(GetParent(updown), &at);
  SetWindowPos(updown, nullptr, at.x, at.y, width, b.bottom - b.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void AttachBuddy(HWND updown, UpDownState& st, HWND buddy) {
  if (st.buddy) UnhookBuddy(st.buddy);
  st.buddy = buddy;
  if (!buddy) return;
  HookBuddy(updown, buddy);
  if (ControlStyle(updown) & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) AlignToBuddy(updown, buddy);
}

// +1 on the upper (right) half, -1 on the lower (left), 0 outside.
int UpDownHalfAt(HWND updown, POINT pt) {
  RECT c;
  GetClientRect(updown, &c);
  if (!PtInRect(&c, pt)) return 0;
  if (Horizontal(updown)) return pt.x < (c.left + c.right) / 2 ? -1 : 1;
  return pt.y < (c.top + c.bottom) / 2 ? 1 : -1;
}

void PaintUpDown(HWND hwnd, HDC hdc) {
  RECT c;
  GetClientRect(hwnd, &c);
  DrawUpDownButtons(hdc, c, UpDownStateOf(hwnd)->pressed, IsWindowEnabled(hwnd),
                    Horizontal(hwnd) ? UpDownArrows::kHorizontal : UpDownArrows::kVertical);
}

void OnUpDownPress(HWND hwnd, UpDownState& st, POINT pt) {
  const int half = UpDownHalfAt(hwnd, pt);
  if (!half) return;
  SetCapture(hwnd);
  st.pressed = half;
  st.heldSince = GetTickCount();
  InvalidateRect(hwnd, nullptr, FALSE);
  StepUpDown(hwnd, st, half);
  if (IsWindow(hwnd)) SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
}

void OnUpDownRepeat(HWND hwnd, UpDownState& st) {
  POINT pt = CursorPosition();
  ScreenToClient(hwnd, &pt);
  if (st.pressed && UpDownHalfAt(hwnd, pt) == st.pressed) StepUpDown(hwnd, st, st.pressed);
  if (IsWindow(hwnd)) SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatPeriod, nullptr);
}

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  UpDownState* state = ControlState<UpDownState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  UpDownState& st = *state;
  switch (message) {
    case WM_CREATE:
      if (ControlStyle(hwnd) & UDS_AUTOBUDDY) AttachBuddy(hwnd, st, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case WM_DESTROY: AttachBuddy(hwnd, st, nullptr); return 0;
    case WM_PAINT: return PaintControl(hwnd, PaintUpDown);
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnUpDownPress(hwnd, st, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_TIMER:
      if (wParam != kScrollRepeatTimer) break;
      OnUpDownRepeat(hwnd, st);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() != hwnd) return 0;
      ReleaseCapture();
      TellParentScroll(hwnd, SB_ENDSCROLL, st.pos);
      return 0;
    case WM_CAPTURECHANGED:
      st.pressed = 0;
      KillTimer(hwnd, kScrollRepeatTimer);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case UDM_SETBUDDY: {
      HWND old = st.buddy;
      AttachBuddy(hwnd, st, reinterpret_cast<HWND>(wParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(st.buddy);
    case UDM_SETRANGE32:
      st.lower = static_cast<int>(wParam);
      st.upper = static_cast<int>(lParam);
      st.pos = ClampToRange(st, st.pos);
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = st.lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = st.upper;
      return 0;
    case UDM_SETPOS32: {
      const int old = st.pos;
      st.pos = ClampToRange(st, static_cast<int>(lParam));
      WriteBuddy(hwnd, st);
      return old;
    }
    case UDM_SETACCEL: {
      const auto* accels = reinterpret_cast<const UDACCEL*>(lParam);
      if (wParam == 0 || !accels) return FALSE;
      st.accels.assign(accels, accels + wParam);
      return TRUE;
    }
    case UDM_GETACCEL:
      if (lParam)
        std::copy_n(st.accels.begin(), std::min<size_t>(wParam, st.accels.size()), reinterpret_cast<UDACCEL*>(lParam));
      return static_cast<LRESULT>(st.accels.size());
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      const int old = st.base;
      st.base = static_cast<int>(wParam);
      WriteBuddy(hwnd, st);
      return old;
    }
    case UDM_GETBASE: return st.base;
    case UDM_GETPOS32: {
      const bool read = ReadBuddy(hwnd, st);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = read ? FALSE : TRUE;
      return st.pos;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void DrawUpDownButtons(HDC hdc, const RECT& box, int pressed, bool enabled, UpDownArrows arrows) {
  const bool horizontal = arrows == UpDownArrows::kHorizontal;
  RECT upper = box;
  RECT lower = box;
  if (horizontal) {
    lower.right = (box.left + box.right) / 2;
    upper.left = lower.right;
  } else {
    upper.bottom = (box.top + box.bottom) / 2;
    lower.top = upper.bottom;
  }
  const struct {
    RECT half;
    int which;
    ArrowDirection direction;
  } halves[] = {{upper, 1, horizontal ? ArrowDirection::kRight : ArrowDirection::kUp},
                {lower, -1, horizontal ? ArrowDirection::kLeft : ArrowDirection::kDown}};
  for (auto h : halves) {
    FillRect(hdc, &h.half, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &h.half, pressed == h.which ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  for (const auto& h : halves) DrawArrowGlyph(hdc, h.half, h.direction, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

WNDCLASSEX UpDownClass() {
  return ControlClass(UPDOWN_CLASS, UpDownProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
