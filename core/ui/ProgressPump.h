#pragma once
// The message pump of progress windows that a computation on the
// user-interface thread updates: it lets the thread's pending messages
// through so that the window repaints and its cancel button can be pressed,
// without letting the user close or rearrange what the computation works on.
#include "platform/gui/Window.h"

namespace Qn::Core {

// Delivers every pending message of the calling thread, then returns. The
// quit request is posted again for the real message loop and ends the pump;
// thread messages go to the thread's pre-translation, then to dispatch; input
// for windows other than progressWnd and its descendants is dropped; every
// other message goes straight to its window's procedure.
void PumpProgressMessages(HWND progressWnd);

}  // namespace Qn::Core
