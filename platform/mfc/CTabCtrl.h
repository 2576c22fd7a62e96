#pragma once
// CTabCtrl: a tab control of the "SysTabControl32" class, with text tabs.
// Its notifications go to the parent in WM_NOTIFY.
#include "platform/gui/controls/TabControl.h"
#include "platform/mfc/CWnd.h"

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
  }
  // Answers the new tab's index (an index beyond the end appends), or -1.
  LONG InsertItem(int item, LPCTSTR text);
  BOOL DeleteAllItems() { return SendMessage(TCM_DELETEALLITEMS) != 0; }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  // -1 when no tab is selected.
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  // Selects without notifying the parent; answers the previous selection,
  // or -1 when there is no such tab.
  int SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }
  // The tab's rectangle in client coordinates; FALSE when there is no such tab.
  BOOL GetItemRect(int item, LPRECT rect) const {
    return SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)) != 0;
  }
};
