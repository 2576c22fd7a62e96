#pragma once
// The one modal loop of the window system: it pumps the calling thread's
// messages for a window that runs modally (a dialog, or any window run as
// one) until its runner says it has ended. The runner keeps the end state,
// so an end requested before the loop starts (while the window is set up)
// keeps the loop from running at all.
#include <functional>

#include "platform/gui/MessageQueue.h"

struct ModalLoopOptions {
  // The loop runs while this answers true; it is asked before every wait.
  std::function<bool()> running;
  // Offered every message before it is translated and dispatched; true when
  // it took the message.
  std::function<bool(MSG*)> preTranslate;
  // Shows the window (SW_SHOWNORMAL) the first time the queue is empty.
  bool showOnIdle = true;
};

// TRUE when the runner ended the loop; FALSE when the window went away or
// the quit request came (which is posted again for the outer loop).
BOOL RunModalLoop(HWND hwnd, const ModalLoopOptions& options);
// Wakes a loop whose end was requested from outside a message it handles.
void WakeModalLoop(HWND hwnd);
