/*
 * Gives an edit control a label area and buttons beside its text, in the non-client area that
 * OnNcCalcSize carves out. SetNCButtonOperator picks the buttons and the strip width, RecalcFrame
 * makes Windows ask for the layout again, and the resulting rectangles serve _PtInButton. A press
 * sets m_pressed and takes the capture, so moves and the release come back as client messages and
 * end in On_NCButtonUp and perhaps On_NCButtonClick. Typed text passes m_checker twice: on WM_CHAR
 * before the change and on EN_UPDATE after it.
 */
#include "widgets/controls/EditEx.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"
#include "platform/mfc/CMenu.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(EditEx, CEdit)

namespace {

constexpr int kLabelTopHeight = 18;
constexpr int kUnitTriangleWidth = 15;

// The class other code may create edits under; registered once per process
// (a class name is unique in the process).
void RegisterEditExClass() {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoEx(nullptr, u"EDITEX", &wc)) return;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = nullptr;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = u"EDITEX";
  RegisterClassEx(&wc);
}

}  // namespace

EditEx::EditEx()
    : m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_backColor(GetSysColor(COLOR_WINDOW)),
      m_checker(std::make_unique<EditChecker>(this)) {
  m_backBrush.CreateSolidBrush(m_backColor);
  m_ownFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
  // m_font only points at a font: this one by default, the caller's after SetFont, which must then
  // stay alive.
  m_font = &m_ownFont;
  RegisterEditExClass();
}

EditEx::~EditEx() = default;

void EditEx::SetNCButtonOperator(tagEnumNCButtonType type) {
  const int op = type >= NCBTN_NONE && type <= NCBTN_UNIT_LABEL ? type : NCBTN_NONE;
  m_buttons.clear();
  switch (op) {
    case NCBTN_DROPDOWN:
    case NCBTN_UNIT: m_buttons = {{kDown, CRect()}}; break;
    // The order matters: On_NCButtonDown takes index 0 as up, and _RecalcNCBtnRect places the two
    // by index.
    case NCBTN_SPIN: m_buttons = {{kUp, CRect()}, {kDown, CRect()}}; break;
    case NCBTN_3DOTS: m_buttons = {{kDots, CRect()}}; break;
    case NCBTN_UNIT_LABEL: m_buttons = {{kDown, CRect()}, {kUnitLabel, CRect()}}; break;
    default: break;
  }
  // The 45 pixels of NCBTN_UNIT_LABEL are a 15-pixel triangle and 30 pixels of label.
  m_stripWidth = op == NCBTN_NONE ? 0 : op == NCBTN_3DOTS ? 16 : op == NCBTN_UNIT_LABEL ? 45 : 15;
  m_spinEnabled = op == NCBTN_SPIN;
  m_operator = op;
  RecalcFrame();
}

int EditEx::SetDataType(int type) {
  if (!m_checker) return 0;
  const int previous = m_checker->GetDataType();
  m_checker->SetDataType(type);
  // The old text may not fit the new type; an empty text is accepted by both number types.
  if (::IsWindow(m_hWnd)) SetWindowText(u"");
  return previous;
}

void EditEx::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
  m_font = font;
  RecalcFrame();
}

bool EditEx::IsReadonly() const { return ::IsWindow(m_hWnd) && (GetStyle() & ES_READONLY) != 0; }

void EditEx::RecalcFrame() {
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although neither size nor position changes;
  // without a window there is nothing to lay out yet.
  if (::IsWindow(m_hWnd))
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER | SWP_NOZORDER);
}

void EditEx::_PostNCSize() { RecalcFrame(); }

void EditEx::_PostNCPaint() {
  if (::IsWindow(m_hWnd)) SendMessage(WM_NCPAINT, 0);
}

int EditEx::_PtInButton(CPoint point, bool clientCoordinates) const {
  if (m_buttons.empty()) return -1;
  // The button rectangles are relative to the window's top-left corner, so a client point goes
  // through screen coordinates first.
  if (clientCoordinates) ClientToScreen(&point);
  point.Offset(-m_windowRect.left, -m_windowRect.top);
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void EditEx::PreSubclassWindow() {
  PostMessage(WM_EDITEX_INITCTRL);
  CEdit::PreSubclassWindow();
}

BOOL EditEx::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && GetKeyState(VK_CONTROL) < 0) {
    switch (msg->wParam) {
      case 'A':
        SendMessage(EM_SETSEL, 0, -1);
        SendMessage(EM_SCROLLCARET);
        // TRUE keeps the key from being dispatched, so no control character follows as WM_CHAR.
        return TRUE;
      case 'C': SendMessage(WM_COPY); return TRUE;
      case 'V': SendMessage(WM_PASTE); return TRUE;
      case 'X': SendMessage(WM_CUT); return TRUE;
      case 'Z': SendMessage(EM_UNDO); return TRUE;
      default: break;
    }
  }
  return CEdit::PreTranslateMessage(msg);
}

BOOL EditEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
    // EN_UPDATE comes before the edit draws its new text, so a refused text is replaced before it
    // is seen.
    m_checker->OnTextUpdate();
    return TRUE;
  }
  // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, so both messages get the same
  // colours.
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
    const HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, m_textColor);
    ::SetBkColor(dc, m_backColor);
    if (result) *result = reinterpret_cast<LRESULT>(m_backBrush.GetSafeHandle());
    return TRUE;
  }
  return CEdit::OnChildNotify(message, wParam, lParam, result);
}

LRESULT EditEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_EDITEX_UNITMENU: ShowUnitMenu(); return 0;
    case WM_EDITEX_INITCTRL: RecalcFrame(); return 0;
    case WM_EDITEX_SETNCBTNUP:
      m_hot = m_pressed = -1;
      m_capturing = false;
      _PostNCPaint();
      return 0;
    // Must run before the base class changes the text, or the saved copy would already hold the
    // new character.
    case WM_CHAR: m_checker->OnBeforeChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_ENABLE: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      _PostNCPaint();
      return result;
    }
    case WM_KEYDOWN:
      if (m_operator == NCBTN_SPIN && (wParam == VK_UP || wParam == VK_DOWN)) {
        m_spinUp = wParam == VK_UP;
        SpinStep();
        // Swallowed, so the arrow keys step the number and do not move the caret.
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (OnLButtonDown()) return 0;
      break;
    case WM_MOUSEMOVE: OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_LBUTTONUP: OnLButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_MOUSEWHEEL:
      if (m_spinEnabled) {
        m_spinUp = GET_WHEEL_DELTA_WPARAM(wParam) > 0;
        SpinStep();
        return TRUE;
      }
      break;
    case WM_NCCALCSIZE:
      // With wParam 0, lParam is a lone rectangle, which is wrapped so that one method serves both
      // forms.
      if (wParam) {
        OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
      } else {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = *reinterpret_cast<RECT*>(lParam);
        OnNcCalcSize(&params);
        *reinterpret_cast<RECT*>(lParam) = params.rgrc[0];
      }
      return 0;
    case WM_NCHITTEST: {
      const LRESULT hit = CEdit::WindowProc(message, wParam, lParam);
      const CPoint screen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // HTBORDER makes a press over a button arrive as WM_NCLBUTTONDOWN; the base class sees
      // nothing there.
      return hit == HTNOWHERE && _PtInButton(screen, false) >= 0 ? HTBORDER : hit;
    }
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); break;
    case WM_NCPAINT: OnNcPaint(); return 0;
    case WM_TIMER: OnTimer(wParam); break;
    default: break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

void EditEx::OnNcCalcSize(NCCALCSIZE_PARAMS* params) {
  const CRect proposed(params->rgrc[0]);
  m_windowRect = proposed;
  m_insets = m_margins;
  m_frameArea.SetRect(0, 0, proposed.Width(), proposed.Height());
  m_labelArea.SetRectEmpty();
  // Position 1 puts the label on the left, 2 on top; other values leave it empty. The frame
  // shrinks and the insets grow by the same amount, so the strip starts below a top label.
  if (m_labelPosition == 1) {
    m_labelArea.SetRect(m_frameArea.left, m_frameArea.top, m_frameArea.left + m_labelWidth, m_frameArea.bottom);
    m_frameArea.left += m_labelWidth;
    m_insets.left += m_labelWidth;
  } else if (m_labelPosition == 2) {
    m_labelArea.SetRect(m_frameArea.left, m_frameArea.top, m_frameArea.right, m_frameArea.top + kLabelTopHeight);
    m_frameArea.top += kLabelTopHeight;
    m_insets.top += kLabelTopHeight;
  }
  const DWORD style = ::IsWindow(m_hWnd) ? GetStyle() : 0;
  const DWORD exStyle = ::IsWindow(m_hWnd) ? GetExStyle() : 0;
  if (style & WS_BORDER) m_insets.InflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  if (exStyle & WS_EX_CLIENTEDGE) m_insets.InflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
  const int lineHeight = Qn::UI::MemDC::GetTextSize(u"中文Wy", m_font).cy;
  const int width = proposed.Width();
  const int height = proposed.Height();
  // The strip is placed before its own width joins m_insets.right, which would otherwise shift it
  // left by that width.
  if (m_stripWidth >= 1)
    m_strip.SetRect(width - m_insets.right - m_stripWidth, m_insets.top, width - m_insets.right, height - m_insets.bottom);
  else
    m_strip.SetRectEmpty();
  _RecalcNCBtnRect(m_strip);
  m_insets.left += 1;
  m_insets.right += m_stripWidth + 1;
  const int available = height - m_insets.top - m_insets.bottom;
  // Centres one line: with 30 pixels available and a line of 17, the spare 13 splits into 6 below
  // and 7 above. A line too tall for the space gets no extra inset.
  if (lineHeight < available) {
    const int spare = available - lineHeight;
    m_insets.bottom += spare / 2;
    m_insets.top += spare - spare / 2;
  }
  CRect client = proposed;
  client.DeflateRect(m_insets.left, m_insets.top, m_insets.right, m_insets.bottom);
  params->rgrc[0] = client;
  params->rgrc[2] = client;
}

void EditEx::_RecalcNCBtnRect(const CRect& strip) {
  if (m_operator == NCBTN_SPIN && m_buttons.size() == 2) {
    // A strip 30 high gives two buttons of 14 with a gap of 2; one 31 high gives 15 and a gap of
    // 1.
    const int h = (strip.Height() - 1) / 2;
    m_buttons[0].rect = CRect(strip.left, strip.top, strip.right, strip.top + h);
    m_buttons[1].rect = CRect(strip.left, strip.bottom - h, strip.right, strip.bottom);
  } else if (m_operator == NCBTN_UNIT_LABEL && m_buttons.size() == 2) {
    const int split = strip.right - kUnitTriangleWidth;
    m_buttons[0].rect = CRect(split, strip.top, strip.right, strip.bottom);
    m_buttons[1].rect = CRect(strip.left, strip.top, split, strip.bottom);
  } else if (m_buttons.size() == 1) {
    m_buttons[0].rect = strip;
  }
}

void EditEx::PressButton(int button) {
  m_hot = m_pressed = button;
  _PostNCPaint();
  // The capture brings the coming moves and the release here as client messages even when the
  // pointer leaves the window. On_NCButtonDown comes last because it may post the release that
  // ends this press.
  SetCapture();
  m_capturing = true;
  On_NCButtonDown(button);
}

void EditEx::OnNcLButtonDown(CPoint screen) {
  if (GetFocus() != this) SetFocus();
  const int button = _PtInButton(screen, false);
  m_hot = m_pressed = button;
  if (button < 0)
    SetFocus();
  else
    PressButton(button);
}

bool EditEx::OnLButtonDown() {
  if (m_operator != NCBTN_DROPDOWN || !IsReadonly() || m_buttons.size() != 1) return false;
  PressButton(0);
  _PostNCPaint();
  return true;
}

void EditEx::OnMouseMove(CPoint client) {
  // A single down button stays hot wherever the pointer goes; for the others m_hot follows it,
  // which pauses the spin repeat while it is off the pressed button.
  if (!m_capturing || (m_buttons.size() == 1 && m_buttons[0].kind == kDown)) return;
  m_hot = _PtInButton(client, true);
  _PostNCPaint();
}

void EditEx::OnLButtonUp(CPoint client) {
  if (!m_capturing) return;
  ReleaseCapture();
  m_capturing = false;
  const int button = _PtInButton(client, true);
  // Kept before the reset, since a click needs the release to be over the button that was pressed.
  const int pressed = m_pressed;
  m_hot = m_pressed = -1;
  _PostNCPaint();
  // Called wherever the release happens, so the spin timers stop.
  On_NCButtonUp(button);
  if (button >= 0 && button == pressed) On_NCButtonClick(button);
}

void EditEx::On_NCButtonDown(int button) {
  if (m_operator == NCBTN_SPIN) {
    if (button == 0 || button == 1) m_spinUp = button == 0;
    SpinStep();
    ::SetTimer(m_hWnd, kSpinDelayTimer, static_cast<UINT>(m_spinDelay), nullptr);
  } else if (m_operator == NCBTN_UNIT || m_operator == NCBTN_UNIT_LABEL) {
    // Queued ahead of the menu, so the capture and the pressed state are gone before the menu
    // starts its own mouse handling.
    PostMessage(WM_LBUTTONUP, 0, 0);
    PostMessage(WM_EDITEX_UNITMENU);
  }
}

void EditEx::On_NCButtonUp(int) {
  if (m_operator != NCBTN_SPIN) return;
  ::KillTimer(m_hWnd, kSpinDelayTimer);
  ::KillTimer(m_hWnd, kSpinRepeatTimer);
}

void EditEx::On_NCButtonClick(int button) {
  CWnd* parent = GetParent();
  if (parent && ::IsWindow(parent->m_hWnd))
    parent->PostMessage(WM_EDITEX_NCBUTTONCLICK, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(m_hWnd));
}

void EditEx::OnTimer(UINT_PTR id) {
  // The repeat timer starts only after m_spinDelay has passed, so a short press makes one step.
  if (id == kSpinDelayTimer)
    ::SetTimer(m_hWnd, kSpinRepeatTimer, static_cast<UINT>(m_spinInterval), nullptr);
  else if (id == kSpinRepeatTimer && m_hot == m_pressed)
    SpinStep();
}

// A step stops at the bound it reaches; only a step from the bound itself
// wraps to the other end.
void EditEx::SpinStep() {
  if (!::IsWindow(m_hWnd)) return;
  CString text;
  GetWindowText(text);
  const std::wstring wide(text.GetString(), text.GetString() + text.GetLength());
  // Text that does not start with a number counts as 0.
  const int64_t value = static_cast<int64_t>(std::wcstol(wide.c_str(), nullptr, 10));
  int64_t next = value;
  // With bounds 0 to 10 and a step of 4, up from 8 gives 10; up from 10 gives 0 if m_spinWraps is
  // set and otherwise leaves the text alone.
  if (m_spinUp) {
    if (value + m_spinStep <= m_spinMax)
      next = value + m_spinStep;
    else if (value < m_spinMax)
      next = m_spinMax;
    else if (m_spinWraps)
      next = m_spinMin;
    else
      return;
  } else {
    if (value - m_spinStep >= m_spinMin)
      next = value - m_spinStep;
    else if (value > m_spinMin)
      next = m_spinMin;
    else if (m_spinWraps)
      next = m_spinMax;
    else
      return;
  }
  SetWindowText(FormatString(u"%ld", static_cast<long>(next)));
  SendMessage(EM_SETSEL, 0, -1);
  SendMessage(EM_SCROLLCARET);
}

void EditEx::ShowUnitMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (const char16_t* unit : {u"万", u"亿", u"%"}) menu.AppendMenu(MF_STRING, UINT_PTR{0}, unit);
  CRect window;
  GetWindowRect(&window);
  // TrackPopupMenu returns only when the menu has closed, so it can be destroyed on the next line.
  menu.TrackPopupMenu(TPM_RIGHTALIGN, window.right, window.bottom, this);
  menu.DestroyMenu();
}
