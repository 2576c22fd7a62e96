/*
 * Inserts a tab by sending its caption in a TCITEM.
 */
#include "platform/mfc/CTabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

LONG CTabCtrl::InsertItem(int item, LPCTSTR text) {
  TCITEM tab;
  // The mask makes the text the one field that counts.
  tab.mask = TCIF_TEXT;
  tab.pszText = const_cast<LPTSTR>(text);
  return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&tab)));
}
