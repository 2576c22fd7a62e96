/*
 * Keeps one thread waiting on two flags guarded by m_lock: a signal makes Run call the client, and
 * a stop ends the loop, even with a signal still pending.
 */
#include "updater/ui/CWorkerThread.h"

namespace Qn::Updater {

CWorkerThread::CWorkerThread(IWorkerThreadClient* client) : m_client(client), m_thread([this] { Run(); }) {}

void CWorkerThread::SetEvent() {
  {
    const std::lock_guard guard(m_lock);
    m_signalled = true;
  }
  m_wake.notify_one();
}

void CWorkerThread::ResetEvent() {
  const std::lock_guard guard(m_lock);
  m_signalled = false;
}

void CWorkerThread::Shutdown() {
  {
    const std::lock_guard guard(m_lock);
    m_stopping = true;
  }
  m_wake.notify_one();
  if (m_thread.joinable())
    m_thread.join();
}

void CWorkerThread::Run() {
  std::unique_lock lock(m_lock);
  for (;;) {
    m_wake.wait(lock, [this] { return m_signalled || m_stopping; });
    if (m_stopping)
      return;
    // Execute calls back into ResetEvent, which takes m_lock, so it must run unlocked.
    lock.unlock();
    m_client->Execute();
    lock.lock();
  }
}

}  // namespace Qn::Updater
