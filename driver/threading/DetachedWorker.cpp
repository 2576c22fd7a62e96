#include "driver/threading/DetachedWorker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace Qn::Drive::Threading {

namespace {

// The handles of running workers. Never destroyed: a worker may end while
// the process exits.
struct RunningThreads {
  std::mutex lock;
  std::condition_variable ended;
  std::set<uintptr_t> running;
  uintptr_t last = 0;
};

RunningThreads& Running() {
  static auto* threads = new RunningThreads;
  return *threads;
}

}  // namespace

bool DetachedWorker::Start() {
  RunningThreads& threads = Running();
  {
    const std::lock_guard guard(threads.lock);
    m_handle = reinterpret_cast<HANDLE>(++threads.last);
    threads.running.insert(threads.last);
  }
  try {
    std::thread(Run, this).detach();
  } catch (const std::system_error&) {
    const std::lock_guard guard(threads.lock);
    threads.running.erase(reinterpret_cast<uintptr_t>(m_handle));
    return false;
  }
  return true;
}

void DetachedWorker::RequestStop() {
  const std::shared_ptr<Event> stop = m_stop;  // the last touch of this object
  stop->Set();
}

void DetachedWorker::Run(DetachedWorker* worker) {
  while (!worker->m_stop->Wait(0))
    worker->Step();
  const auto handle = reinterpret_cast<uintptr_t>(worker->m_handle);
  delete worker;
  RunningThreads& threads = Running();
  const std::lock_guard guard(threads.lock);
  threads.running.erase(handle);
  threads.ended.notify_all();
}

bool WaitForThreadEnd(HANDLE thread, int32_t milliseconds) {
  RunningThreads& threads = Running();
  std::unique_lock guard(threads.lock);
  const auto ended = [&] { return threads.running.count(reinterpret_cast<uintptr_t>(thread)) == 0; };
  if (milliseconds < 0) {
    threads.ended.wait(guard, ended);
    return true;
  }
  return threads.ended.wait_for(guard, std::chrono::milliseconds(milliseconds), ended);
}

}  // namespace Qn::Drive::Threading
