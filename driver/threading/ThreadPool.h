#pragma once
// Workers that each run one job at a time. DoJob hands a job to an idle
// worker and waits for one while all are busy; UnInit never waits behind
// such a caller: it stops the pool, releases the waiting callers (their jobs
// are dropped) and joins the workers once their running jobs end.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "driver/threading/Thread.h"

namespace Qn::Drive::Threading {

using PoolJob = void (*)(void* first, void* second);

class ThreadPool {
 public:
  ThreadPool() = default;
  ~ThreadPool() { UnInit(); }
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // 0 when already running, for count <= 0 or when a worker cannot start.
  int Init(int count);
  // A job given to a stopped pool is dropped.
  void DoJob(PoolJob job, void* first, void* second);
  void UnInit();

 private:
  struct Worker {
    ThreadPool* pool;
    Thread thread;  // its event is the worker's start event
    bool idle = true;
    PoolJob job = nullptr;
    void* first = nullptr;
    void* second = nullptr;
  };

  static DWORD WorkerLoop(void* worker);

  std::mutex m_lock;
  std::condition_variable m_changed;  // a worker went idle, the pool stopped or a caller left
  std::vector<std::unique_ptr<Worker>> m_workers;
  bool m_stopped = true;
  int m_waitingCallers = 0;  // DoJob calls inside the pool
};

}  // namespace Qn::Drive::Threading
