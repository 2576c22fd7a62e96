/*
 * Runs a message loop on a thread of its own and copies each result that arrives, for the test's
 * thread to read under a lock. The window is created, served and destroyed on that one thread, as
 * Windows requires. The constructor waits for the window, and the destructor ends the loop with
 * WM_QUIT and joins, so the members outlive their use by Proc.
 */
#include "driver/tests/ResultWindow.h"

#include "driver/tests/HttpTestSupport.h"
#include "platform/base/Thread.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowStyles.h"

ResultWindow::ResultWindow() {
  m_thread = std::thread([this] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"QnDownloadResultProbe";
    RegisterClassEx(&wc);
    m_window = CreateWindowEx(0, u"QnDownloadResultProbe", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    // Proc is static and finds its object through this value. Messages sent during creation come
    // earlier, but they go to DefWindowProc and don't need it.
    SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_threadId = GetCurrentThreadId();
    // Set last: the handle and thread id are plain members, and this atomic store makes them
    // visible to the waiting constructor.
    m_ready = true;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0)
      DispatchMessage(&msg);
    DestroyWindow(m_window);
  });
  WaitUntil([this] { return m_ready.load(); });
}

ResultWindow::~ResultWindow() {
  PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
  m_thread.join();
}

bool ResultWindow::WaitFor(size_t count) const {
  return WaitUntil([this, count] {
    const std::lock_guard guard(m_lock);
    return m_results.size() >= count;
  });
}

std::vector<ResultCopy> ResultWindow::Results() const {
  const std::lock_guard guard(m_lock);
  return m_results;
}

LRESULT ResultWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kMessage)
    return DefWindowProc(window, message, wParam, lParam);
  auto* self = reinterpret_cast<ResultWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
  const auto& result = *reinterpret_cast<const HttpDownloadResult*>(lParam);
  // Copied before the lock is taken, while the sender's result is still there to read.
  ResultCopy copy{result.taskId, result.url, result.error, result.length, result.data != nullptr, {}};
  if (result.data && result.length > 0)
    copy.bytes.assign(reinterpret_cast<const char*>(result.data), static_cast<size_t>(result.length));
  const std::lock_guard guard(self->m_lock);
  self->m_results.push_back(std::move(copy));
  return 0;
}
