#include "driver/threading/ThreadPool.h"

#include <algorithm>
#include <utility>

namespace Qn::Drive::Threading {

int ThreadPool::Init(int count) {
  const std::lock_guard lock(m_lock);
  if (!m_stopped || count <= 0)
    return 0;
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < count; ++i) {
    auto worker = std::make_unique<Worker>();
    worker->pool = this;
    if (!worker->thread.Start(WorkerLoop, worker.get(), TRUE, FALSE))
      return 0;  // the workers started so far stop as the local array goes
    workers.push_back(std::move(worker));
  }
  m_workers = std::move(workers);
  m_stopped = false;
  return 1;
}

void ThreadPool::DoJob(PoolJob job, void* first, void* second) {
  std::unique_lock lock(m_lock);
  ++m_waitingCallers;
  Worker* idle = nullptr;
  m_changed.wait(lock, [&] {
    if (m_stopped)
      return true;
    const auto found = std::find_if(m_workers.begin(), m_workers.end(), [](const auto& w) { return w->idle; });
    idle = found == m_workers.end() ? nullptr : found->get();
    return idle != nullptr;
  });
  if (!m_stopped && !idle->thread.ExitSigal()) {
    idle->job = job;
    idle->first = first;
    idle->second = second;
    idle->idle = false;
    idle->thread.Set();
  }
  --m_waitingCallers;
  m_changed.notify_all();
}

void ThreadPool::UnInit() {
  std::vector<std::unique_ptr<Worker>> workers;
  {
    std::unique_lock lock(m_lock);
    m_stopped = true;
    workers = std::move(m_workers);
    m_workers.clear();
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_waitingCallers == 0; });
  }
  // Joined without the lock: a worker takes it to report its job done.
  for (const auto& worker : workers)
    worker->thread.Stop();
}

DWORD ThreadPool::WorkerLoop(void* parameter) {
  Worker& worker = *static_cast<Worker*>(parameter);
  ThreadPool& pool = *worker.pool;
  for (;;) {
    worker.thread.WaitHandle().Wait();
    if (worker.thread.ExitSigal())
      return 0;
    PoolJob job;
    void* first;
    void* second;
    {
      const std::lock_guard lock(pool.m_lock);
      job = std::exchange(worker.job, nullptr);
      first = worker.first;
      second = worker.second;
    }
    if (job)
      job(first, second);
    {
      const std::lock_guard lock(pool.m_lock);
      worker.thread.Reset();
      worker.idle = true;
      pool.m_changed.notify_all();
    }
    // Looked at after the reset: a Stop that signalled before it has already set the flag.
    if (worker.thread.ExitSigal())
      return 0;
  }
}

}  // namespace Qn::Drive::Threading
