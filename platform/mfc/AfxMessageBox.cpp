#include "platform/mfc/AfxMessageBox.h"

#include "platform/mfc/CWinApp.h"

int AfxMessageBox(LPCTSTR text, UINT type) {
  CWinApp* app = AfxGetApp();
  CWnd* main = AfxGetMainWnd();
  return ::MessageBox(main ? main->m_hWnd : nullptr, text, app ? app->m_pszAppName.GetString() : nullptr, type);
}
