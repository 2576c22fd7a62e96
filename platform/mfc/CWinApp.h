#pragma once
// CWinApp: the application object. Exactly one lives for the program's run;
// it is the CWinThread of the thread that constructs it.
#include "platform/mfc/CWinThread.h"

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;

  // InitInstance, then Run when it succeeds; the program's exit code.
  int RunApplication();

  CString m_pszAppName;
};

CWinApp* AfxGetApp();
