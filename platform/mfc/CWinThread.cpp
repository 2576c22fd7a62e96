#include "platform/mfc/CWinThread.h"

#include "platform/base/ThreadHolds.h"
#include "platform/mfc/AfxState.h"
#include "platform/mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread() = default;

CWinThread::~CWinThread() {
  WaitForExit();
  if (AfxGetThreadState().thread == this) AfxGetThreadState().thread = nullptr;
}

void CWinThread::WaitForExit() {
  if (m_thread.joinable()) m_thread.join();
}

void CWinThread::BindToCurrentThread() {
  AfxGetThreadState().thread = this;
  m_nThreadID = GetCurrentThreadId();
}

BOOL CWinThread::CreateThread() {
  if (m_thread.joinable()) return FALSE;
  std::atomic<bool> started{false};
  m_thread = std::thread([this, &started] {
    BindToCurrentThread();
    MSG msg;
    ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before anyone posts
    started = true;
    m_nExitCode = InitInstance() ? Run() : ExitInstance();
    AfxGetThreadState().thread = nullptr;
  });
  while (!started) std::this_thread::yield();
  return TRUE;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::InitInstance() { return TRUE; }

int CWinThread::ExitInstance() {
  AfxDeleteTempMaps();
  return static_cast<int>(m_msgCur.wParam);
}

int CWinThread::Run() {
  LONG idleCount = 0;
  bool idle = true;
  for (;;) {
    while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
      if (!OnIdle(idleCount++)) idle = false;
    do {
      if (!PumpMessage()) return ExitInstance();
      idle = true;
      idleCount = 0;
    } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  if (!msg->hwnd) return DispatchThreadMessageEx(msg);
  CWnd* main = GetMainWnd();
  return CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg);
}

BOOL CWinThread::OnIdle(LONG count) {
  if (count == 0) {
    AfxDeleteTempMaps();
    // Idle in the thread's own loop: no handler holds a handed pointer now.
    LetGoOfThreadHolds();
  }
  return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* msg) {
  const AFX_MSGMAP_ENTRY* entry = FindEntry(msg->message, 0, 0);
  if (!entry) return FALSE;
  entry->pfn(this, msg->wParam, msg->lParam);
  return TRUE;
}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

CWinThread* AfxGetThread() { return AfxGetThreadState().thread; }

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  if (thread && thread->m_pMainWnd) return thread->m_pMainWnd;
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

BOOL AfxPumpMessage() {
  if (CWinThread* thread = AfxGetThread()) return thread->PumpMessage();
  MSG msg;
  if (!::GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  ::TranslateMessage(&msg);
  ::DispatchMessage(&msg);
  return TRUE;
}
