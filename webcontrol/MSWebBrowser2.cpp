/*
 * The window comes first because the engine is created on its handle; if it fails, no engine
 * exists.
 */
#include "webcontrol/MSWebBrowser2.h"

BOOL MSWebBrowser2::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(AfxRegisterWndClass(0), windowName, style, rect, parent, id)) return FALSE;
  m_engine = CreateWebEngine(m_hWnd);
  return TRUE;
}
