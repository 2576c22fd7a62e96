#include "platform/mfc/CTreeCtrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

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

CImageList* CTreeCtrl::SetImageList(CImageList* list, int which) {
  if (which != TVSIL_NORMAL) return nullptr;
  SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr));
  CImageList* old = m_images;
  m_images = list;
  return old;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  char16_t buffer[1024] = {};
  TVITEM tv;
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = buffer;
  tv.cchTextMax = 1024;
  return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv)) ? CString(buffer) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
  TVITEM tv;
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = const_cast<LPTSTR>(text);
  return SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEM tv;
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv)) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEM tv;
  tv.mask = TVIF_PARAM;
  tv.hItem = item;
  tv.lParam = static_cast<LPARAM>(data);
  return SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TVITEM tv;
  tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  tv.hItem = item;
  if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv))) return FALSE;
  image = tv.iImage;
  selectedImage = tv.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  TVITEM tv;
  tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  tv.hItem = item;
  tv.iImage = image;
  tv.iSelectedImage = selectedImage;
  return SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&tv)) != 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  TVITEM tv;
  tv.mask = TVIF_STATE;
  tv.hItem = item;
  tv.stateMask = mask;
  return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv)) ? tv.state & mask : 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  if (!rect) return FALSE;
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  return SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)) != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO info{point};
  const HTREEITEM item = Item(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
  if (flags) *flags = info.flags;
  return item;
}
