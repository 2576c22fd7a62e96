/*
 * Paints a push button and tracks its mouse, focus and press state in the bits of m_flags.
 * WindowProc turns messages into flag changes, each followed by an immediate repaint, and Paint
 * maps the flags and the enabled state to one row of the colour table. A press lasts as long as
 * the mouse capture: button down takes it, moving out of the window and back toggles kPressed, and
 * the release notifies the parent only if that flag is still set. Losing the capture in any way
 * ends the press without a click.
 */
#include "updater/ui/CFundButton.h"

#include <iterator>
#include <utility>

#include "platform/gui/MouseTracking.h"
#include "platform/gui/Rect.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/GdiText.h"

namespace Qn::Updater {

namespace fundbutton {

// The share of the face's inner height given to the upper gradient: 20 rows are split into 10 and
// 10.
constexpr float kSplit = 0.5f;

// By FundButtonState.
constexpr FundButtonColors kColors[] = {
    {RGB(60, 60, 60),
     {RGB(100, 100, 100), RGB(240, 240, 240), RGB(220, 220, 220), RGB(210, 210, 210), RGB(190, 190, 190),
      RGB(170, 170, 170), kSplit}},
    {RGB(40, 40, 40),
     {RGB(130, 130, 130), RGB(250, 250, 250), RGB(240, 240, 240), RGB(220, 220, 220), RGB(210, 210, 210),
      RGB(180, 180, 180), kSplit}},
    {RGB(30, 30, 30),
     {RGB(80, 80, 80), RGB(230, 230, 230), RGB(200, 200, 200), RGB(180, 180, 180), RGB(160, 160, 160),
      RGB(130, 130, 130), kSplit}},
    {RGB(73, 72, 88),
     {RGB(150, 150, 150), RGB(240, 240, 240), RGB(220, 220, 220), RGB(210, 210, 210), RGB(190, 190, 190),
      RGB(170, 170, 170), kSplit}},
    {RGB(50, 50, 50),
     {RGB(126, 180, 234), RGB(236, 244, 252), RGB(215, 215, 215), RGB(210, 210, 210), RGB(190, 190, 190),
      RGB(175, 175, 175), kSplit}},
};
// The state is used directly as the row index, so the rows must follow the enumerators: normal,
// hover, pressed, disabled, focus. This checks their count, not their order, and relies on kFocus
// being the last.
static_assert(std::size(kColors) == static_cast<size_t>(FundButtonState::kFocus) + 1);

constexpr COLORREF kShadow = RGB(255, 255, 255);

// WM_MOUSELEAVE and WM_CAPTURECHANGED lie outside this range, so the tooltip is not sent them.
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

}  // namespace fundbutton

const FundButtonColors& FundButtonColorsOf(FundButtonState state) {
  return fundbutton::kColors[static_cast<size_t>(state)];
}

// The order of the tests is the priority: flags 5 (hover and pressed) give kPressed, flags 3
// (hover and focus) give kHover, and a disabled button ignores its flags.
FundButtonState CFundButton::StateOf(UINT flags, bool enabled) {
  if (!enabled) return FundButtonState::kDisabled;
  if (flags & kPressed) return FundButtonState::kPressed;
  if (flags & kHover) return FundButtonState::kHover;
  if (flags & kFocus) return FundButtonState::kFocus;
  return FundButtonState::kNormal;
}

// WM_DESTROY must still reach this class's WindowProc, which destroys the tooltip; once this
// destructor has finished, virtual calls would go to CWnd's version.
CFundButton::~CFundButton() { DestroyWindow(); }

void CFundButton::PreSubclassWindow() {
  // Without its border the control's client area is the whole window, so the frame is counted again.
  ModifyStyle(WS_BORDER | BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
  m_toolTip = ::CreateWindowEx(0, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, m_hWnd, nullptr, nullptr,
                               nullptr);
}

LRESULT CFundButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tooltip sees every mouse message, also those handled below.
  if (m_toolTip && fundbutton::IsMouseMessage(message)) {
    // TTM_RELAYEVENT takes a pointer to a MSG, so one is rebuilt from the parameters, with time
    // and position left at zero.
    const MSG msg = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
    ::SendMessage(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  switch (message) {
    case WM_DESTROY:
      // The member is cleared before the window goes, so a mouse message arriving during the
      // destruction is not relayed to it.
      if (m_toolTip) ::DestroyWindow(std::exchange(m_toolTip, nullptr));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      SetFlag(kFocus, message == WM_SETFOCUS);
      Repaint();
      return 0;
    // WM_ENABLE comes after the window's state has changed, so IsWindowEnabled in Paint already
    // sees the new one.
    case WM_ENABLE: Repaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(m_hWnd, &ps);
      Paint(dc);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Both halves of the key press are kept from the stock button, which would otherwise click
      // on the space key. Other keys go on to it.
      if (wParam == VK_SPACE) return 0;
      break;
    case WM_UPDATEUISTATE: return 0;
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_LBUTTONDOWN:
      SetCapture();
      // The press counts only if the capture was really obtained, since OnLButtonUp ignores a
      // release without it.
      if (::GetCapture() == m_hWnd) {
        SetFlag(kPressed, true);
        Repaint();
      }
      return 0;
    // The second press of a quick pair arrives as this message instead of WM_LBUTTONDOWN. Treating
    // it as a press lets two fast clicks send two commands.
    case WM_LBUTTONDBLCLK:
      if (::GetCapture() != m_hWnd) SetCapture();
      if (!(m_flags & kPressed)) {
        SetFlag(kPressed, true);
        Repaint();
      }
      return 0;
    case WM_LBUTTONUP: OnLButtonUp(); return 0;
    // This also follows the button's own ReleaseCapture, which is why OnLButtonUp does not clear
    // kPressed itself.
    case WM_CAPTURECHANGED:
      if (m_flags & kPressed) {
        SetFlag(kPressed, false);
        Repaint();
      }
      return 0;
    case WM_MOUSELEAVE:
      if (m_flags & kHover) {
        SetFlag(kHover, false);
        Repaint();
      }
      return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CFundButton::SetFlag(UINT flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

void CFundButton::Repaint() {
  Invalidate(TRUE);
  UpdateWindow();
}

void CFundButton::Paint(HDC dc) {
  const FundButtonColors& colors = FundButtonColorsOf(StateOf(m_flags, IsWindowEnabled()));
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  DrawFramedGradient(dc, client, colors.face);
  // The saved state puts the previous font and background mode back, so the caller's device
  // context does not keep this button's font selected.
  const int saved = ::SaveDC(dc);
  ::SetBkMode(dc, TRANSPARENT);
  if (auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))) ::SelectObject(dc, font);
  const CString text = GetWindowTextString();
  DrawTextWithShadow(dc, text.GetString(), text.GetLength(), &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                     colors.text, fundbutton::kShadow, 2, 1);
  ::RestoreDC(dc, saved);
}

void CFundButton::OnMouseMove(LPARAM lParam) {
  if (::GetCapture() == m_hWnd) {
    // With the capture held the pointer may be left of or above the window, so the coordinates
    // must be read as signed values.
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&pt);
    RECT window;
    GetWindowRect(&window);
    const bool inside = ::PtInRect(&window, pt);
    // Inside with the flag set, or outside with it clear, means no edge was crossed, and the
    // repaint is skipped.
    if (inside == ((m_flags & kPressed) != 0)) return;
    SetFlag(kPressed, inside);
    Repaint();
    return;
  }
  if (m_flags & kHover) return;
  SetFlag(kHover, true);
  Repaint();
  // Leave tracking serves for one WM_MOUSELEAVE only, so it is requested again each time the hover
  // begins.
  TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
  ::TrackMouseEvent(&track);
}

void CFundButton::OnLButtonUp() {
  HWND self = m_hWnd;
  if (::GetCapture() != self) return;
  // The parent may do anything with the command, even destroy this button, so
  // only the handle is used after it.
  if (m_flags & kPressed)
    ::SendMessage(::GetParent(self), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(self)), BN_CLICKED),
                  reinterpret_cast<LPARAM>(self));
  // The capture is tested again because the command may have moved it elsewhere or destroyed the
  // window.
  if (::GetCapture() == self) ::ReleaseCapture();
}

}  // namespace Qn::Updater
