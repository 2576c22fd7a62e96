#include "driver/threading/Thread.h"

#include <system_error>

namespace Qn::Drive::Threading {

int Thread::Start(ThreadRoutine routine, void* parameter, int manualReset, int initialState) {
  if (m_thread.joinable() || !routine)
    return 0;
  m_exitSignal = 0;
  m_event = std::make_unique<Event>(manualReset != 0, initialState != 0);
  try {
    m_thread = std::thread(routine, parameter);
  } catch (const std::system_error&) {
    m_exitSignal = 1;
    return 0;
  }
  return 1;
}

void Thread::Stop() {
  if (!m_thread.joinable())
    return;
  m_exitSignal = 1;
  m_event->Set();
  m_thread.join();
}

void Thread::Set() {
  if (m_event)
    m_event->Set();
}

void Thread::Reset() {
  if (m_event)
    m_event->Reset();
}

}  // namespace Qn::Drive::Threading
