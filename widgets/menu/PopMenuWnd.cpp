/*
 * Shows the children of a menu node as a column in a pop-up window, with a further pop-up chained
 * on for each open submenu. CreatePopup comes first, then AssignMenu, then Popup, which takes its
 * size from the assigned tree. Every cascade is held in m_child and has its parent pop-up as
 * owner. Choices and closings are posted to the owner, and a parent pop-up passes them on, so they
 * climb to whoever owns the first one. Mouse and keys both work through the current item.
 */
#include "widgets/menu/PopMenuWnd.h"

#include "platform/gui/Monitor.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"
#include "widgets/menu/MenuDrawer.h"

IMPLEMENT_DYNAMIC(PopMenuWnd, MenuWndBase)

namespace {

constexpr COLORREF kFrame = RGB(102, 102, 102);
constexpr COLORREF kBody = RGB(249, 248, 247);
constexpr COLORREF kStripEnd = RGB(215, 211, 204);
constexpr int kMenuWidth = 200;
// Milliseconds. A pop-up that is not held closes 10 seconds after it is shown, or 2 seconds after
// the mouse leaves it; a mouse resting on it for half a second ends the countdown.
constexpr UINT kCloseAfterPopup = 10000;
constexpr UINT kCloseAfterLeave = 2000;
constexpr UINT kHoverTime = 500;

// The work area of the monitor nearest the window under the point, or the
// primary one when no window of ours is there.
CRect WorkAreaAt(POINT point) {
  MONITORINFO info{};
  // GetMonitorInfo fails unless the size is filled in beforehand.
  info.cbSize = sizeof(info);
  if (HWND under = ::WindowFromPoint(point);
      under && ::GetMonitorInfo(::MonitorFromWindow(under, MONITOR_DEFAULTTONEAREST), &info))
    return CRect(info.rcWork);
  CRect work;
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace

PopMenuWnd::PopMenuWnd(CWnd* owner) : m_owner(owner) {
  m_background = ::GetSysColor(COLOR_BTNFACE);
}

PopMenuWnd::~PopMenuWnd() = default;

BOOL PopMenuWnd::CreatePopup() {
  // Never activated: the desktop must not give it the focus either.
  if (!CreateEx(WS_EX_LAYERED | WS_EX_NOACTIVATE, WindowClass(), nullptr, WS_POPUP, 0, 0, 0, 0,
                m_owner ? m_owner->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  // A layered window does not appear until its attributes are set; 255 is fully opaque.
  SetLayeredWindowAttributes(0, 255, LWA_ALPHA);
  return TRUE;
}

void PopMenuWnd::HideWindow() {
  if (!::IsWindow(m_hWnd)) return;
  KillTimer(kCloseTimer);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

// Dropping the child destroys the whole chain of cascades below this pop-up.
void PopMenuWnd::Hide() {
  HideWindow();
  m_mouseInside = false;
  m_child.reset();
}

// Null closes the pop-up and its cascades, and is used that way throughout. Only the direct
// children get the pop-up drawer; deeper levels get it when their own cascade is assigned. The
// drawer stays on them after the root is replaced.
MenuNode* PopMenuWnd::AssignMenu(MenuNode* root) {
  Hide();
  MenuNode* previous = m_root;
  m_root = root;
  for (int i = 0; root && i < root->GetChildCount(); ++i)
    root->GetChild(i)->GetItem().SetMenuDrawer(PopupMenuDrawer::GetInstance());
  m_current = -1;
  return previous;
}

// The 2 is the frame's top and bottom row. If items were 20 high, three of them and a separator
// would give 2 + 60 + 1 = 63. _GetItemRect, _PointInItem and _DrawAllItems walk the same heights
// and must change together with this.
CSize PopMenuWnd::_GetFitSize() const {
  if (!m_root || m_root->GetChildCount() == 0) return CSize(0, 0);
  int height = 2;
  for (int i = 0; i < m_root->GetChildCount(); ++i)
    height += m_root->GetChild(i)->GetItem().IsSeparator() ? 1 : m_itemHeight;
  return CSize(kMenuWidth, height);
}

void PopMenuWnd::_GetItemRect(int index, CRect& rect) const {
  rect.SetRectEmpty();
  const MenuNode* node = m_root ? m_root->GetChild(index) : nullptr;
  if (!node || node->GetItem().IsSeparator()) return;
  rect = m_client;
  rect.DeflateRect(1, 1);
  for (int i = 0; i < index; ++i) rect.top += m_root->GetChild(i)->GetItem().IsSeparator() ? 1 : m_itemHeight;
  rect.bottom = rect.top + m_itemHeight;
}

// Adds up the lower edges and answers the first item whose edge reaches the point. Separators only
// push the edge down and are never answered.
int PopMenuWnd::_PointInItem(CPoint point) const {
  CRect inner(m_client);
  inner.DeflateRect(1, 1);
  if (!m_root || !inner.PtInRect(point)) return -1;
  int edge = inner.top;
  for (int i = 0; i < m_root->GetChildCount(); ++i) {
    if (m_root->GetChild(i)->GetItem().IsSeparator()) {
      edge += 1;
      continue;
    }
    edge += m_itemHeight;
    if (edge >= point.y) return i;
  }
  return -1;
}

void PopMenuWnd::Popup(const CRect& anchor, int asSubmenu) {
  if (!::IsWindow(m_hWnd)) return;
  const CSize size = _GetFitSize();
  const CRect work = WorkAreaAt(anchor.CenterPoint());
  CRect rect;
  if (asSubmenu) {
    // One pixel of overlap hides the double frame, and one pixel up brings the first item level
    // with the anchor, past the cascade's own frame.
    rect = CRect(CPoint(anchor.right - 1, anchor.top - 1), size);
    // Flips to the left side. With an anchor from 300 to 498 and a work area ending at 600, the
    // cascade would span 497 to 697 and moves to 100 to 300.
    if (rect.right > work.right) rect = CRect(anchor.left - size.cx, rect.top, anchor.left, rect.bottom);
    if (rect.bottom > work.bottom) rect.OffsetRect(0, anchor.bottom - rect.bottom);
    m_joint.SetRectEmpty();
  } else {
    rect = CRect(CPoint(anchor.left, anchor.bottom - 1), size);
    // The row shared with the anchor, one pixel short at each side. It is painted in the body
    // colour, so that the frame opens towards the anchor.
    m_joint = CRect(anchor.left + 1, anchor.bottom - 1, anchor.right - 1, anchor.bottom);
    if (rect.right > work.right) rect.OffsetRect(work.right - rect.right, 0);
    // Checked after the right edge, so the left edge wins when both cannot fit.
    if (rect.left < work.left) rect.OffsetRect(work.left - rect.left, 0);
    if (rect.bottom > work.bottom) {
      // Above the anchor, overlapping its first row.
      rect.OffsetRect(0, anchor.top + 1 - rect.bottom);
      m_joint = CRect(anchor.left + 1, anchor.top, anchor.right - 1, anchor.top + 1);
    }
    // From screen to window coordinates, once the window has its final place. With an anchor from
    // 900 to 960 and a work area ending at 1000, the window moves to 800 and the joint, 901 to
    // 959, becomes 101 to 159.
    m_joint.OffsetRect(-rect.left, -rect.top);
  }
  ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (!m_held) SetTimer(kCloseTimer, kCloseAfterPopup);
}

void PopMenuWnd::_PopupChild(int index) {
  MenuNode* node = m_root ? m_root->GetChild(index) : nullptr;
  if (!node) return;
  // The cascade is created on first use and then reused for other items until Hide destroys it.
  if (!m_child) {
    m_child = std::make_unique<PopMenuWnd>(this);
    m_child->CreatePopup();
    m_child->SetHeld(m_held);
  }
  // Has to precede Popup, since it hides the window and supplies the tree that Popup measures.
  m_child->AssignMenu(node);
  CRect rect;
  _GetItemRect(index, rect);
  ClientToScreen(&rect);
  m_child->Popup(rect, 1);
}

// False means there is nothing to open, on which Enter and mnemonics go on to _ChooseItem.
bool PopMenuWnd::_OpenCurrent() {
  const MenuNode* node = _CurrentNode();
  if (!node || !node->GetItem().IsEnabled() || node->GetChildCount() == 0) return false;
  _PopupChild(m_current);
  m_child->SelectFirstItem();
  return true;
}

void PopMenuWnd::_ChooseItem(int index) {
  const MenuNode* node = m_root ? m_root->GetChild(index) : nullptr;
  if (!node || !node->GetItem().IsEnabled() || node->GetItem().IsSeparator() || node->GetChildCount() > 0) return;
  const unsigned short command = node->GetItem().GetCommandId();
  // The closing is posted before the command, so the owner has put the menu away by the time the
  // command runs. A command id of 0 just closes the menu.
  Hide();
  PostToOwner(WM_MENU_CLOSED);
  if (command != 0) PostToOwner(WM_COMMAND, command, 0);
}

PopMenuWnd* PopMenuWnd::PopupAt(CPoint screen) {
  if (!::IsWindow(m_hWnd) || !IsWindowVisible()) return nullptr;
  // The cascade is asked first because it overlaps its parent and lies on top.
  if (PopMenuWnd* inner = m_child ? m_child->PopupAt(screen) : nullptr) return inner;
  CRect rect;
  GetWindowRect(&rect);
  return rect.PtInRect(screen) ? this : nullptr;
}

// The innermost pop-up with a current item gets the key first. False hands the key back: Left and
// Escape then close the cascade that refused them, while other keys travel on up to the caller,
// such as Right on an item without a submenu.
bool PopMenuWnd::OnMenuKey(UINT vk) {
  const bool childShown = ChildShown();
  if (childShown && m_child->GetCurrentItem() >= 0) {
    if (m_child->OnMenuKey(vk)) return true;
    if (vk != VK_LEFT && vk != VK_ESCAPE) return false;
    m_child->AssignMenu(nullptr);
    return true;
  }
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
      if (m_child) m_child->AssignMenu(nullptr);
      _SetCurrentItem(_NextItem(m_current, vk == VK_DOWN ? 1 : -1));
      return true;
    case VK_RIGHT:
      return _OpenCurrent();
    case VK_RETURN:
      // With no current item _ChooseItem does nothing, but the key still counts as used.
      if (!_OpenCurrent()) _ChooseItem(m_current);
      return true;
    case VK_LEFT:
    case VK_ESCAPE:
      // A cascade the mouse opened, with nothing chosen in it yet.
      if (!childShown) return false;
      m_child->AssignMenu(nullptr);
      return true;
  }
  return false;
}

bool PopMenuWnd::OnMenuChar(char16_t ch) {
  if (ChildShown() && m_child->GetCurrentItem() >= 0) return m_child->OnMenuChar(ch);
  const int index = _MnemonicItem(ch);
  if (index < 0) return false;
  _SetCurrentItem(index);
  if (!_OpenCurrent()) _ChooseItem(index);
  return true;
}

// WM_NCACTIVATE with TRUE only draws the caption as active; it does not move the activation.
void PopMenuWnd::_KeepActivate() {
  if (!OwnerIsWindow()) return;
  CWnd* frame = m_owner->GetTopLevelParent();
  (frame ? frame : m_owner)->SendMessage(WM_NCACTIVATE, TRUE);
}

void PopMenuWnd::_DrawAllItems(CDC* dc, const CRect& client) {
  CBrush frame(kFrame);
  dc->FrameRect(&client, &frame);
  CRect inner(client);
  inner.DeflateRect(1, 1);
  dc->FillSolidRect(&inner, kBody);
  // Has to follow the frame, whose line it paints over.
  if (m_joint.Width() > 0) dc->FillSolidRect(&m_joint, kBody);
  if (!m_root) return;
  Qn::UI::MemDC::FillRect(dc, CRect(inner.left, inner.top + 1, inner.left + 24, inner.bottom - 1), kBody, kStripEnd,
                          0);
  // Items are all drawn in the normal state here; _DrawCurrent then paints the highlighted one
  // again on top.
  CRect item(inner.left, inner.top, inner.right, inner.top + m_itemHeight);
  for (int i = 0; i < m_root->GetChildCount(); ++i) {
    const MenuNodeData& data = m_root->GetChild(i)->GetItem();
    if (data.IsSeparator()) {
      dc->FillSolidRect(item.left + 30, item.top, item.right - item.left - 30, 1, kFrame);
      item.OffsetRect(0, 1);
    } else {
      data.Draw(dc, item, 0);
      item.OffsetRect(0, m_itemHeight);
    }
  }
}

void PopMenuWnd::_DrawCurrent(CDC* dc, const CRect&) {
  const MenuNode* node = _CurrentNode();
  CRect rect;
  _GetItemRect(m_current, rect);
  // A disabled item can be current under the mouse but gets no highlight, and a separator has an
  // empty rectangle.
  if (node && node->GetItem().IsEnabled() && !rect.IsRectEmpty()) node->GetItem().Draw(dc, rect, 1);
}

// Posted, not sent: on WM_MENU_CLOSED a parent pop-up destroys the cascade that reported it, which
// must not happen while that cascade is still inside its own handler.
void PopMenuWnd::PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (OwnerIsWindow()) m_owner->PostMessage(message, wParam, lParam);
}

void PopMenuWnd::OnMouseMove(CPoint point) {
  // Tracking ends with each hover or leave message, so every move asks for it again. A held pop-up
  // asks for none, and so gets no countdown from a leave.
  if (!m_held) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, kHoverTime};
    ::TrackMouseEvent(&track);
  }
  m_mouseInside = true;
  // Moves within the same item stop here; otherwise each would restart the submenu delay.
  if (!_SetCurrentItem(_PointInItem(point))) return;
  KillTimer(kSubmenuTimer);
  const MenuNode* node = _CurrentNode();
  if (node && node->GetChildCount() > 0) {
    if (m_delay > 0)
      SetTimer(kSubmenuTimer, static_cast<UINT>(m_delay));
    else
      _PopupChild(m_current);
  } else if (m_child) {
    // An item without children, or no item at all, closes the cascade left open by the previous
    // one.
    m_child->AssignMenu(nullptr);
  }
}

LRESULT PopMenuWnd::OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  _KeepActivate();
  const int hit = _PointInItem(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
  const MenuNode* node = m_root ? m_root->GetChild(hit) : nullptr;
  if (!node) return 1;
  if (!node->GetItem().IsEnabled()) return MenuWndBase::WindowProc(message, wParam, lParam);
  // A click opens the submenu at once, without the delay that applies to the mouse moving over it.
  if (node->GetChildCount() > 0) {
    _SetCurrentItem(hit);
    _PopupChild(hit);
    return 1;
  }
  _ChooseItem(hit);
  return 1;
}

LRESULT PopMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      KillTimer(kCloseTimer);
      KillTimer(kSubmenuTimer);
      break;
    case WM_MOUSEMOVE:
      if (m_root && m_root->GetChildCount() > 0) OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      break;
    case WM_MOUSEHOVER:
      m_mouseInside = true;
      KillTimer(kCloseTimer);
      break;
    case WM_MOUSELEAVE:
      if (m_mouseInside) {
        // With a cascade showing, the mouse has probably moved into it, so no countdown starts.
        if (!m_child || !::IsWindow(m_child->m_hWnd) || !m_child->IsWindowVisible())
          SetTimer(kCloseTimer, kCloseAfterLeave);
        m_mouseInside = false;
        KillTimer(kSubmenuTimer);
      }
      break;
    case WM_TIMER:
      if (wParam == kCloseTimer) {
        Hide();
        PostToOwner(WM_MENU_CLOSED);
      } else if (wParam == kSubmenuTimer) {
        // A window timer repeats until it is killed, and the submenu should open once.
        KillTimer(kSubmenuTimer);
        _PopupChild(m_current);
      }
      break;
    case WM_LBUTTONDOWN:
      return OnLButtonDown(message, wParam, lParam);
    case WM_RBUTTONDOWN:
      _KeepActivate();
      return 1;
    case WM_MOUSEACTIVATE:
      // A click picks an item; the window the user works in stays active.
      return MA_NOACTIVATE;
    case WM_COMMAND:
      // Only a cascade of this pop-up sends it one.
      if (!OwnerIsWindow()) break;
      PostToOwner(WM_COMMAND, wParam, lParam);
      return 1;
    case WM_MENU_CLOSED:
      // A cascade has closed, by choice or by its timer, so this level closes too and tells its
      // own owner, until the whole chain is gone.
      Hide();
      if (m_root && m_current != -1) {
        m_current = -1;
        Invalidate(TRUE);
      }
      PostToOwner(WM_MENU_CLOSED);
      return 1;
    default:
      break;
  }
  return MenuWndBase::WindowProc(message, wParam, lParam);
}
