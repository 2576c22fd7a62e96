#pragma once
// A window on a thread of its own that keeps a copy of every downloader
// result sent to it, as a window of the program must copy it while
// handling the message.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "driver/realtime/HttpDownloaderApi.h"
#include "platform/gui/Messages.h"
#include "platform/gui/WinDef.h"

struct ResultCopy {
  int32_t taskId = 0;
  std::u16string url;
  std::u16string error;
  int32_t length = 0;
  bool hasBuffer = false;
  std::string bytes;  // the first length bytes of the buffer
};

class ResultWindow {
 public:
  static constexpr UINT kMessage = WM_USER + 30;

  ResultWindow();
  ~ResultWindow();
  ResultWindow(const ResultWindow&) = delete;
  ResultWindow& operator=(const ResultWindow&) = delete;

  HWND Handle() const { return m_window; }
  // Waits up to ten seconds until that many results came.
  bool WaitFor(size_t count) const;
  std::vector<ResultCopy> Results() const;

 private:
  static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::thread m_thread;
  std::atomic<bool> m_ready{false};
  HWND m_window = nullptr;
  DWORD m_threadId = 0;
  mutable std::mutex m_lock;
  std::vector<ResultCopy> m_results;
};
