// Threads with message pumps and thread messages.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/mfc/CWinThread.h"

namespace {

// Runs a worker thread with a window and a message pump of its own and watches it from the test
// thread. The two share one Results object, whose fields are atomic because both sides touch them,
// and which is declared before the worker so that it outlives it. Posted numbers add up in total,
// then a stop message ends the pump and ExitInstance leaves the final code.
struct Results {
  std::atomic<int> total{0};
  std::atomic<int> exitCode{-1};
  std::atomic<bool> windowReady{false};
  std::atomic<HWND> window{nullptr};
};

class Worker : public CWinThread {
 public:
  explicit Worker(Results* results) : m_results(results) {}

  BOOL InitInstance() override {
    m_window.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    m_pMainWnd = &m_window;
    m_results->window = m_window.m_hWnd;
    // Set after the handle, so a reader that sees true also finds the window stored.
    m_results->windowReady = true;
    return TRUE;
  }
  int ExitInstance() override {
    m_window.DestroyWindow();
    m_results->exitCode = CWinThread::ExitInstance() + 40;
    return m_results->exitCode;
  }

 protected:
  void OnAdd(WPARAM wParam, LPARAM) { m_results->total += static_cast<int>(wParam); }
  void OnStop(WPARAM, LPARAM) { ::PostQuitMessage(2); }
  DECLARE_MESSAGE_MAP()

 private:
  Results* m_results;
  CWnd m_window;
};

BEGIN_MESSAGE_MAP(Worker, CWinThread)
  ON_THREAD_MESSAGE(WM_APP + 1, &Worker::OnAdd)
  ON_THREAD_MESSAGE(WM_APP + 2, &Worker::OnStop)
END_MESSAGE_MAP()

TEST(CWinThreadTest, RunsItsPumpUntilQuitAndHandlesThreadMessages) {
  Results results;
  Worker worker(&results);
  ASSERT_TRUE(worker.CreateThread());
  EXPECT_NE(worker.m_nThreadID.load(), GetCurrentThreadId());
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(worker.PostThreadMessage(WM_APP + 1, static_cast<WPARAM>(i), 0));
  while (!results.windowReady) std::this_thread::yield();
  // A send to the worker's window comes back once the worker has handled it.
  EXPECT_TRUE(::SetWindowText(results.window, u"工作"));
  EXPECT_EQ(::GetWindowTextString(results.window), u"工作");
  // Posted behind the ten additions, so 1 + 2 + ... + 10 = 55 is complete before the pump quits.
  worker.PostThreadMessage(WM_APP + 2, 0, 0);
  worker.WaitForExit();
  EXPECT_EQ(results.total, 55);
  EXPECT_EQ(results.exitCode, 42);  // the quit request's code, through ExitInstance
  EXPECT_FALSE(::IsWindow(results.window));
}

}  // namespace
