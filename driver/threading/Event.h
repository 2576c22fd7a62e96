#pragma once
// A wake-up event in the Windows manner, on a condition variable: a
// manual-reset event stays signalled until Reset; an auto-reset one lets one
// waiter through and unsignals itself.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Qn::Drive::Threading {

class Event {
 public:
  Event(bool manualReset, bool initialState) : m_manualReset(manualReset), m_signalled(initialState) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();
  void Reset();
  // Waits up to milliseconds (a negative value waits without limit); true
  // when the event was signalled, false when the time ran out.
  bool Wait(int32_t milliseconds = -1);

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  const bool m_manualReset;
  bool m_signalled;
};

}  // namespace Qn::Drive::Threading
