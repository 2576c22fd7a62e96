/*
 * Shows the top level of a menu tree as a row of items and opens a drop-down for those with
 * children. The caller's tree is rearranged while assigned: _ResetMenuTree moves items that do not
 * fit under m_overflow, hung in as the last child, and _RecoverMenuRoot undoes this before a new
 * layout, a new tree or destruction. Painting fills m_itemRects, which hit testing then uses.
 * Opening a drop-down enters menu mode, where the bar holds focus and capture and passes keys and
 * mouse on to the drop-down until LeaveMenuMode. The command of a childless item is posted to the
 * bar, which forwards it to m_target.
 */
#include "widgets/menu/MenuBar.h"

#include "platform/gui/MouseTracking.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(MenuBar, MenuWndBase)

namespace {

int ItemWidth(const MenuNode* node) { return node->GetItem().GetFitSize().cx; }

}  // namespace

MenuBar::MenuBar() : m_overflow(std::make_unique<MenuNode>(MenuNodeData(u"更多", 0))) {
  m_background = ::GetSysColor(COLOR_BTNFACE);
}

MenuBar::~MenuBar() {
  if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.DestroyWindow();
  // The bar owns m_overflow, but the node may hang in the caller's tree. Taking it out first gives
  // the moved items back and leaves no pointer to a dead node.
  _RecoverMenuRoot();
  m_drop.reset();
  // The window goes before the overflow node, so no late paint can reach it.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

MenuNode* MenuBar::AssignMenu(MenuNode* root) {
  // The drop-down may show a node of the tree being handed back.
  _DestroyPopWnd();
  // The caller gets the previous tree back whole, without the overflow node.
  _RecoverMenuRoot();
  MenuNode* previous = m_root;
  m_root = root;
  m_itemRects.clear();
  m_current = -1;
  // The layout goes through the WM_SIZE case after this call has returned. Until the next paint
  // m_itemRects is empty, so no point hits an item.
  if (::IsWindow(m_hWnd)) PostMessage(WM_SIZE, SIZE_RESTORED, 0);
  return previous;
}

BOOL MenuBar::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST && ::IsWindow(msg->hwnd) &&
      ::IsWindow(m_tooltip.m_hWnd) && m_tip.IsEmpty())
    m_tooltip.RelayEvent(msg);
  return MenuWndBase::PreTranslateMessage(msg);
}

void MenuBar::_CreatePopWnd() {
  m_drop = std::make_unique<PopMenuWnd>(this);
  m_drop->CreatePopup();
}

void MenuBar::_GetItemRect(int index, CRect& rect) const {
  rect.SetRectEmpty();
  // m_itemRects can be shorter than the child list, as drawing stops at the first item that does
  // not fit; such an index gives an empty rectangle.
  if (m_root && index >= 0 && index < static_cast<int>(m_itemRects.size())) rect = m_itemRects[index];
}

int MenuBar::_PointInItem(CPoint point) const {
  for (size_t i = 0; i < m_itemRects.size(); ++i)
    if (m_itemRects[i].PtInRect(point)) return static_cast<int>(i);
  return -1;
}

// Layout and drawing must share this rectangle, or items counted as fitting might not be drawn.
CRect MenuBar::WorkingRect() const {
  CRect working(m_client);
  working.DeflateRect(8, 2);
  return working;
}

void MenuBar::_ResetMenuTree() {
  if (!m_root || m_root->GetChildCount() == 0 || m_client.Width() == 0) return;
  // Measuring starts from the full tree, so that items return to the bar when it has grown.
  _RecoverMenuRoot();
  const CRect working = WorkingRect();
  const int count = m_root->GetChildCount();
  int x = working.left;
  int placed = 0;
  // Counts the children that fit. With a gap of 4 and a working area from 8 to 208, items 60 wide
  // start at 8, 72 and 136; a fourth at 200 would end at 260, so placed stops at 3.
  for (; placed < count; ++placed) {
    const MenuNode* child = m_root->GetChild(placed);
    if (child->GetItem().IsSeparator()) continue;
    const int width = ItemWidth(child);
    if (x + width > working.right) break;
    x += width + m_gap;
  }
  if (placed == count) return;
  const int overflowWidth = ItemWidth(m_overflow.get());
  // In that example an overflow item 40 wide at 200 would end at 240, so the third item gives way
  // too and x returns to 136. placed may reach 0, which leaves the overflow item alone on the bar.
  while (x + overflowWidth > working.right && placed > 0) {
    const int width = ItemWidth(m_root->GetChild(--placed));
    // Separators added nothing to x above, so one without a width must not give back a gap here.
    if (width > 0) x -= width + m_gap;
  }
  while (m_root->GetChildCount() > placed) m_overflow->AddChild(m_root->RemoveChild(placed));
  // It has to be the last child, because _RecoverMenuRoot looks for it there.
  m_root->AddChild(m_overflow.get());
}

// Does nothing unless the overflow node is the last child, so calling it twice does no harm.
// Taking nodes from the front and appending them to the root keeps their order.
void MenuBar::_RecoverMenuRoot() {
  if (!m_root || m_root->GetChildCount() == 0) return;
  const int last = m_root->GetChildCount() - 1;
  if (m_root->GetChild(last) != m_overflow.get()) return;
  m_root->RemoveChild(last);
  while (MenuNode* node = m_overflow->RemoveChild(0)) {
    node->GetItem().SetMenuDrawer(m_overflowDrawer);
    m_root->AddChild(node);
  }
}

void MenuBar::_DrawAllItems(CDC* dc, const CRect& client) {
  Qn::UI::MemDC::FillRect(dc, client, RGB(212, 208, 200), RGB(245, 245, 244), 0);
  m_itemRects.clear();
  const CRect working = WorkingRect();
  // Grooves are collected and drawn after the items, since without a gap a groove overlaps its
  // neighbours and the next item would paint over it.
  std::vector<CRect> grooves;
  CRect r(working);
  for (int i = 0; m_root && i < m_root->GetChildCount(); ++i) {
    const MenuNodeData& item = m_root->GetChild(i)->GetItem();
    if (item.IsSeparator()) {
      // An empty rectangle contains no point, so a separator cannot be hit, yet m_itemRects stays
      // in step with the child indexes.
      m_itemRects.emplace_back();
      grooves.emplace_back(r.left - m_gap, working.top, r.left, working.bottom);
      continue;
    }
    r.right = r.left + item.GetFitSize().cx;
    if (r.right > working.right) break;
    item.Draw(dc, r, 0);
    m_itemRects.push_back(r);
    r.left = r.right + m_gap;
  }
  // A gap of 6 loses (6 - 2) / 2 = 2 pixels on each side, which leaves a groove 2 wide in the
  // middle.
  for (CRect& groove : grooves) {
    // With no gap the groove widens to two pixels across the boundary.
    groove.DeflateRect((groove.Width() - 2) / 2, 2);
    dc->Draw3dRect(&groove, RGB(204, 204, 204), RGB(51, 51, 51));
  }
  dc->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, RGB(0, 0, 0));
}

void MenuBar::_DrawCurrent(CDC* dc, const CRect&) {
  const MenuNode* node = _CurrentNode();
  CRect rect;
  _GetItemRect(m_current, rect);
  // The last argument is 2 for an item with children and 1 for one without, where _DrawAllItems
  // passes 0; a disabled item gets no highlight.
  if (node && node->GetItem().IsEnabled() && !rect.IsRectEmpty())
    node->GetItem().Draw(dc, rect, node->GetChildCount() > 0 ? 2 : 1);
}

void MenuBar::ShowTip() {
  if (!::IsWindow(m_tooltip.m_hWnd) || m_menuMode) return;
  // The tool id 0 must match the one registered in WM_CREATE.
  m_tooltip.UpdateTipText(m_tip, this, 0);
  if (m_tip.IsEmpty())
    m_tooltip.Pop();
  else
    m_tooltip.Update();
}

void MenuBar::EnterMenuMode() {
  if (m_menuMode) return;
  m_menuMode = true;
  // The Alt or F10 that led here may still be down; with the flag clear, its release does not
  // close the menu.
  m_menuKeyDown = false;
  // A tip would cover the drop-down's first items.
  if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.Activate(FALSE);
  // Read before SetFocus replaces it, so that LeaveMenuMode can give the focus back.
  m_focusBefore = ::GetFocus();
  SetFocus();
  SetCapture();
}

void MenuBar::LeaveMenuMode(FocusBack focusBack) {
  if (!m_menuMode) return;
  // Cleared first, because releasing the capture and moving the focus send WM_CAPTURECHANGED and
  // WM_KILLFOCUS, whose cases call this method again; the nested call then returns at the top.
  m_menuMode = false;
  _DestroyPopWnd();
  if (m_root) _SetCurrentItem(-1);
  if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.Activate(TRUE);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // The focus is handed on only if the bar still holds it, so a window that has taken it meanwhile
  // keeps it. If the earlier window is gone, the top-level window gets it.
  if (focusBack == FocusBack::Yes && ::GetFocus() == m_hWnd)
    ::SetFocus(::IsWindow(m_focusBefore) ? m_focusBefore : ::GetAncestor(m_hWnd, GA_ROOT));
  m_focusBefore = nullptr;
}

void MenuBar::OpenItem(int index, OpenedBy by) {
  _SetCurrentItem(index);
  // Fetched before LeaveMenuMode, which clears the selection.
  MenuNode* node = _CurrentNode();
  if (!node || !node->GetItem().IsEnabled()) {
    LeaveMenuMode();
    // LeaveMenuMode returns early outside menu mode, so the drop-down is closed here as well.
    _DestroyPopWnd();
    return;
  }
  if (node->GetChildCount() == 0) {
    LeaveMenuMode();
    _DestroyPopWnd();
    // Posted after the menu has been closed, so the handler runs with focus and capture already
    // given back. An id of 0 posts nothing.
    if (const unsigned short command = node->GetItem().GetCommandId()) PostMessage(WM_COMMAND, command, 0);
    return;
  }
  CRect rect;
  _GetItemRect(m_current, rect);
  ClientToScreen(&rect);
  EnterMenuMode();
  _CreatePopWnd();
  m_drop->SetHeld(true);
  m_drop->AssignMenu(node);
  m_drop->Popup(rect, 0);
  if (by == OpenedBy::Keys) m_drop->SelectFirstItem();
}

void MenuBar::StepItem(int step) {
  const int next = _NextItem(m_current, step);
  if (next < 0) return;
  // While a drop-down shows, stepping opens the next one; a step onto an item without children
  // closes it and just selects.
  if (DropShown() && m_root->GetChild(next)->GetChildCount() > 0) {
    OpenItem(next, OpenedBy::Keys);
    return;
  }
  _DestroyPopWnd();
  _SetCurrentItem(next);
}

void MenuBar::OnMenuKey(UINT vk) {
  if (DropShown()) {
    // The drop-down sees the key first. A Left or Right that it does not take moves along the bar.
    if (m_drop->OnMenuKey(vk)) return;
    if (vk == VK_LEFT || vk == VK_RIGHT) {
      StepItem(vk == VK_RIGHT ? 1 : -1);
    } else if (vk == VK_ESCAPE) {
      // Back to the bar, the item still selected.
      _DestroyPopWnd();
      Invalidate(TRUE);
    }
    return;
  }
  const MenuNode* node = _CurrentNode();
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: StepItem(vk == VK_RIGHT ? 1 : -1); break;
    case VK_DOWN:
    case VK_RETURN:
      // Down opens an item that has children, while Return also runs a childless one through
      // OpenItem.
      if (node && (node->GetChildCount() > 0 || vk == VK_RETURN)) OpenItem(m_current, OpenedBy::Keys);
      break;
    case VK_ESCAPE: LeaveMenuMode(); break;
  }
}

void MenuBar::OnMenuChar(char16_t ch) {
  if (ch <= u' ') return;  // Return, Escape and Space come as characters too
  if (DropShown()) {
    m_drop->OnMenuChar(ch);
    return;
  }
  const int index = _MnemonicItem(ch);
  if (index >= 0) OpenItem(index, OpenedBy::Keys);
}

void MenuBar::OnKeyMenu(char16_t ch) {
  if (!m_root || !IsWindowVisible() || !IsWindowEnabled()) return;
  if (m_menuMode) {
    if (ch) OnMenuChar(ch);
    else LeaveMenuMode();
    return;
  }
  // Without a character the first item _NextItem finds is selected but not opened, and the keys
  // that follow act on the bar.
  const int index = ch ? _MnemonicItem(ch) : _NextItem(-1, 1);
  if (index < 0) return;
  EnterMenuMode();
  if (ch) OpenItem(index, OpenedBy::Keys);
  else _SetCurrentItem(index);
}

void MenuBar::OnMenuModeMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The capture also delivers points outside the bar, so the coordinates are signed and may be
  // negative.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  CPoint screen(point);
  ClientToScreen(&screen);
  // The capture keeps mouse messages from the pop-ups, so the one under the cursor is sent them
  // from here, converted to its own client coordinates.
  if (PopMenuWnd* pop = m_drop ? m_drop->PopupAt(screen) : nullptr) {
    CPoint inside(screen);
    pop->ScreenToClient(&inside);
    pop->SendMessage(message, wParam, MAKEPOINTLPARAM(inside.x, inside.y));
    return;
  }
  CRect client;
  GetClientRect(&client);
  if (message == WM_MOUSEMOVE) {
    if (client.PtInRect(point)) OnMouseMove(point);
  } else if (message == WM_LBUTTONDOWN && client.PtInRect(point)) {
    OnLButtonDown(point);
  } else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    // A click anywhere else closes the menu, and goes no further.
    LeaveMenuMode();
  }
}

void MenuBar::OnMouseMove(CPoint point) {
  const int index = _PointInItem(point);
  if (m_menuMode) {
    // The open drop-down follows the mouse to another item; between items the selection stays.
    if (index < 0 || index == m_current) return;
    const MenuNode* node = m_root->GetChild(index);
    if (DropShown() && node->GetItem().IsEnabled() && node->GetChildCount() > 0) {
      OpenItem(index, OpenedBy::Mouse);
      return;
    }
    // An item without a drop-down to show closes the open one. From then on hovering selects
    // without opening, until a click or a key opens an item.
    _DestroyPopWnd();
    _SetCurrentItem(index);
    return;
  }
  // Windows reports WM_MOUSELEAVE once per request, so the request is renewed on each move.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&track);
  if (_SetCurrentItem(index)) {
    const MenuNode* node = _CurrentNode();
    m_tip = node ? node->GetItem().GetTipText() : CString();
  }
  ShowTip();
}

void MenuBar::OnLButtonDown(CPoint point) {
  const int index = _PointInItem(point);
  // A second click on the open item closes its drop-down; a click beside the items closes any.
  if (index < 0 || (m_menuMode && index == m_current && DropShown())) {
    LeaveMenuMode();
    // LeaveMenuMode may have cleared the selection, so the item under the cursor is selected
    // again; -1 selects none.
    _SetCurrentItem(index);
    return;
  }
  OpenItem(index, OpenedBy::Mouse);
}

LRESULT MenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_menuMode && message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
    OnMenuModeMouse(message, wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = MenuWndBase::WindowProc(message, wParam, lParam);
      if (m_tooltip.Create(this)) {
        m_tooltip.Activate(TRUE);
        m_tooltip.AddTool(this, LPSTR_TEXTCALLBACK, nullptr, 0);
        m_tooltip.SetDelayTime(TTDT_AUTOMATIC, 0);
      }
      return result;
    }
    case WM_DESTROY:
      // Cleared first, so that focus or capture messages during destruction find no menu mode to
      // leave.
      m_menuMode = false;
      _DestroyPopWnd();
      break;
    case WM_SIZE:
      MenuWndBase::WindowProc(message, wParam, lParam);
      _ResetMenuTree();
      Invalidate(TRUE);
      return 1;
    case WM_COMMAND:
      if (!m_target || !::IsWindow(m_target->m_hWnd)) break;
      m_target->PostMessage(WM_COMMAND, wParam, lParam);
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      break;
    case WM_MOUSELEAVE:
      // In menu mode the cursor may have gone into the drop-down, whose item on the bar must stay
      // highlighted.
      if (!m_menuMode) {
        m_tip.Empty();
        ShowTip();
        if (m_root) _SetCurrentItem(-1);
        Invalidate(TRUE);
      }
      break;
    case WM_MENU_CLOSED:
      LeaveMenuMode();
      // Repeated for the case where menu mode was already off and LeaveMenuMode returned early.
      if (m_root) _SetCurrentItem(-1);
      Invalidate(TRUE);
      break;
    case WM_KILLFOCUS:
      // Another window, or the desktop, took the keyboard.
      LeaveMenuMode(FocusBack::No);
      break;
    case WM_CAPTURECHANGED:
      // Without the capture a click elsewhere would go unseen, so the menu ends. The bar's own
      // release can arrive here too, with menu mode already off.
      LeaveMenuMode();
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!m_menuMode) break;
      if (wParam == VK_MENU || wParam == VK_F10) {
        m_menuKeyDown = true;
        return 0;
      }
      // Another key cancels the lone press: Alt down, Left, Alt up keeps the menu open, while Alt
      // down, Alt up closes it.
      m_menuKeyDown = false;
      switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN:
        case VK_ESCAPE: OnMenuKey(static_cast<UINT>(wParam)); return 0;
      }
      // Plain keys end here; the characters they produce arrive separately as WM_CHAR and reach
      // OnMenuChar.
      if (message == WM_KEYDOWN) return 0;
      // Other Alt keys (Alt+F4) leave the menu and go on.
      LeaveMenuMode();
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!m_menuMode) break;
      // Alt or F10 alone again leaves the menu.
      if ((wParam == VK_MENU || wParam == VK_F10) && m_menuKeyDown) LeaveMenuMode();
      m_menuKeyDown = false;
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      if (!m_menuMode) break;
      OnMenuChar(static_cast<char16_t>(wParam));
      return 0;
    default:
      break;
  }
  return MenuWndBase::WindowProc(message, wParam, lParam);
}
