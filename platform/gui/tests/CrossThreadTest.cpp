// Sends and posts between threads.
#include <atomic>
#include <thread>

#include "GuiTestSupport.h"

namespace guitest {
namespace {

using CrossThreadTest = GuiTest;

// A thread with its own window and message loop.
class WindowThread {
 public:
  // The window has to be created on the thread that pumps its messages, so the thread makes both.
  // The constructor returns only once hwnd() and id() are filled in.
  explicit WindowThread(WNDPROC proc) {
    // Started in the body rather than the initializer list, because m_thread is declared first and
    // the lambda uses the members after it.
    m_thread = std::thread([this, proc] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = proc;
      wc.lpszClassName = u"QnWorkerWindow";
      RegisterClassEx(&wc);  // the first thread registers it
      m_hwnd = CreateWindowEx(0, u"QnWorkerWindow", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      m_id = GetCurrentThreadId();
      // Stored last: m_hwnd and m_id are plain fields, and this atomic store is what makes them
      // visible to the waiting constructor.
      m_ready = true;
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd) {
          // Stays true only while each number is one above the last. It is written before the
          // count, so whoever reads a count of 100 also sees the final verdict.
          m_ordered = m_ordered && static_cast<int>(msg.wParam) == m_threadMessages + 1;
          m_threadMessages = static_cast<int>(msg.wParam);
        }
        DispatchMessage(&msg);
      }
      DestroyWindow(m_hwnd);
    });
    while (!m_ready) std::this_thread::yield();
  }
  // WM_QUIT makes GetMessage return 0, the thread then destroys its own window, and after the join
  // both window and thread are gone.
  ~WindowThread() {
    PostThreadMessage(m_id, WM_QUIT, 0, 0);
    m_thread.join();
  }
  HWND hwnd() const { return m_hwnd; }
  DWORD id() const { return m_id; }
  int threadMessages() const { return m_threadMessages; }
  bool ordered() const { return m_ordered; }

 private:
  std::thread m_thread;
  std::atomic<bool> m_ready{false};
  HWND m_hwnd = nullptr;
  DWORD m_id = 0;
  std::atomic<int> m_threadMessages{0};
  std::atomic<bool> m_ordered{true};
};

// Atomic because the test thread sets it and the worker thread reads it.
std::atomic<HWND> g_caller{nullptr};

LRESULT WorkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 1: return static_cast<LRESULT>(wParam * 2);
    // Asks the sender's thread something back while the sender waits.
    case WM_USER + 2: return SendMessage(g_caller.load(), WM_USER + 3, wParam, 0) + 1;
    // Names the thread the procedure runs on, so a test can compare it with id().
    case WM_USER + 4: return static_cast<LRESULT>(GetCurrentThreadId());
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(CrossThreadTest, SendWaitsForTheOwnerThreadsAnswer) {
  WindowThread worker(WorkerProc);
  EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER + 1, 21, 0), 42);
  EXPECT_EQ(static_cast<DWORD>(SendMessage(worker.hwnd(), WM_USER + 4, 0, 0)), worker.id());
  EXPECT_EQ(GetWindowThreadProcessId(worker.hwnd(), nullptr), worker.id());
}

// The worker answers 4 by sending WM_USER + 3 back here, gets 40 and adds 1, hence 41. If the
// blocked sender did not handle that inner send, both threads would wait forever.
TEST_F(CrossThreadTest, WaitingSenderHandlesSendsMadeToIt) {
  Window self(WS_POPUP, {0, 0, 10, 10});
  g_caller = self;
  SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_USER + 3) return false;
    *result = static_cast<LRESULT>(wParam * 10);
    EXPECT_TRUE(InSendMessage());
    return true;
  });
  WindowThread worker(WorkerProc);
  EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER + 2, 4, 0), 41);
  EXPECT_FALSE(InSendMessage());
}

TEST_F(CrossThreadTest, PostsReachAnotherThreadInOrder) {
  WindowThread worker(WorkerProc);
  for (int i = 1; i <= 100; ++i) EXPECT_TRUE(PostThreadMessage(worker.id(), WM_APP, static_cast<WPARAM>(i), 0));
  while (worker.threadMessages() < 100) std::this_thread::yield();
  EXPECT_TRUE(worker.ordered());
}

TEST_F(CrossThreadTest, SendsToGoneWindowsOrThreadsAnswerZero) {
  HWND gone;
  DWORD goneThread;
  {
    WindowThread worker(WorkerProc);
    gone = worker.hwnd();
    goneThread = worker.id();
  }
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(SendMessage(gone, WM_USER + 1, 1, 0), 0);
  EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
  EXPECT_FALSE(PostThreadMessage(goneThread, WM_USER, 0, 0));
}

TEST_F(CrossThreadTest, OnlyTheOwnerThreadDestroysAWindow) {
  WindowThread worker(WorkerProc);
  EXPECT_FALSE(DestroyWindow(worker.hwnd()));
  EXPECT_TRUE(IsWindow(worker.hwnd()));
}

}  // namespace
}  // namespace guitest
