#include "driver/threading/Event.h"

#include <chrono>

namespace Qn::Drive::Threading {

void Event::Set() {
  {
    const std::lock_guard lock(m_mutex);
    m_signalled = true;
  }
  if (m_manualReset)
    m_changed.notify_all();
  else
    m_changed.notify_one();
}

void Event::Reset() {
  const std::lock_guard lock(m_mutex);
  m_signalled = false;
}

bool Event::Wait(int32_t milliseconds) {
  std::unique_lock lock(m_mutex);
  const auto signalled = [this] { return m_signalled; };
  if (milliseconds < 0)
    m_changed.wait(lock, signalled);
  else if (!m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), signalled))
    return false;
  if (!m_manualReset)
    m_signalled = false;
  return true;
}

}  // namespace Qn::Drive::Threading
