#pragma once
// The data engine's start and stop, and the timer missions of the whole
// system. The component that boots the data layer starts the engine (Init)
// and stops it (UnInit); other libraries only register their periodic jobs
// and ask for a look at them.
#include <cstdint>
#include <mutex>

#include "driver/engine/TimerMission.h"

namespace Qn::Drive::Engine {
class CEngineInit;
}

class CQnClientDataEngineInit {
 public:
  // The process-wide object, created on first use.
  static CQnClientDataEngineInit* GetInstance();

  // 1 once the engine started. A start that succeeded is not repeated until
  // UnInit: its 1 comes back at once. A failed one returns 0 and the next
  // call tries again.
  int Init();
  // Stops the network layer and the timer thread, then the services, the
  // buffer pool and the system log. An Init after it starts the engine again.
  void UnInit();

  // Adds a periodic job run on the timer thread: callback(context) every
  // period seconds (at least 1), measured from the end of its previous run.
  // With startNow 0 it first runs one period from now, otherwise at the next
  // tick (at most 5 seconds away). A job may register another.
  void Register(Qn::Drive::Engine::TimerMissionCallback callback, void* context, int32_t period, int startNow);
  // Register, unless a job of this callback and context is there already,
  // so that a service started again keeps its one job.
  void RegisterOnce(Qn::Drive::Engine::TimerMissionCallback callback, void* context, int32_t period, int startNow);
  // Makes a running timer thread look at every job now instead of at its next tick.
  void StartTimerMission();

 private:
  friend class Qn::Drive::Engine::CEngineInit;  // starts and stops the timer thread

  CQnClientDataEngineInit() = default;

  std::mutex m_initLock;
  int m_initResult = 0;
  Qn::Drive::Engine::TimerMissions m_missions;
};
