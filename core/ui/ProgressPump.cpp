/*
 * Empties the calling thread's message queue during a computation, sorting messages into quit,
 * thread messages, dropped input and delivered ones.
 */
#include "core/ui/ProgressPump.h"

#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CWinThread.h"

namespace Qn::Core {

namespace {

bool IsProgressFamily(HWND progressWnd, HWND hwnd) {
  return progressWnd && (hwnd == progressWnd || ::IsChild(progressWnd, hwnd));
}

}  // namespace

void PumpProgressMessages(HWND progressWnd) {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessage has taken the quit request off the queue, so without posting it again the outer
    // loop would not end.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!msg.hwnd) {
      CWinThread* thread = AfxGetThread();
      if (!thread || !thread->PreTranslateMessage(&msg)) ::DispatchMessage(&msg);
      continue;
    }
    // The message is already off the queue, so this input is lost, not postponed.
    if (IsInputMessage(msg.message) && !IsProgressFamily(progressWnd, msg.hwnd)) continue;
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(msg.hwnd, GWLP_WNDPROC));
    ::CallWindowProc(proc, msg.hwnd, msg.message, msg.wParam, msg.lParam);
  }
}

}  // namespace Qn::Core
