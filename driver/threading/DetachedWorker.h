#pragma once
// A worker thread that owns its object, for the C interfaces whose handles
// are the worker objects: the thread repeats Step until the stop event is
// signalled, then destroys the object. The caller signals and returns at
// once. Whoever must know that the thread has ended waits on its thread
// handle, which stays meaningful after the object is gone.
#include <cstdint>
#include <memory>

#include "driver/threading/Event.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Threading {

class DetachedWorker {
 public:
  DetachedWorker() = default;
  virtual ~DetachedWorker() = default;
  DetachedWorker(const DetachedWorker&) = delete;
  DetachedWorker& operator=(const DetachedWorker&) = delete;

  // Starts the thread; false when it cannot start (the caller then destroys the object).
  bool Start();
  // Signals the stop event; the thread ends after its current step and
  // destroys the object, which must not be used afterwards.
  void RequestStop();
  // Names the thread to WaitForThreadEnd; never reused within the process.
  HANDLE ThreadHandle() const { return m_handle; }

 protected:
  // One step of work; pauses wait on StopEvent() so that a stop ends them.
  virtual void Step() = 0;
  Event& StopEvent() { return *m_stop; }

 private:
  static void Run(DetachedWorker* worker);

  // Shared with RequestStop, which may still be signalling it when the
  // thread, seeing it set, has already destroyed the object.
  std::shared_ptr<Event> m_stop = std::make_shared<Event>(true, false);
  HANDLE m_handle = nullptr;
};

// True once the thread of the handle has ended (at once for a handle that
// names no running thread), false when the milliseconds (negative: no
// limit) ran out first.
bool WaitForThreadEnd(HANDLE thread, int32_t milliseconds);

}  // namespace Qn::Drive::Threading
