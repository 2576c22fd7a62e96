/*
 * Turns each selection or expansion in the tree into a size request and lets leaves act as
 * commands or drag sources. The reflected notifications lead to AutoSize, which closes competing
 * branches, measures what remains, stores the result in m_showSize and m_lastShown, and sends it
 * to the parent. A one-shot timer then runs LineUp, which reads those two fields to scroll the
 * chosen rows into view. Clicks and Enter go through PostCommand, while a Ctrl drag keeps its leaf
 * in m_current from button down to button up and needs EnableTrackDrag first.
 */
#include "widgets/trees/XAutoSizeTree.h"

#include <algorithm>

#include "platform/gui/Input.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Timer.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/WidgetsResource.h"

namespace {

constexpr UINT_PTR kLineUpTimer = 9999;
constexpr UINT kLineUpDelay = 500;
// Set on the control at WM_CREATE, and used by SetMaxSize as the row height while there is no
// window to ask.
constexpr int kItemHeight = 18;
constexpr int kIndent = 10;
// Room for a scroll bar: added to every wanted width, and to the height when a horizontal bar is
// expected.
constexpr int kBarSize = 15;

}  // namespace

IMPLEMENT_DYNAMIC(XAutoSizeTree, CTreeCtrl)

BEGIN_MESSAGE_MAP(XAutoSizeTree, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &XAutoSizeTree::OnSelchanged)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, &XAutoSizeTree::OnItemexpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &XAutoSizeTree::OnItemexpanding)
ON_NOTIFY_REFLECT(NM_CLICK, &XAutoSizeTree::OnClick)
ON_NOTIFY_REFLECT(TVN_SELCHANGING, &XAutoSizeTree::OnNothing)
ON_NOTIFY_REFLECT(TVN_GETINFOTIP, &XAutoSizeTree::OnNothing)
END_MESSAGE_MAP()

XAutoSizeTree::XAutoSizeTree() {
  // The branch glyphs are the toolkit's own, whichever module is current.
  HINSTANCE widgets = WidgetsResourceHandle();
  m_expandGlyph.Attach(::LoadBitmap(widgets, MAKEINTRESOURCE(IDB_WIDGETS_EXPAND)));
  m_collapseGlyph.Attach(::LoadBitmap(widgets, MAKEINTRESOURCE(IDB_WIDGETS_COLLAPSE)));
}

XAutoSizeTree::~XAutoSizeTree() = default;

void XAutoSizeTree::SetMaxSize(int width, int height) {
  const int itemHeight = m_hWnd ? GetItemHeight() : kItemHeight;
  m_maxSize = CSize(width, std::max(height, itemHeight));
}

void XAutoSizeTree::SetBitmapID(UINT id) {
  // The old bitmap must go first, because a CBitmap holds one handle at a time.
  m_background.DeleteObject();
  m_background.LoadBitmap(id);
}

void XAutoSizeTree::EnableTrackDrag(CWnd* target) {
  m_dragTarget = target ? target : AfxGetMainWnd();
  m_drag = std::make_unique<Qn::UI::BehaviorDrag>(this, m_dragTarget);
}

// The walk starts at the first visible item, so an item scrolled off above it is not found.
BOOL XAutoSizeTree::ItemIsVisible(HTREEITEM item) const {
  for (HTREEITEM at = GetFirstVisibleItem(); at; at = GetNextItem(at, TVGN_NEXTVISIBLE))
    if (at == item) return TRUE;
  return FALSE;
}

// Goes to the last child and repeats from there while that child is open; a closed item or a leaf
// is its own answer. With roots A and B, and B open over B1 and B2, TVI_ROOT gives B2; with B
// closed it gives B. An empty tree gives null.
HTREEITEM XAutoSizeTree::GetLastVisibleItem(HTREEITEM item) const {
  const bool whole = !item || item == TVI_ROOT;
  if (!whole && (!ItemHasChildren(item) || !(GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED))) return item;
  HTREEITEM last = GetChildItem(whole ? TVI_ROOT : item);
  while (HTREEITEM next = last ? GetNextSiblingItem(last) : nullptr) last = next;
  return last && ItemHasChildren(last) ? GetLastVisibleItem(last) : last;
}

HTREEITEM XAutoSizeTree::GetLastChildItem(HTREEITEM item) const { return item ? GetLastVisibleItem(item) : nullptr; }

HTREEITEM XAutoSizeTree::GetRootItem(HTREEITEM item) {
  HTREEITEM top = nullptr;
  for (HTREEITEM p = item ? GetParentItem(item) : nullptr; p; p = GetParentItem(p)) {
    m_parents.push_back(p);
    top = p;
  }
  return top;
}

// The order matters to AutoSize, which takes levels from the back: TVI_ROOT first, then the
// highest ancestor, down to the item itself. A null item leaves TVI_ROOT alone in the list.
BOOL XAutoSizeTree::GetParentItems(HTREEITEM item, std::vector<HTREEITEM>& parents) const {
  parents.clear();
  for (HTREEITEM at = item; at; at = GetParentItem(at)) parents.push_back(at);
  parents.push_back(TVI_ROOT);
  return TRUE;
}

// The right edge comes from measuring the label in the toolkit's font, not from the control's
// rectangle: a text starting at 30 and 70 wide ends at 30 + 70 + 4 = 104. The old font goes back
// before the device context is released.
int XAutoSizeTree::TextRight(HTREEITEM item, const CRect& text) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GDIResource::Font(0));
  const CString label = GetItemText(item);
  SIZE size{};
  ::GetTextExtentPoint32(dc.GetSafeHdc(), label, label.GetLength(), &size);
  dc.SelectObject(old);
  return text.left + size.cx + 4;
}

// Closed branches are not entered, since their items have no place on screen. The extent only
// grows, so the caller sets its starting value, and the recursion shares the same point.
BOOL XAutoSizeTree::TravelVisibleItemCoordinate(HTREEITEM item, CPoint& extent) {
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    CRect text;
    GetItemRect(child, &text, TRUE);
    extent.y = std::max<LONG>(extent.y, text.bottom);
    extent.x = std::max<LONG>(extent.x, TextRight(child, text));
    if (ItemHasChildren(child) && (GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED))
      TravelVisibleItemCoordinate(child, extent);
  }
  return TRUE;
}

// The item's own state is left alone. A root item has no parent, so its siblings are found under
// TVI_ROOT.
void XAutoSizeTree::SingleExpand(HTREEITEM item) {
  if (!item) return;
  const auto collapse = [this](HTREEITEM at) {
    if (GetItemState(at, TVIS_EXPANDED) & TVIS_EXPANDED) Expand(at, TVE_COLLAPSE);
  };
  HTREEITEM parent = GetParentItem(item);
  for (HTREEITEM sibling = GetChildItem(parent ? parent : TVI_ROOT); sibling; sibling = GetNextSiblingItem(sibling))
    if (sibling != item) collapse(sibling);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) collapse(child);
}

void XAutoSizeTree::AutoSize(HTREEITEM item) {
  // Drawing stays off while branches close and sizes are worked out, so that the steps in between
  // do not flicker; it is turned on again at the end.
  SendMessage(WM_SETREDRAW, FALSE);
  SingleExpand(item);
  if (m_autoSize && item) {
    GetParentItems(item, m_parents);
    CPoint extent(0, 0);
    TravelVisibleItemCoordinate(TVI_ROOT, extent);
    bool horizontalBar = m_maxSize.cx < extent.x;
    // Room for the vertical bar is part of the width, so it can force a horizontal bar by itself:
    // with a maximum of 200, texts ending at 190 ask for 205 and get one, while texts ending at
    // 180 ask for 195 and do not.
    const int width = kBarSize + extent.x;
    if (m_maxSize.cx < width) horizontalBar = true;
    // Each try also records its first and last item, so after the search the fields describe the
    // span that was chosen, the one LineUp will look for.
    const auto span = [&](HTREEITEM first, HTREEITEM last) {
      CRect top;
      CRect bottom;
      GetItemRect(first, &top, TRUE);
      GetItemRect(last, &bottom, TRUE);
      m_firstShown = first;
      m_lastShown = last;
      return bottom.bottom - top.top + (horizontalBar ? kBarSize : 0);
    };
    // From the whole tree down the open branch, until a span fits.
    int height = 0;
    bool fits = false;
    // With rows 18 high, a maximum height of 180 and no horizontal bar, a whole tree of 14 shown
    // rows needs 252 and is refused; the open root's 8 shown descendants need 144 and are taken. A
    // level without children is measured as its own single row.
    while (!m_parents.empty() && !fits) {
      const HTREEITEM level = m_parents.back();
      m_parents.pop_back();
      HTREEITEM first = GetChildItem(level);
      if (!first) first = level;
      HTREEITEM last = GetLastVisibleItem(level);
      if (!last) last = first;
      height = span(first, last);
      fits = height <= m_maxSize.cy;
    }
    // Even the smallest span can be too high once the bar's 15 is added; the item's own row is
    // then asked for regardless.
    if (!fits) height = span(item, item);
    // Stored before the parent is told, so that its handler can already read the new size through
    // GetShowSize.
    m_showSize = CSize(width, height);
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_AUTOSIZE_TREE, MAKEWPARAM(static_cast<WORD>(width), static_cast<WORD>(height)), 0);
    // The parent handles the request before SendMessage returns and may destroy this window
    // meanwhile; nothing below may touch it then.
    if (!::IsWindow(m_hWnd)) return;
    // Setting a timer under the same id restarts it, so several quick selections lead to one
    // LineUp after the last.
    SetTimer(kLineUpTimer, kLineUpDelay, nullptr);
  }
  SendMessage(WM_SETREDRAW, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Scrolls a line at a time until the last shown item's bottom meets the
// shown height (in whole rows), or the tree stops moving.
void XAutoSizeTree::LineUp() {
  // A shown height of 150 with rows 18 high gives 150 / 18 = 8 whole rows, a target of 144. An
  // item spanning 144 to 162 starts at the target, so one line down brings its bottom to 144 and
  // the loop ends.
  const int itemHeight = std::max(1, GetItemHeight());
  const int target = m_showSize.cy / itemHeight * itemHeight;
  CRect r;
  if (!m_lastShown || !GetItemRect(m_lastShown, &r, FALSE)) return;
  // The guard allows one step more than there are items, which bounds the loop even if the bottom
  // never lands exactly on the target.
  for (UINT guard = GetCount() + 1; r.bottom != target && guard; --guard) {
    SendMessage(WM_VSCROLL, r.top >= target ? SB_LINEDOWN : SB_LINEUP);
    CRect moved;
    if (!GetItemRect(m_lastShown, &moved, FALSE) || moved == r) break;
    r = moved;
  }
}

// Posted rather than sent, so the command runs after the click or key that caused it has been
// dealt with.
void XAutoSizeTree::PostCommand(HTREEITEM item) {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(GetItemData(item)), 0);
}

void XAutoSizeTree::OnSelchanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_autoSize) AutoSize(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
}

void XAutoSizeTree::OnItemexpanded(NMHDR* header, LRESULT* result) {
  *result = 0;
  const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
  if (!m_autoSize) return;
  // Selecting another item reaches AutoSize through OnSelchanged; an item already selected would
  // bring no such notification, so it is sized directly.
  if (item == GetSelectedItem())
    AutoSize(item);
  else
    SelectItem(item);
  // The size request may have ended the window.
  if (::IsWindow(m_hWnd)) m_bars.Sync(m_hWnd, SB_BOTH);
}

void XAutoSizeTree::OnItemexpanding(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (m_bkMode == BK_BITMAP && ItemIsVisible(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem)) Invalidate();
}

void XAutoSizeTree::OnClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // NM_CLICK carries no position, so the cursor's is used.
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  const HTREEITEM item = HitTest(point);
  if (item && !ItemHasChildren(item)) PostCommand(item);
}

BOOL XAutoSizeTree::PreTranslateMessage(MSG* msg) {
  // The window check leaves out keys meant for a child such as a label editor. Enter is not
  // swallowed: the base class still sees it.
  if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const HTREEITEM selected = GetSelectedItem();
    if (selected && !ItemHasChildren(selected)) PostCommand(selected);
  }
  return CTreeCtrl::PreTranslateMessage(msg);
}

// A swallowed click never reaches the control, so it neither selects nor posts a command. This
// covers Ctrl clicks on branches and buttons too, although a drag starts only from the icon or
// label of a leaf. m_current is set even on a miss, to null, which keeps the button-up handler
// from dropping a stale item.
bool XAutoSizeTree::OnLButtonDown(UINT flags, CPoint point) {
  if (!(flags & MK_CONTROL) || !m_drag) return false;
  UINT hit = 0;
  const HTREEITEM item = HitTest(point, &hit);
  m_current = item;
  if (!item || !(hit & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON))) return false;
  if ((hit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) && !ItemHasChildren(item) && !m_drag->IsDragging()) {
    CRect label;
    GetItemRect(item, &label, TRUE);
    m_drag->BeginDrag(label, point, true, 0);
  }
  return true;
}

LRESULT XAutoSizeTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base class goes first, since the settings and custom bars below need a control that
      // has been set up.
      if (CTreeCtrl::WindowProc(message, wParam, lParam) == -1) return -1;
      SetItemHeight(kItemHeight);
      SetIndent(kIndent);
      InstallCustomScrollBars(m_hWnd);
      SetCustomScrollBarStyle(m_hWnd, CSBS_FLAT);
      m_bars.ApplySizes(m_hWnd);
      return 0;
    }
    case WM_DESTROY:
      // The custom bars come off while the window still exists.
      RemoveCustomScrollBars(m_hWnd);
      break;
    case WM_SIZING:
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // The control handles the message first, so that the mirrored bars copy its new scroll state
      // and not the old one.
      const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
      if (m_autoSize)
        m_bars.Sync(m_hWnd, message == WM_VSCROLL ? SB_VERT : message == WM_HSCROLL ? SB_HORZ : SB_BOTH);
      return result;
    }
    case WM_ERASEBKGND:
      // Claiming the background as erased keeps Windows from clearing it before each paint.
      if (m_autoSize) return TRUE;
      break;
    case WM_TIMER:
      // Other timers belong to the control and go on to it.
      if (wParam != kLineUpTimer) break;
      // Windows timers repeat until killed; this one is meant to fire once.
      KillTimer(kLineUpTimer);
      LineUp();
      return 0;
    case WM_LBUTTONDOWN:
      if (OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam))) return 0;
      break;
    case WM_MOUSEMOVE:
      if (m_drag && m_drag->IsDragging()) m_drag->DragMove(CPoint(lParam));
      break;
    case WM_LBUTTONUP:
      // The drag ends before the drop is announced, and clearing m_current afterwards keeps a
      // later release from dropping the same leaf again.
      if (m_drag && m_drag->IsDragging() && m_current) {
        m_drag->EndDrag();
        SendLeafDropped(*this, CPoint(lParam), static_cast<WPARAM>(GetItemData(m_current)));
        m_current = nullptr;
      }
      break;
    default:
      break;
  }
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}
