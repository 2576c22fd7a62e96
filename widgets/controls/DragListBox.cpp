/*
 * Turns mouse messages into a reorder: a press on a handle starts m_drag, moves feed it, and the
 * release ends it and posts WM_DRAGLIST_MOVEITEM. Posting lets the release finish before MoveItem
 * changes the list.
 */
#include "widgets/controls/DragListBox.h"

#include "platform/mfc/CWinThread.h"
#include "widgets/controls/ListBoxItems.h"

IMPLEMENT_DYNAMIC(DragListBox, OwnerDrawListBox)

DragListBox::DragListBox() = default;

// The helpers go with m_drag, before the list's window: the line is its child.
DragListBox::~DragListBox() = default;

void DragListBox::PreSubclassWindow() {
  OwnerDrawListBox::PreSubclassWindow();
  PostMessage(WM_DRAGLIST_CREATEWND);
}

bool DragListBox::MoveItem(int from, int to) { return MoveListBoxItem(*this, from, to); }

bool DragListBox::_PtInDrag(CPoint point, int index) const { return ListItemDrag::PtInHandle(*this, point, index); }

void DragListBox::CreateHelperWindows() {
  // Both PreSubclassWindow and WM_CREATE may post the request, so the flag lets only the first
  // through.
  if (!m_windowsPending) return;
  m_windowsPending = false;
  m_drag.CreateWindows(*this);
  PostMessage(WM_SIZE, SIZE_RESTORED, 0);
  SetItemHeight(0, static_cast<UINT>(m_defaultHeight));
}

void DragListBox::OnButtonDown(CPoint point) {
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(point, outside));
  // On an empty list GetCount is 0, so no item index gets past this test.
  if (outside || index >= GetCount() || !_PtInDrag(point, index)) return;
  m_drag.Begin(*this, index, point, DragImageWnd::kVerticalOnly);
}

void DragListBox::OnDrop(CPoint point) {
  m_drag.End();
  // Source and Drop are read after End, and so must outlast it.
  if (_CheckDropPoint(point, m_drag.Source(), m_drag.Drop()))
    PostMessage(WM_DRAGLIST_MOVEITEM, static_cast<WPARAM>(m_drag.Source()), m_drag.Drop());
}

LRESULT DragListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      PostMessage(WM_DRAGLIST_CREATEWND);
      return result;
    }
    case WM_DRAGLIST_CREATEWND: CreateHelperWindows(); break;
    case WM_LBUTTONDOWN: {
      // The list handles the press first, so the picture shows the row as the press leaves it.
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      OnButtonDown(point);
      return result;
    }
    case WM_MOUSEMOVE:
      if (!m_drag.IsDragging() || GetCount() < 1) break;
      m_drag.Follow(*this, point, true);
      return 1;
    case WM_LBUTTONUP:
      if (!m_drag.IsDragging()) break;
      OnDrop(point);
      return 1;
    case WM_DRAGLIST_MOVEITEM:
      // The list may have changed since the post; MoveItem checks the indexes again.
      if (GetCount() > 1) MoveItem(static_cast<int>(wParam), static_cast<int>(lParam));
      break;
  }
  return OwnerDrawListBox::WindowProc(message, wParam, lParam);
}
