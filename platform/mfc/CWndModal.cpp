// CWnd's modal runs, on the window system's one modal loop.
#include "platform/gui/ModalLoop.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"

int CWnd::RunModalLoop(DWORD flags) {
  if (!m_hWnd) return -1;
  m_continueModal = true;
  m_nModalResult = -1;
  ModalLoopOptions loop;
  loop.running = [this] { return m_continueModal; };
  // Messages go through the thread's pre-translation, as in its own pump.
  loop.preTranslate = [this](MSG* msg) {
    CWinThread* thread = AfxGetThread();
    return (thread ? thread->PreTranslateMessage(msg) : CWnd::WalkPreTranslateTree(m_hWnd, msg)) != FALSE;
  };
  loop.showOnIdle = (flags & MLF_SHOWONIDLE) != 0;
  // The window may go, and its object with it: only the handle is kept.
  const HWND hwnd = m_hWnd;
  const BOOL ended = ::RunModalLoop(hwnd, loop);
  if (!ended || !::IsWindow(hwnd)) return -1;
  m_continueModal = false;
  return m_nModalResult;
}

void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if (!m_continueModal) return;
  m_continueModal = false;
  if (m_hWnd) ::WakeModalLoop(m_hWnd);
}
