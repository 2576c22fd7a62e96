/*
 * Turns tree operations into messages to the tree-view control. The item accessors share one path:
 * Fields names the item and the fields concerned, the method adds its values, and SendItem sends
 * the structure and reports success. The items live in the control; this object remembers only the
 * two image lists.
 */
#include "platform/mfc/CTreeCtrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// The mask decides which other members take part, so a caller must fill in those the control will
// read.
TVITEM Fields(HTREEITEM item, UINT mask) {
  TVITEM tv;
  tv.mask = mask;
  tv.hItem = item;
  return tv;
}

}  // namespace

// tv is not const because TVM_GETITEM writes its answer into it.
BOOL CTreeCtrl::SendItem(UINT message, TVITEM& tv) const {
  return SendMessage(message, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"SysTreeView32", nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT ins{parent, after, {}};
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPTSTR>(text);
  return Item(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT ins{parent, after, {}};
  ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = const_cast<LPTSTR>(text);
  ins.item.iImage = image;
  ins.item.iSelectedImage = selectedImage;
  return Item(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT ins{parent, after, {}};
  // The values follow TVITEM's member order. The handle is null because the item does not exist
  // yet, the zeros stand for cchTextMax and cChildren, and the caller's mask decides which values
  // count.
  ins.item = {mask, nullptr, state, stateMask, const_cast<LPTSTR>(text), 0, image, selectedImage, 0, lParam};
  return InsertItem(&ins);
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int which) {
  // Other kinds are refused before anything is sent, as there is no slot to remember their list
  // in.
  if (which != TVSIL_NORMAL && which != TVSIL_STATE) return nullptr;
  SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
  // The message deals in handles only, so the slot is what lets the previous CImageList object be
  // returned. The list is not owned and has to outlive its use here.
  CImageList*& slot = which == TVSIL_STATE ? m_stateImages : m_images;
  CImageList* old = slot;
  slot = list;
  return old;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  // Room for 1023 characters and the terminator; longer text does not come back whole.
  char16_t buffer[1024] = {};
  TVITEM tv = Fields(item, TVIF_TEXT);
  tv.pszText = buffer;
  tv.cchTextMax = 1024;
  return SendItem(TVM_GETITEM, tv) ? CString(buffer) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
  TVITEM tv = Fields(item, TVIF_TEXT);
  tv.pszText = const_cast<LPTSTR>(text);
  return SendItem(TVM_SETITEM, tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEM tv = Fields(item, TVIF_PARAM);
  // A stored 0 and a failed read look the same to the caller.
  return SendItem(TVM_GETITEM, tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEM tv = Fields(item, TVIF_PARAM);
  tv.lParam = static_cast<LPARAM>(data);
  return SendItem(TVM_SETITEM, tv);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TVITEM tv = Fields(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE);
  // On failure both outputs keep the caller's values.
  if (!SendItem(TVM_GETITEM, tv)) return FALSE;
  image = tv.iImage;
  selectedImage = tv.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  TVITEM tv = Fields(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE);
  tv.iImage = image;
  tv.iSelectedImage = selectedImage;
  return SendItem(TVM_SETITEM, tv);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  TVITEM tv = Fields(item, TVIF_STATE);
  tv.stateMask = mask;
  // Masked again so that no unrequested bit gets through. GetCheck needs this: state 0x2002 under
  // mask 0xF000 leaves 0x2000, and shifting by 12 gives 2, checked.
  return SendItem(TVM_GETITEM, tv) ? tv.state & mask : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
  TVITEM tv = Fields(item, TVIF_STATE);
  tv.state = state;
  // Bits outside the mask stay as they are, so SetCheck can change the state image without
  // touching the selection.
  tv.stateMask = mask;
  return SendItem(TVM_SETITEM, tv);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  // The rectangle's memory serves both ways: the item's handle goes in at its start, and the
  // control then overwrites it with the answer.
  if (!rect) return FALSE;
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  return SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)) != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO info{point};
  const HTREEITEM item = Item(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  // Reported even when no item was hit, so a null result can still be told apart by where the
  // point fell.
  if (flags) *flags = info.flags;
  return item;
}
