/*
 * Binds a dialog control to its C++ object, once per object.
 */
#include "platform/mfc/CDataExchange.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (!dx || !dx->m_pDlgWnd || control.m_hWnd) return;
  control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}
