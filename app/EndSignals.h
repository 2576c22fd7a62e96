#pragma once
// Ctrl+C in the shell (SIGINT) and SIGTERM end the program the way its own
// exit does, without asking: the first asks the main thread's loop to quit
// (ExitInstance then logs out, stops the engine and joins its threads), with
// 128 + the signal as the program's status. A second while it ends ends the
// process at once.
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
