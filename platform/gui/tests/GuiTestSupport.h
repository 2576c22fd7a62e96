#pragma once
// Shared pieces of the window-system tests: a window class whose procedure
// records what it receives, and windows that destroy themselves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace guitest {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received& o) const { return hwnd == o.hwnd && message == o.message; }
};

// Every message a recorder window receives, in order, on any thread.
std::vector<Received>& Log();
// The recorded messages among the given numbers, in order.
std::vector<Received> Only(std::initializer_list<UINT> messages);
// Lets a test answer a message instead of DefWindowProc; return true when handled.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void SetHandler(Handler handler);

// "QnRecorder": records, then asks the handler, then DefWindowProc.
LPCTSTR RecorderClass();

class Window {
 public:
  Window(DWORD style, RECT rect, HWND parent = nullptr, DWORD exStyle = 0, LPCTSTR cls = nullptr, UINT id = 0);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  operator HWND() const { return m_hwnd; }

 private:
  HWND m_hwnd;
};

// Takes and dispatches every message that is waiting.
void Pump();

// Starts each test with an empty log, no handler and an empty queue.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace guitest
