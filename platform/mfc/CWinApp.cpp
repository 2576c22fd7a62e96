#include "platform/mfc/CWinApp.h"

#include "platform/mfc/AfxState.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName) {
  g_app = this;
  BindToCurrentThread();
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

int CWinApp::RunApplication() { return InitInstance() ? Run() : ExitInstance(); }

void CWinApp::EnableModeless(BOOL enable) {
  if (enable) {
    if (m_modelessDisabled > 0) --m_modelessDisabled;
  } else {
    ++m_modelessDisabled;
  }
}

CWinApp* AfxGetApp() { return g_app; }
