#pragma once
// Drives a modal run from the thread's own timer, as a person would: each
// tick takes the next step once the dialog is up (shown, active and enabled).
// A tick can come before the dialog is shown while its owner, disabled by the
// modal run, is still the active window: that tick waits. A step that pumps
// messages takes ticks too: the next step waits until the step returns,
// unless the step opened a modal run of its own over its window (the window
// is then disabled), whose dialog the next step is for.
#include <deque>
#include <functional>

#include "platform/gui/Input.h"
#include "platform/gui/Timer.h"
#include "platform/gui/Window.h"
#include "platform/mfc/CDialog.h"

namespace dialogtest {

using Step = std::function<void(HWND dialog)>;

class DialogScript {
 public:
  explicit DialogScript(std::deque<Step> steps) {
    Steps() = std::move(steps);
    m_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Tick);
  }
  ~DialogScript() {
    ::KillTimer(nullptr, m_timer);
    Steps().clear();
  }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  bool Finished() const { return Steps().empty(); }

 private:
  static std::deque<Step>& Steps() {
    static std::deque<Step> steps;
    return steps;
  }
  // The window of the step under way, nullptr between steps.
  static HWND& Running() {
    static HWND running = nullptr;
    return running;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    const HWND running = Running();
    if (running && (!::IsWindow(running) || ::IsWindowEnabled(running))) return;
    HWND active = ::GetActiveWindow();
    if (Steps().empty() || !active || !::IsWindowVisible(active) || !::IsWindowEnabled(active)) return;
    Step step = std::move(Steps().front());
    Steps().pop_front();
    Running() = active;
    step(active);
    Running() = running;
  }
  UINT_PTR m_timer;
};

// The modal run with the steps: DoModal's answer, or 0 when the dialog was
// still open after them (it is then cancelled).
inline INT_PTR RunModal(CDialog& dialog, std::deque<Step> steps) {
  bool stayedOpen = false;
  steps.push_back([&stayedOpen](HWND hwnd) {
    stayedOpen = true;
    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
  });
  DialogScript script(std::move(steps));
  const INT_PTR result = dialog.DoModal();
  return stayedOpen ? 0 : result;
}

// A key pressed and let go, as the keyboard gives it.
inline void Press(UINT vk) {
  InjectKey(WM_KEYDOWN, vk);
  InjectKey(WM_KEYUP, vk);
}

}  // namespace dialogtest
