/*
 * Packs plain arguments into the list view's message structures and unpacks the answers. The mask
 * fields tell the control which members count, so each method sets the bits for just what it
 * fills. GetItemData and SetItemData go through GetItem and SetItem, and the selection pair walks
 * the items with GetNextItem.
 */
#include "platform/mfc/CListCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
  LVCOLUMN lc;
  lc.mask = LVCF_TEXT | LVCF_FMT;
  lc.fmt = format;
  lc.pszText = const_cast<LPTSTR>(heading);
  // A width or sub-item of -1 leaves its mask bit clear, so the control applies its own default.
  if (width != -1) {
    lc.mask |= LVCF_WIDTH;
    lc.cx = width;
  }
  if (subItem != -1) {
    lc.mask |= LVCF_SUBITEM;
    lc.iSubItem = subItem;
  }
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&lc)));
}

int CListCtrl::InsertItem(int index, LPCTSTR text) {
  LVITEM lv;
  lv.mask = LVIF_TEXT;
  lv.iItem = index;
  lv.pszText = const_cast<LPTSTR>(text);
  return InsertItem(&lv);
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  char16_t buffer[1024] = {};
  LVITEM lv;
  lv.iSubItem = subItem;
  lv.pszText = buffer;
  // The size includes the terminating null, so longer text is cut to 1023 characters.
  lv.cchTextMax = 1024;
  SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lv));
  return CString(buffer);
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
  LVITEM lv;
  lv.iSubItem = subItem;
  lv.pszText = const_cast<LPTSTR>(text);
  return SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lv)) != 0;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEM lv;
  lv.mask = LVIF_PARAM;
  lv.iItem = index;
  // 0 stands both for a failed lookup and for an item whose data is 0.
  return GetItem(&lv) ? static_cast<DWORD_PTR>(lv.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEM lv;
  lv.mask = LVIF_PARAM;
  lv.iItem = index;
  lv.lParam = static_cast<LPARAM>(data);
  return SetItem(&lv);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEM lv;
  lv.state = state;
  lv.stateMask = mask;
  return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&lv)) != 0;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // The added one turns "none" (-1) into a null position and keeps item 0 distinct from it.
  return reinterpret_cast<POSITION>(static_cast<intptr_t>(GetNextItem(-1, LVNI_SELECTED) + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int index = static_cast<int>(reinterpret_cast<intptr_t>(pos)) - 1;
  // The following item is looked up now, so pos becomes null with the last one. With items 2 and 5
  // selected, pos starts at 3; the calls answer 2 (pos 6) and then 5 (pos null). Pass only a
  // position that is not null.
  pos = reinterpret_cast<POSITION>(static_cast<intptr_t>(GetNextItem(index, LVNI_SELECTED) + 1));
  return index;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) {
  return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK) != 0;
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // The message reads the wanted part from left before it overwrites the rectangle with the
  // result.
  rect->left = static_cast<LONG>(code);
  return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != 0;
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, CRect& rect) const {
  // Here the rectangle carries two inputs, the part in left and the sub-item in top, so its old
  // contents are lost.
  rect.left = code;
  rect.top = subItem;
  return SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))) != 0;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{point};
  const int index = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  // The control fills info.flags even on a miss, telling where the point lies.
  if (flags) *flags = info.flags;
  return index;
}
