#pragma once
// Identical threads that all run one routine. The routine decides when to
// end (its owner sets a stop flag and wakes it); UnInit joins them all.
#include <thread>
#include <vector>

#include "driver/threading/Thread.h"

namespace Qn::Drive::Threading {

class ThreadPoolEx {
 public:
  ThreadPoolEx() = default;
  ~ThreadPoolEx() { UnInit(); }
  ThreadPoolEx(const ThreadPoolEx&) = delete;
  ThreadPoolEx& operator=(const ThreadPoolEx&) = delete;

  // 0 when already initialised; a count below 1 starts one thread. Threads
  // that cannot be created are left out.
  int Init(ThreadRoutine routine, void* parameter, int count);
  // Waits for every thread to end; the owner has told them to.
  void UnInit();

 private:
  std::vector<std::thread> m_threads;
  bool m_initialised = false;
};

}  // namespace Qn::Drive::Threading
