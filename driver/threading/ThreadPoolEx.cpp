/*
 * Starts a group of threads on one routine and joins them again; a second Init does nothing until
 * UnInit has joined the threads and reset the flag.
 */
#include "driver/threading/ThreadPoolEx.h"

#include <algorithm>
#include <system_error>

namespace Qn::Drive::Threading {

int ThreadPoolEx::Init(ThreadRoutine routine, void* parameter, int count) {
  if (m_initialised)
    return 0;
  m_initialised = true;
  for (int i = 0; i < std::max(count, 1); ++i) {
    try {
      m_threads.emplace_back(routine, parameter);
    } catch (const std::system_error&) {
    }
  }
  return 1;
}

void ThreadPoolEx::UnInit() {
  for (std::thread& thread : m_threads)
    thread.join();
  m_threads.clear();
  m_initialised = false;
}

}  // namespace Qn::Drive::Threading
