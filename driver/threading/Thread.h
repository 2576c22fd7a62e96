#pragma once
// A worker thread with one wake-up event and a stop flag. Its routine waits
// on WaitHandle(), returns once ExitSigal() is set, and otherwise does one
// pass of work. Stop sets the flag, signals the event and joins the thread;
// no thread is ever killed, so a routine must look at the flag after every wait.
#include <atomic>
#include <memory>
#include <thread>

#include "driver/threading/Event.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Threading {

using ThreadRoutine = DWORD (*)(void* parameter);

class Thread {
 public:
  Thread() = default;
  ~Thread() { Stop(); }
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // 0 when already running, without a routine or when the thread cannot be
  // created; 1 once the routine runs with an event of the given kind.
  int Start(ThreadRoutine routine, void* parameter, int manualReset, int initialState);
  // Nothing when not running; never from the routine itself.
  void Stop();

  // 1 before Start and from Stop on, 0 while running.
  const std::atomic<int>& ExitSigal() const { return m_exitSignal; }
  // The event the routine waits on; there is one from the first Start on.
  Event& WaitHandle() { return *m_event; }
  // Signal and unsignal the event; nothing before the first Start.
  void Set();
  void Reset();

 private:
  std::thread m_thread;
  std::unique_ptr<Event> m_event;  // kept after Stop, so a late Set finds it
  std::atomic<int> m_exitSignal{1};
};

}  // namespace Qn::Drive::Threading
