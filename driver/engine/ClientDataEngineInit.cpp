#include "driver/engine/ClientDataEngineInit.h"

#include "driver/engine/EngineInit.h"

using Qn::Drive::Engine::CEngineInit;

CQnClientDataEngineInit* CQnClientDataEngineInit::GetInstance() {
  // Never destroyed, as the mission manager: UnInit ends the timer thread,
  // and a program that exits without it neither waits for a running mission
  // nor pulls the mission list from under it.
  static CQnClientDataEngineInit& instance = *new CQnClientDataEngineInit;
  return &instance;
}

int CQnClientDataEngineInit::Init() {
  const std::lock_guard lock(m_initLock);
  if (m_initResult == 0)
    m_initResult = CEngineInit::Init();
  return m_initResult;
}

void CQnClientDataEngineInit::UnInit() {
  const std::lock_guard lock(m_initLock);
  CEngineInit::UnInit_Net();
  CEngineInit::UnInt_Service();
  // The engine is down: the next Init starts it again.
  m_initResult = 0;
}

void CQnClientDataEngineInit::Register(Qn::Drive::Engine::TimerMissionCallback callback, void* context,
                                       int32_t period, int startNow) {
  m_missions.Register(callback, context, period, startNow);
}

void CQnClientDataEngineInit::RegisterOnce(Qn::Drive::Engine::TimerMissionCallback callback, void* context,
                                           int32_t period, int startNow) {
  m_missions.RegisterOnce(callback, context, period, startNow);
}

void CQnClientDataEngineInit::StartTimerMission() { m_missions.Wake(); }
