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

  // Modal runs switch modeless windows off and on again in pairs; they are
  // enabled while every FALSE has had its TRUE.
  virtual void EnableModeless(BOOL enable);
  BOOL IsModelessEnabled() const { return m_modelessDisabled == 0; }

  CString m_pszAppName;

 private:
  int m_modelessDisabled = 0;
};

CWinApp* AfxGetApp();
