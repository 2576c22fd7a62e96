#pragma once
// A person at a modal dialog on an X display while its run holds the thread:
// each tick of the thread's timer takes the next step on the active dialog
// once the step's condition holds. Past the deadline the dialog is cancelled
// so that the test ends rather than hangs. A step that pumps (a drag, a
// question box) is not entered again by the ticks it lets through.
#include <chrono>
#include <functional>
#include <vector>

#include "platform/gui/Timer.h"
#include "platform/gui/Window.h"
#include "platform/mfc/CDialog.h"

namespace gtktest {

class ModalDialogPerson {
 public:
  struct Step {
    std::function<bool(HWND dialog)> ready;  // none: at once
    std::function<void(HWND dialog)> act;
  };

  explicit ModalDialogPerson(std::vector<Step> steps) : m_steps(std::move(steps)) {
    Self() = this;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    m_timer = ::SetTimer(nullptr, 0, 60, &Tick);
  }
  ~ModalDialogPerson() {
    ::KillTimer(nullptr, m_timer);
    Self() = nullptr;
  }
  ModalDialogPerson(const ModalDialogPerson&) = delete;
  ModalDialogPerson& operator=(const ModalDialogPerson&) = delete;

  size_t done = 0;  // steps taken

 private:
  static ModalDialogPerson*& Self() {
    static ModalDialogPerson* self = nullptr;
    return self;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalDialogPerson* self = Self();
    if (!self || self->m_busy) return;
    const HWND dialog = ::GetActiveWindow();
    auto* running = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    if (!running || !::IsWindowVisible(dialog)) return;
    if (std::chrono::steady_clock::now() > self->m_deadline) {
      self->m_steps.clear();
      running->EndDialog(IDCANCEL);
      return;
    }
    if (self->done >= self->m_steps.size()) return;
    Step& step = self->m_steps[self->done];
    if (step.ready && !step.ready(dialog)) return;
    self->m_busy = true;
    ++self->done;
    step.act(dialog);
    self->m_busy = false;
  }

  std::vector<Step> m_steps;
  std::chrono::steady_clock::time_point m_deadline;
  UINT_PTR m_timer = 0;
  bool m_busy = false;
};

}  // namespace gtktest
