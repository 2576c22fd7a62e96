#pragma once
// CWinThread: a thread with a message pump. The pump offers each message to
// PreTranslateMessage (thread messages to the thread's message map, window
// messages to the windows from the target up to the main window) before it
// translates and dispatches it.
#include <atomic>
#include <thread>

#include "platform/mfc/CWnd.h"

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  // The thread must have ended (WaitForExit) before a derived object goes.
  ~CWinThread() override;

  // Starts the thread: InitInstance, then Run when it succeeds.
  BOOL CreateThread();
  // Waits until the thread has ended (its pump ends with WM_QUIT).
  void WaitForExit();
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  // FALSE when the quit request arrived.
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Work for when the queue is empty; TRUE while there is more.
  virtual BOOL OnIdle(LONG count);
  // Thread messages (no window) to the message map; TRUE when handled.
  BOOL DispatchThreadMessageEx(MSG* msg);
  virtual CWnd* GetMainWnd();

  CWnd* m_pMainWnd = nullptr;
  std::atomic<DWORD> m_nThreadID{0};
  int m_nExitCode = 0;

 protected:
  // Makes this object the calling thread's CWinThread.
  void BindToCurrentThread();

 private:
  std::thread m_thread;
  MSG m_msgCur{};

  DECLARE_MESSAGE_MAP()
};

// The calling thread's CWinThread (the application on the main thread), or null.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// The application's pump handles one message; FALSE on the quit request.
BOOL AfxPumpMessage();
