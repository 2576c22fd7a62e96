// The check-box tree's mouse, keys, label editing and tool tips.
#include <algorithm>
#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

// Handles the tree's input: hot check boxes and links, clicks, keys, label editing and tool tips.
// WindowProc routes the raw messages, other methods answer the control's notifications, and a
// handler that returns true has used the event up. The handlers share m_hHotCheck and m_hHotLink,
// which mark what lies under the pointer, and two timers that finish what mouse messages alone
// cannot. Tips hang on one tool per visible row, rebuilt on painting after a resize, and take
// their text from the item under the cursor at that moment.
constexpr UINT_PTR kHoverTimer = 1;  // the pointer left the tree: hot items go
constexpr UINT_PTR kEditTimer = 2;   // a second click on the selected item waits for the release
constexpr UINT kCheckHoverDelay = 100;
constexpr UINT kLinkHoverDelay = 80;
constexpr UINT kEditDelay = 100;
constexpr UINT_PTR kFirstToolId = 10000;
// With its terminator a tip takes 79 of the 80 characters in szText.
constexpr int kTipChars = 78;

}  // namespace

BOOL CXHtmlTree::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= TVS_NOTOOLTIPS;  // the tree shows its own tips
  return CTreeCtrl::PreCreateWindow(cs);
}

void CXHtmlTree::PreSubclassWindow() {
  // The style becomes a flag and is then removed, so that the control does not put up its own
  // check boxes in place of the tree's images.
  if (GetStyle() & TVS_CHECKBOXES) m_bCheckBoxes = TRUE;
  ModifyStyle(TVS_CHECKBOXES, TVS_NOTOOLTIPS | TVS_DISABLEDRAGDROP);
  if (m_bCheckBoxes) CreateCheckboxImages();
  CTreeCtrl::PreSubclassWindow();
}

LRESULT CXHtmlTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
      // Before creation the control had nowhere to keep the images.
      if (result != -1 && m_bCheckBoxes) CreateCheckboxImages();
      return result;
    }
    case WM_LBUTTONDOWN:
      if (OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam))) return 0;
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(CPoint(lParam));
      break;
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      break;
    case WM_ERASEBKGND: {
      CRect client;
      GetClientRect(&client);
      CDC::FromHandle(reinterpret_cast<HDC>(wParam))->FillSolidRect(&client, m_crWindow);
      return TRUE;
    }
    case WM_SIZE:
      // The bands are rebuilt at the next item painting, not for each size message.
      m_bToolTipsStale = TRUE;
      break;
    case WM_SYSCOLORCHANGE:
      SetColors();
      break;
    case WM_DESTROY:
      DeleteMap();
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LRESULT result = 0;
      if (header && m_pToolTip && header->hwndFrom == m_pToolTip->m_hWnd &&
          (header->code == TTN_NEEDTEXTW || header->code == TTN_NEEDTEXTA) &&
          OnToolTipText(static_cast<UINT>(header->idFrom), header, &result))
        return result;
      break;
    }
    default:
      break;
  }
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}

BOOL CXHtmlTree::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD code = HIWORD(wParam);
  HWND edit = GetEditControl();
  if (edit && reinterpret_cast<HWND>(lParam) == edit && (code == EN_SETFOCUS || code == EN_CHANGE)) AdjustEditRect();
  return CTreeCtrl::OnCommand(wParam, lParam);
}

void CXHtmlTree::ClearHotCheck() {
  if (!m_hHotCheck) return;
  SetStateImageIndex(m_hHotCheck, StateImageIndex(m_hHotCheck) & ~kHot);
  m_hHotCheck = nullptr;
}

// One item at most is hot. A call for the item that is hot already changes nothing, and whether an
// item is enabled is left to the callers.
void CXHtmlTree::SetHotItem(HTREEITEM item, UINT hitFlags) {
  if (m_hHotCheck && m_hHotCheck != item) ClearHotCheck();
  if (m_hHotCheck || !item || !(hitFlags & TVHT_ONITEMSTATEICON)) return;
  SetStateImageIndex(item, StateImageIndex(item) | kHot);
  m_hHotCheck = item;
}

// Going straight from one link to another takes two moves: the first clears the old link, the next
// sets the new one.
void CXHtmlTree::OnMouseMove(CPoint point) {
  UINT flags = 0;
  const HTREEITEM item = HitTest(point, &flags);
  if (m_hHotCheck && (item != m_hHotCheck || !(flags & TVHT_ONITEMSTATEICON))) ClearHotCheck();
  const XHTMLTREEDATA* rec = Record(item);
  if (!m_hHotCheck && rec && rec->bEnabled && (flags & TVHT_ONITEMSTATEICON)) {
    SetHotItem(item, flags);
    // WM_MOUSEMOVE stops once the pointer is outside the window, so a timer watches for that. The
    // link below uses the same id, so its delay replaces this one.
    SetTimer(kHoverTimer, kCheckHoverDelay, nullptr);
  }
  CRect row;
  if (item && !m_hHotLink && IsOverAnchor(item, point)) {
    m_hHotLink = item;
    if (CTreeCtrl::GetItemRect(item, &row, FALSE)) InvalidateRect(&row, FALSE);
    SetTimer(kHoverTimer, kLinkHoverDelay, nullptr);
  } else if (m_hHotLink && (item != m_hHotLink || !IsOverAnchor(m_hHotLink, point))) {
    if (CTreeCtrl::GetItemRect(m_hHotLink, &row, FALSE)) InvalidateRect(&row, FALSE);
    m_hHotLink = nullptr;
  }
}

void CXHtmlTree::OnTimer(UINT_PTR id) {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  CRect client;
  GetClientRect(&client);
  if (id == kHoverTimer && !client.PtInRect(point)) {
    KillTimer(kHoverTimer);
    ClearHotCheck();
    CRect row;
    if (m_hHotLink && CTreeCtrl::GetItemRect(m_hHotLink, &row, FALSE)) InvalidateRect(&row, TRUE);
    m_hHotLink = nullptr;
  }
  // The edit timer keeps ticking until the button is released; only then is the click judged.
  if (id != kEditTimer || !IsLeftButtonUp()) return;
  KillTimer(kEditTimer);
  const HTREEITEM item = HitTest(point);
  CRect text;
  // The pointer may have moved since the press, so the item and its text rectangle are tested
  // again.
  if (item && item == GetSelectedItem() && GetItemRect(item, &text, TRUE) && text.PtInRect(point))
    EditLabel(item);
  else if (GetEditControl())
    EndEditLabelNow(FALSE);
  m_hEditCandidate = nullptr;
}

bool CXHtmlTree::OnLButtonDown(UINT, CPoint point) {
  UINT flags = 0;
  const HTREEITEM item = HitTest(point, &flags);
  if (!item) return false;
  XHTMLTREEDATA* rec = Record(item);
  if (flags & TVHT_ONITEMBUTTON) {
    if (GetEditControl()) EndEditLabelNow(FALSE);
    if (!rec) return false;
    // On a disabled item the press is used up without opening or closing it.
    if (rec->bEnabled && ItemHasChildren(item)) Expand(item, rec->bExpanded ? TVE_COLLAPSE : TVE_EXPAND);
    return true;
  }
  // A first click on an item and a click on its check box are left to the control, which sends the
  // notification that OnClick handles.
  if (item != GetSelectedItem() || (flags & TVHT_ONITEMSTATEICON)) return false;
  // A second click on the selected item may open its label once the button is up.
  m_hEditCandidate = item;
  SetTimer(kEditTimer, kEditDelay, nullptr);
  return true;
}

// The click notifications carry no position, so the cursor's present place is tested.
HTREEITEM CXHtmlTree::HitTestCursor(UINT& flags) const {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  return HitTest(point, &flags);
}

BOOL CXHtmlTree::OnClick(NMHDR*, LRESULT* result) {
  *result = 0;
  UINT flags = 0;
  const HTREEITEM item = HitTestCursor(flags);
  XHTMLTREEDATA* rec = Record(item);
  if (!rec) return FALSE;
  // Off the check box only a disabled item's click is used up.
  if (!(flags & TVHT_ONITEMSTATEICON)) return !rec->bEnabled;
  if (!rec->bEnabled || m_bReadOnly) return TRUE;
  SetCheck(item, !GetCheck(item));
  if (m_bSelectFollowsCheck) SelectItem(item);
  // SetCheck and SelectItem send messages whose handlers may delete the item, so its record is
  // looked up again. ClearHotCheck comes first because SetHotItem skips an item that is already
  // hot.
  if (Record(item)) {
    ClearHotCheck();
    SetHotItem(item, TVHT_ONITEMSTATEICON);
  }
  return FALSE;
}

BOOL CXHtmlTree::OnDblclk(NMHDR*, LRESULT* result) {
  *result = 0;
  UINT flags = 0;
  const HTREEITEM item = HitTestCursor(flags);
  XHTMLTREEDATA* rec = Record(item);
  if (!rec || !(flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON))) return FALSE;
  if (!rec->bEnabled) {
    *result = 1;
    return TRUE;
  }
  if (ItemHasChildren(item)) {
    // The control opens or closes the item itself afterwards.
    rec->bExpanded = !rec->bExpanded;
    rec->bHasBeenExpanded = TRUE;
    NotifyExpanded(item, rec->bExpanded);
  }
  return FALSE;
}

BOOL CXHtmlTree::OnSelchanging(NMHDR* header, LRESULT* result) {
  const XHTMLTREEDATA* rec = Record(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
  if (!rec || rec->bEnabled) return FALSE;
  *result = TRUE;
  return TRUE;
}

BOOL CXHtmlTree::OnSelchanged(NMHDR* header, LRESULT*) {
  const auto* nm = reinterpret_cast<NMTREEVIEW*>(header);
  const HTREEITEM item = nm->itemNew.hItem;
  const XHTMLTREEDATA* rec = Record(item);
  // A disabled item that got selected all the same is left at once for the previous one.
  if (rec && !rec->bEnabled) {
    CTreeCtrl::SelectItem(nm->itemOld.hItem);
    return TRUE;
  }
  if (item == m_hLastSelected) return TRUE;
  m_hLastSelected = item;
  return FALSE;
}

BOOL CXHtmlTree::OnBeginlabeledit(NMHDR*, LRESULT* result) {
  if (m_bReadOnly) {
    *result = TRUE;
    return TRUE;
  }
  m_nEditScrollPos = GetScrollPos(SB_HORZ);
  return FALSE;
}

BOOL CXHtmlTree::OnEndlabeledit(NMHDR*, LRESULT* result) {
  // Undoes a scroll that happened during editing, but only if the view stood at the far left when
  // editing began.
  if (m_nEditScrollPos == 0 && GetScrollPos(SB_HORZ) != 0) SendMessage(WM_HSCROLL, SB_LEFT);
  *result = 0;
  return FALSE;
}

// Stretches the edit box from the text to the right side of the tree. A text rectangle from (40,
// 20) to (100, 36) in a client area 200 wide gives a box at (38, 19), 161 wide and 16 high.
void CXHtmlTree::AdjustEditRect() {
  HWND edit = GetEditControl();
  const HTREEITEM item = GetSelectedItem();
  CRect r;
  if (!edit || !item || !GetItemRect(item, &r, TRUE)) return;
  CRect client;
  GetClientRect(&client);
  r.InflateRect(1, 0);
  r.OffsetRect(-1, -1);
  r.left = std::max<LONG>(r.left, 0);
  r.right = client.right - 1;
  ::MoveWindow(edit, r.left, r.top, r.Width(), r.Height(), TRUE);
}

BOOL CXHtmlTree::PreTranslateMessage(MSG* msg) {
  // While a label is edited the keys go straight to its edit box, so OnKey does not take a space
  // for a check and a dialog does not take Enter or Escape.
  if (GetEditControl() &&
      (msg->message == WM_CHAR || msg->message == WM_KEYDOWN || ::GetKeyState(VK_CONTROL) < 0)) {
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
  }
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->RelayEvent(msg);
  if (msg->hwnd == m_hWnd && OnKey(msg)) return TRUE;
  return CTreeCtrl::PreTranslateMessage(msg);
}

bool CXHtmlTree::OnKey(MSG* msg) {
  const HTREEITEM selected = GetSelectedItem();
  if (msg->message == WM_CHAR && msg->wParam == u' ' && m_bCheckBoxes && !m_bReadOnly) {
    if (selected) SetCheck(selected, !GetCheck(selected));
    return true;
  }
  if (msg->message != WM_KEYDOWN) return false;
  const XHTMLTREEDATA* rec = Record(selected);
  switch (msg->wParam) {
    case VK_RIGHT:
    case VK_LEFT: {
      if (!rec || !rec->bEnabled || rec->nChildren <= 0) return false;
      const BOOL open = msg->wParam == VK_RIGHT;
      // When nothing would open or close, the key goes to the control, which moves to the parent
      // or first child.
      if (rec->bExpanded == open) return false;
      Expand(selected, open ? TVE_EXPAND : TVE_COLLAPSE);
      return true;
    }
    case VK_UP:
    case VK_DOWN: {
      // Disabled items are stepped over.
      const UINT code = msg->wParam == VK_DOWN ? TVGN_NEXTVISIBLE : TVGN_PREVIOUSVISIBLE;
      // If no enabled item lies that way the control gets the key, and OnSelchanging refuses a
      // disabled target.
      for (HTREEITEM at = selected ? GetNextItem(selected, code) : nullptr; at; at = GetNextItem(at, code)) {
        const XHTMLTREEDATA* next = Record(at);
        if (next && next->bEnabled) {
          SelectItem(at);
          return true;
        }
      }
      return false;
    }
    case VK_MULTIPLY:
      if (!selected) return false;
      ExpandBranch(selected);
      // Opening a large branch may scroll the item away, so it is brought back into view.
      EnsureVisible(selected);
      SendMessage(WM_HSCROLL, SB_LEFT);
      return true;
    case VK_ADD:
    case VK_SUBTRACT:
      if (!selected) return false;
      Expand(selected, msg->wParam == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE);
      return true;
    default:
      return false;
  }
}

// The text rectangle gives the height, the record the left and right edges. rect is filled even
// when the point lies outside the anchor, but not when the item has none.
BOOL CXHtmlTree::IsOverAnchor(HTREEITEM item, CPoint point, CRect* rect) {
  const XHTMLTREEDATA* rec = Record(item);
  CRect r;
  if (!rec || !rec->bEnabled || !rec->ds.bAnchor || !GetItemRect(item, &r, TRUE)) return FALSE;
  r.left = rec->ds.nAnchorLeft;
  r.right = rec->ds.nAnchorRight;
  if (rect) *rect = r;
  return r.PtInRect(point);
}

HCURSOR CXHtmlTree::SetCursor(HCURSOR cursor) {
  if (cursor == m_hCurrentCursor) return m_hCurrentCursor;
  m_hCurrentCursor = cursor;
  return ::SetCursor(cursor);
}

BOOL CXHtmlTree::IsLeftButtonUp() {
  // GetAsyncKeyState reads the physical buttons, so swapped buttons must be mapped here.
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return ::GetAsyncKeyState(primary) >= 0;
}

// A set width wins; then three quarters of the tree, if that is at least 200; then half of the
// parent window. A tree 400 wide gives 300; one 240 wide gives only 180, so a parent 900 wide
// decides with 450.
int CXHtmlTree::GetDefaultTipWidth() {
  if (m_nDefaultTipWidth) return m_nDefaultTipWidth;
  CWnd* parent = GetParent();
  if (!parent) parent = GetOwner();
  if (!parent || !m_hWnd) return 200;
  CRect tree;
  GetWindowRect(&tree);
  const int width = tree.Width() * 3 / 4;
  if (width >= 200) return width;
  CRect outer;
  parent->GetWindowRect(&outer);
  return outer.Width() / 2;
}

void CXHtmlTree::CreateToolTipsForTree() {
  if (!m_pToolTip || !m_pToolTip->m_hWnd) return;
  m_pToolTip->SetMaxTipWidth(GetDefaultTipWidth());
  // The old bands must go before m_nToolCount changes, as their ids are derived from it.
  for (int i = 0; i < m_nToolCount; ++i) m_pToolTip->DelTool(this, kFirstToolId + static_cast<UINT_PTR>(i));
  CRect client;
  GetClientRect(&client);
  CRect first;
  const HTREEITEM top = GetFirstVisibleItem();
  const int height = top && CTreeCtrl::GetItemRect(top, &first, FALSE) ? first.Height() : GetItemHeight();
  const int rows = static_cast<int>(GetVisibleCount());
  for (int i = 0; i < rows; ++i) {
    // One band per row makes the tip ask for its text anew as the pointer changes rows. With rows
    // 18 high, band 2 covers 36 to 54.
    const CRect band(0, i * height, client.right, (i + 1) * height);
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &band, kFirstToolId + static_cast<UINT_PTR>(i));
  }
  m_nToolCount = rows;
  SendRegisteredMessage(WM_XHTMLTREE_INIT_TOOLTIP, nullptr, reinterpret_cast<LPARAM>(m_pToolTip.get()));
}

BOOL CXHtmlTree::OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  if (id == 0) return TRUE;
  CString text;
  if (!PreDisplayToolTip(TRUE, text) || text.IsEmpty()) return TRUE;
  const CString shown = text.Left(kTipChars);
  if (header->code == TTN_NEEDTEXTW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    std::copy_n(shown.GetString(), shown.GetLength() + 1, info->szText);
    info->lpszText = info->szText;
  } else {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    const std::string narrow = ToAnsi(std::u16string_view(shown.GetString(), static_cast<size_t>(shown.GetLength())));
    // One character may take several bytes in the narrow text, so the length is limited again.
    const size_t n = std::min<size_t>(narrow.size(), kTipChars);
    std::copy_n(narrow.data(), n, info->szText);
    info->szText[n] = '\0';
    info->lpszText = info->szText;
  }
  return TRUE;
}

// Fills text with the item's note, or with its label when that is clipped: in a client area 200
// wide, a label ending past 197 counts as clipped. Returns FALSE when no tip is due.
BOOL CXHtmlTree::PreDisplayToolTip(BOOL, CString& text) {
  UINT flags = 0;
  const HTREEITEM item = HitTestCursor(flags);
  const XHTMLTREEDATA* rec = Record(item);
  if (!rec || !(flags & TVHT_ONITEM)) return FALSE;
  text = rec->strNote;
  CRect client;
  GetClientRect(&client);
  // Without a note only a clipped text has a tip.
  if (text.IsEmpty() && rec->ds.nRightX <= client.right - 3) return FALSE;
  if (m_pToolTip &&
      SendRegisteredMessage(WM_XHTMLTREE_DISPLAY_TOOLTIP, item, reinterpret_cast<LPARAM>(m_pToolTip.get())))
    return FALSE;
  // A handler of the message may have deleted the item, so the old record pointer must not be
  // used.
  if (!(rec = Record(item))) return FALSE;
  const bool note = !text.IsEmpty();
  if (!note) text = CTreeCtrl::GetItemText(item);
  if (m_pToolTip) m_pToolTip->SetMaxTipWidth(note && rec->nTipWidth ? rec->nTipWidth : GetDefaultTipWidth());
  return TRUE;
}
