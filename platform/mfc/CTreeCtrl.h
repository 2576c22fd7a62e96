#pragma once
// CTreeCtrl: a tree view of the "SysTreeView32" class. Its notifications go
// to the parent in WM_NOTIFY, which offers them to the control's own map
// first (ON_NOTIFY_REFLECT).
#include "platform/gui/controls/TreeView.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CWnd.h"

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Null on failure.
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPTVINSERTSTRUCT insert) {
    return Item(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
  }
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM lParam, HTREEITEM parent, HTREEITEM after);
  BOOL DeleteItem(HTREEITEM item) { return Send(TVM_DELETEITEM, 0, item) != 0; }
  BOOL DeleteAllItems() { return Send(TVM_DELETEITEM, 0, TVI_ROOT) != 0; }
  BOOL Expand(HTREEITEM item, UINT code) { return Send(TVM_EXPAND, code, item) != 0; }
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
  int GetItemHeight() const { return static_cast<int>(SendMessage(TVM_GETITEMHEIGHT)); }
  // -1: the height the font and images give. Answers the previous height.
  int SetItemHeight(int height) { return static_cast<int>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height))); }
  UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
  void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
  COLORREF GetInsertMarkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETINSERTMARKCOLOR)); }
  COLORREF SetInsertMarkColor(COLORREF color) {
    return static_cast<COLORREF>(SendMessage(TVM_SETINSERTMARKCOLOR, 0, static_cast<LPARAM>(color)));
  }
  // Answers the list set before through this object (TVSIL_NORMAL or TVSIL_STATE).
  CImageList* SetImageList(CImageList* list, int which);
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const { return Item(SendMessage(TVM_GETNEXTITEM, code, Param(item))); }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
  BOOL SelectItem(HTREEITEM item) { return Send(TVM_SELECTITEM, TVGN_CARET, item) != 0; }
  BOOL EnsureVisible(HTREEITEM item) { return Send(TVM_ENSUREVISIBLE, 0, item) != 0; }
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  // With check boxes: state image 2 is checked, 1 unchecked.
  BOOL GetCheck(HTREEITEM item) const { return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2; }
  BOOL SetCheck(HTREEITEM item, BOOL check = TRUE) {
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
  }
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  // The label editor's window (not a CEdit object of ours), or null when the edit was refused.
  HWND EditLabel(HTREEITEM item) { return reinterpret_cast<HWND>(Send(TVM_EDITLABEL, 0, item)); }
  HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)); }
  // cancel drops the edited text. FALSE when the text was not taken.
  BOOL EndEditLabelNow(BOOL cancel) { return SendMessage(TVM_ENDEDITLABELNOW, static_cast<WPARAM>(cancel)) != 0; }
  // A null item takes the mark away.
  BOOL SetInsertMark(HTREEITEM item, BOOL after = TRUE) {
    return Send(TVM_SETINSERTMARK, static_cast<WPARAM>(after), item) != 0;
  }
  // The item at a client point and, in flags, the TVHT_* part hit.
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;

 private:
  CImageList* m_images = nullptr;       // not owned
  CImageList* m_stateImages = nullptr;  // not owned
  BOOL SendItem(UINT message, TVITEM& tv) const;
  static LPARAM Param(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }
  static HTREEITEM Item(LRESULT result) { return reinterpret_cast<HTREEITEM>(result); }
  LRESULT Send(UINT message, WPARAM wParam, HTREEITEM item) const { return SendMessage(message, wParam, Param(item)); }
};
