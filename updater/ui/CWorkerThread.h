#pragma once
// One thread that runs its client each time its event is set. The event is
// manual-reset: the client resets it when it starts, so a signal given while
// it runs is served once it is done.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Qn::Updater {

class IWorkerThreadClient {
 public:
  virtual ~IWorkerThreadClient() = default;
  virtual void Execute() = 0;
};

class CWorkerThread {
 public:
  explicit CWorkerThread(IWorkerThreadClient* client);
  ~CWorkerThread() { Shutdown(); }
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  void SetEvent();
  void ResetEvent();
  // Ends the thread once its client has returned; the client must not wait
  // for the caller. Waiting only a while and leaving the thread would leave
  // it running on an object about to go.
  void Shutdown();

 private:
  void Run();

  IWorkerThreadClient* const m_client;
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_signalled = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace Qn::Updater
