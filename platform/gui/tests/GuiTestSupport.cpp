/*
 * Each message to a recorder window goes into one process-wide log, then to the handler a test has
 * set, and to DefWindowProc if that declines. RecorderProc, Only and SetHandler guard this shared
 * state with g_lock; Log() takes no lock itself. The fixture empties the queue and the state
 * around each test.
 */
#include "GuiTestSupport.h"

#include <mutex>

#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {

namespace {

std::mutex g_lock;
Handler g_handler;

LRESULT RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Handler handler;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    Log().push_back({hwnd, message, wParam, lParam});
    // Copied so that it runs after the lock is released: a handler that sends to a recorder window
    // re-enters this procedure, and std::mutex is not recursive.
    handler = g_handler;
  }
  LRESULT result = 0;
  if (handler && handler(hwnd, message, wParam, lParam, &result)) return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

std::vector<Received> Only(std::initializer_list<UINT> messages) {
  std::lock_guard<std::mutex> guard(g_lock);
  std::vector<Received> out;
  for (const Received& r : Log())
    for (UINT m : messages)
      if (r.message == m) out.push_back(r);
  return out;
}

void SetHandler(Handler handler) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_handler = std::move(handler);
}

LPCTSTR RecorderClass() {
  static const bool registered = [] {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecorderProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"QnRecorder";
    return RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
  return u"QnRecorder";
}

Window::Window(DWORD style, RECT r, HWND parent, DWORD exStyle, LPCTSTR cls, UINT id)
    : m_hwnd(CreateWindowEx(exStyle, cls ? cls : RecorderClass(), u"test", style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr,
                            nullptr)) {}

Window::~Window() {
  // A test, or the destruction of a parent, may have destroyed the window already.
  if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void GuiTest::SetUp() {
  // Leftover messages are dispatched first, so that what they log is cleared below.
  Pump();
  SetHandler(nullptr);
  std::lock_guard<std::mutex> guard(g_lock);
  Log().clear();
}

void GuiTest::TearDown() {
  // Removed before pumping, since a handler may refer to locals of the finished test.
  SetHandler(nullptr);
  Pump();
}

}  // namespace guitest
