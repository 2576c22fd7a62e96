/*
 * Draws the list's rows and runs a Ctrl drag as a small state machine in WindowProc. A button
 * press records the selected row in m_dragIndex and may set m_dragging, mouse moves then go
 * through CarryTo, and the release clears m_dragging. CarryTo moves m_dragIndex along with the
 * carried row, so each exchange starts from where the last one ended. Every message handled here
 * also reaches the base class.
 */
#include "widgets/controls/OwnerDrawListBoxEx.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(OwnerDrawListBoxEx, OwnerDrawListBox)

void OwnerDrawListBoxEx::_DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool) {
  if (index < 0 || index >= GetCount()) return;
  dc->FillSolidRect(&rect, selected ? m_selectedBkColor : m_bkColor);
  DrawItemText(dc, CRect(rect.left + 10, rect.top + 4, rect.right - 2, rect.bottom), index, selected, DT_SINGLELINE);
}

// The carried row changes places with the row under the pointer.
void OwnerDrawListBoxEx::CarryTo(CPoint point) {
  BOOL outside = FALSE;
  const int under = static_cast<int>(ItemFromPoint(point, outside));
  // Staying on the same row does nothing, so small pointer movements send the parent no messages.
  if (outside || under < 0 || under >= GetCount() || under == m_dragIndex) return;
  // Both rows are read in full before either is written, since the first SetText overwrites one of
  // them.
  CString carried, other;
  GetText(m_dragIndex, carried);
  GetText(under, other);
  const DWORD_PTR carriedData = GetItemData(m_dragIndex);
  const DWORD_PTR otherData = GetItemData(under);
  SetText(m_dragIndex, other);
  SetItemData(m_dragIndex, otherData);
  SetText(under, carried);
  SetItemData(under, carriedData);
  // Sent while m_dragIndex still holds the old row: carrying row 2 onto row 3 sends wParam 2 and
  // lParam 1, and then m_dragIndex becomes 3.
  if (CWnd* parent = GetParent())
    parent->SendMessage(kItemMovedMessage, static_cast<WPARAM>(m_dragIndex), under > m_dragIndex ? 1 : 0);
  m_dragIndex = under;
}

LRESULT OwnerDrawListBoxEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VKEYTOITEM:
      if (GetCurSel() >= 0)
        if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
      if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN: {
      // The base class goes first so that GetCurSel below gives the row this click has selected.
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      m_dragIndex = GetCurSel();
      // GetKeyState is negative while the key is down. The index test keeps a drag from starting
      // without a selected row.
      if (::GetKeyState(VK_CONTROL) < 0 && m_dragIndex >= 0) {
        m_dragging = 1;
        ::SetCursor(LoadCursor(nullptr, IDC_HAND));
      }
      return result;
    }
    case WM_MOUSEMOVE:
      if (m_dragging) CarryTo(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      break;
    case WM_LBUTTONUP: {
      const LRESULT result = OwnerDrawListBox::WindowProc(message, wParam, lParam);
      if (m_dragging) {
        m_dragging = 0;
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
      }
      return result;
    }
  }
  return OwnerDrawListBox::WindowProc(message, wParam, lParam);
}
