/*
 * Draws the entries and the header, and turns mouse messages into a drag that ends in a reorder or
 * a report to the parent. A left press gets the default processing first and may then start
 * m_drag; mouse moves feed the drag and the release ends it in OnDrop. For a move inside the list
 * OnDrop only posts a message, and OnMoveItem reorders when it arrives. Derived lists change this
 * path through virtual hooks such as TakePress, OnEntryPressed and MoveItem.
 */
#include "parampanel/drag/DragListBoxBase.h"

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamControlBase.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "widgets/controls/ListBoxItems.h"
#include "widgets/draw/DcStateSaver.h"

IMPLEMENT_DYNAMIC(DragListBoxBase, HeaderListBox)

DragListBoxBase::DragListBoxBase()
    : HeaderListBox(18),
      m_bkColor(GetSysColor(COLOR_WINDOW)),
      m_selectedBkColor(GetSysColor(COLOR_HIGHLIGHT)),
      m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_selectedTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT)) {}

// The helpers go with m_drag, before the list's window: the line is its child.
DragListBoxBase::~DragListBoxBase() = default;

void DragListBoxBase::SetHeaderTitle(const CString& title) {
  m_headerTitle = title;
  if (m_hWnd) RecalcFrame();
}

void DragListBoxBase::SetButtonCaption(const CString& caption) {
  m_buttonCaption = caption;
  // Before the window exists the caption is only stored, and the first paint picks it up.
  if (m_hWnd) Invalidate();
}

void DragListBoxBase::SetBKColor(COLORREF normal, COLORREF selected) {
  m_bkColor = normal;
  m_selectedBkColor = selected;
  if (m_hWnd) Invalidate();
}

void DragListBoxBase::SetTextColor(COLORREF normal, COLORREF selected) {
  m_textColor = normal;
  m_selectedTextColor = selected;
  if (m_hWnd) Invalidate();
}

void DragListBoxBase::SetHeaderBKColor(COLORREF color) {
  m_headerColor = color;
  if (m_hWnd) RecalcFrame();
}

int DragListBoxBase::SetText(int index, const CString& text) { return ReplaceListBoxText(*this, index, text); }

bool DragListBoxBase::MoveItem(int from, int to) { return m_hWnd && MoveListBoxItem(*this, from, to); }

bool DragListBoxBase::_PtInDrag(CPoint point, int index) const {
  return ListItemDrag::PtInHandle(*this, point, index);
}

bool DragListBoxBase::_CheckDropPoint(CPoint, int, int) { return true; }

bool DragListBoxBase::IsMarkedItem(const DRAWITEMSTRUCT& dis) const { return (dis.itemState & ODS_FOCUS) != 0; }

void DragListBoxBase::DrawItem(LPDRAWITEMSTRUCT dis) {
  const int index = static_cast<int>(dis->itemID);
  // Windows asks an empty list box with the focus to draw item -1, which the cast keeps as -1 and
  // this test drops.
  if (index < 0 || index >= GetCount()) return;
  _DrawItem(CDC::FromHandle(dis->hDC), CRect(dis->rcItem), index, (dis->itemState & ODS_SELECTED) != 0,
            IsMarkedItem(*dis));
}

void DragListBoxBase::DrawLabel(CDC* dc, const CRect& area, int index, bool selected) const {
  DcStateSaver saved(dc);
  dc->FillSolidRect(&area, selected ? m_selectedBkColor : m_bkColor);
  CString text;
  // Without LBS_HASSTRINGS the list box would answer with the item data instead of characters, so
  // the label then stays empty.
  if (GetStyle() & LBS_HASSTRINGS) GetText(index, text);
  dc->SelectObject(CalcGDI::Font());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(selected ? m_selectedTextColor : m_textColor);
  CRect box = area;
  box.DeflateRect(2, 0);
  dc->DrawText(text, &box, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// The button takes its width from the label, so long text ends in an ellipsis instead of running
// under it. In a marked entry from x = 0 to 200 the button covers 168 to 200 and the label 0 to
// 168.
void DragListBoxBase::_DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool marked) {
  CRect label = rect;
  if (marked) {
    const CRect button(rect.right - kButtonWidth, rect.top, rect.right, rect.bottom);
    DcStateSaver saved(dc);
    dc->SelectObject(CalcGDI::Font());
    DrawItemButton(dc, button, m_buttonCaption);
    label.right = button.left;
  }
  DrawLabel(dc, label, index, selected);
}

void DragListBoxBase::_DrawHeader(CDC* dc, const CRect& rect) {
  DrawHeaderTitle(dc, rect, m_headerColor, m_headerTitle, DT_END_ELLIPSIS);
}

void DragListBoxBase::PaintBackground(CDC* dc) { dc->FillSolidRect(&m_clientRect, m_bkColor); }

void DragListBoxBase::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  // This fills the whole client area, so it has to come before the entries.
  PaintBackground(dc);
  PaintItems(dc);
  EndPaint(&ps);
}

LRESULT DragListBoxBase::OnLeftButtonDown(WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (TakePress(point)) return 0;
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(point, outside));
  // The handle is copied because the default processing can end with the list gone, and the check
  // after it must not depend on a member.
  const HWND self = m_hWnd;
  const LRESULT result = HeaderListBox::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
  // The selection change went to the parent, which may have closed the list.
  if (!::IsWindow(self)) return result;
  // ItemFromPoint names the nearest entry even for a point beside or below the entries, hence the
  // test of outside. The count is read again because the parent may have removed entries while
  // handling the selection change.
  const bool onEntry = !outside && index >= 0 && index < GetCount();
  OnEntryPressed(onEntry ? index : -1);
  if (onEntry && _PtInDrag(point, index)) m_drag.Begin(*this, index, point, m_dragMode);
  return result;
}

void DragListBoxBase::OnDrop(CPoint point) {
  const int source = m_drag.Source();
  const int drop = m_drag.Drop();
  m_drag.End();
  // A move inside is posted, so the reorder runs after this release has been handled. Otherwise
  // the parent decides at once, with the control id and the source packed together: id 4097 and
  // source 2 arrive as 0x00021001.
  if (m_moveInside) {
    if (_CheckDropPoint(point, source, drop)) PostMessage(WM_LIST_MOVE_ITEM, static_cast<WPARAM>(source), drop);
    return;
  }
  ::SendMessage(::GetParent(m_hWnd), WM_LIST_MOVE_ITEM, MAKEWPARAM(GetDlgCtrlID(), source),
                MAKELPARAM(point.x, point.y));
}

// The target counts positions before the move: in A B C D, moving 1 to 3 puts B before D and gives
// A C B D. MoveItem is virtual, so a derived list has updated its own state before the parent is
// told; a refused move sends no notice.
void DragListBoxBase::OnMoveItem(int from, int to) {
  if (GetCount() > 1 && MoveItem(from, to))
    ::SendMessage(::GetParent(m_hWnd), WM_PARAM_DATA_CHANGED, 1, reinterpret_cast<LPARAM>(m_hWnd));
}

void DragListBoxBase::OnRightButtonDown() {
  // The text shown is that of the selected entry, whichever entry the pointer is on.
  const int selected = GetCurSel();
  if (selected < 0) return;
  CString text;
  GetText(selected, text);
  AfxMessageBox(text, MB_OK);
}

LRESULT DragListBoxBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kDeferredInit:
      // The drag's helper windows are made before the base handles this message, and only while
      // initialisation is still pending.
      if (m_initPending) m_drag.CreateWindows(*this);
      break;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: EraseBelowItems(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), m_bkColor); return 1;
    case WM_LBUTTONDOWN: return OnLeftButtonDown(wParam, lParam);
    case WM_LBUTTONDBLCLK:
      // A quick second click where a press is taken is a second press.
      if (TakePress(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) return 0;
      break;
    case WM_MOUSEMOVE:
      // During a drag the move is kept from the default processing, which could otherwise let the
      // selection follow the pointer.
      if (!m_drag.IsDragging() || GetCount() <= 0) break;
      m_drag.Follow(*this, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), m_followWithMark);
      return 0;
    case WM_LBUTTONUP:
      if (!m_drag.IsDragging()) break;
      OnDrop(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    case WM_LIST_MOVE_ITEM: OnMoveItem(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case WM_RBUTTONDOWN: {
      const LRESULT result = HeaderListBox::WindowProc(message, wParam, lParam);
      OnRightButtonDown();
      return result;
    }
    default: break;
  }
  return HeaderListBox::WindowProc(message, wParam, lParam);
}
