/*
 * Creates the field through CWnd::Create, with RICHEDIT_CLASS as its window class.
 */
#include "platform/mfc/CRichEditCtrl.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CEdit)

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(RICHEDIT_CLASS, nullptr, style, rect, parent, id);
}
