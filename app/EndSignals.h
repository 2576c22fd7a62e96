#pragma once
// Ctrl+C in the shell (SIGINT) and SIGTERM end the program the way its own
// exit does, without asking, at any moment: the first asks the main thread's
// loop to quit (ExitInstance then logs out, stops the engine and joins its
// threads), with 128 + the signal as the program's status; a modal loop
// under way (a dialog, a message box, a file chooser) ends with the request
// and passes it on. A further signal asks again, for a loop that kept the
// request to itself, and never cuts the end short: the logout still runs.
#include <signal.h>

#include <thread>

#include "platform/gui/WinDef.h"

namespace Qn::App {

class EndSignals {
 public:
  // From now on the signals end the calling thread's message loop.
  EndSignals();
  // The signals are handled as before again.
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void Watch(DWORD thread);

  int m_pipe[2] = {-1, -1};
  std::thread m_watcher;
  struct sigaction m_formerInt{};
  struct sigaction m_formerTerm{};
};

}  // namespace Qn::App
