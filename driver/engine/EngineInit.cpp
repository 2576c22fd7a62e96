#include "driver/engine/EngineInit.h"

#include <atomic>

#include "driver/engine/ClientDataEngineInit.h"
#include "driver/engine/ConfigZipSvr.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/XmlSvr.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"

namespace Qn::Drive::Engine {

using IO::CLog;

namespace {

std::atomic<int32_t> g_memoryLimitMB{CEngineInit::kDefaultMemoryLimitMB};

}  // namespace

void CEngineInit::SetMemoryLimitMB(int32_t megabytes) { g_memoryLimitMB = megabytes; }

int CEngineInit::Init() {
  CLog::TraceOn();
  CLog::Init(kLogSizeLimit, nullptr);
  const int32_t limitMB = g_memoryLimitMB;
  if (!Mem::GLMem::Init(kArenaSize, uint64_t(limitMB > 0 ? limitMB : 0) << 20)) {
    CLog::Write(u"fail to init mem.");
    return 0;
  }
  if (!Http::NetMissionManage::GetInstance().Init()) {
    CLog::Write(u"fail to init NetMissionManage.");
    // The pool goes again, or every later try would fail on it.
    Mem::GLMem::UnInit();
    return 0;
  }
  TimerMissions& missions = CQnClientDataEngineInit::GetInstance()->m_missions;
  if (!missions.Start())
    CLog::Write(u"fail to init timer mission.");
  SysConfig::GetInstance()->Init();
  StartServices();
  // Missions registered to run at the next tick run now.
  missions.Wake();
  return 1;
}

void CEngineInit::StartServices() {
  // The update services start here one after the other, each registering
  // its own mission; a service that fails logs its line and the next still
  // starts: XML ("fail to init xml module."), ex-file ("fail to init exFile
  // module."), configuration package ("fail to init configZip module."),
  // K-line ("fail to init kline module."), table update ("fail to init pf
  // module."). The intraday-history worker comes last; that service has no
  // index to refresh.
  if (!FileSvr::XmlSvr::GetInstance()->Start())
    CLog::Write(u"fail to init xml module.");
  if (!FileSvr::ExFileSvr::GetInstance().Start())
    CLog::Write(u"fail to init exFile module.");
  if (!FileSvr::ConfigZipSvr::GetInstance().Start(CQnClientDataEngineInit::GetInstance()->m_missions))
    CLog::Write(u"fail to init configZip module.");
  if (!FileSvr::KLineSvr::GetInstance().Start(CQnClientDataEngineInit::GetInstance()->m_missions))
    CLog::Write(u"fail to init kline module.");
  if (!FileSvr::PfSvr::GetInstance().Start())
    CLog::Write(u"fail to init pf module.");
  if (!FileSvr::HisRealSvr::GetInstance()->Start())
    CLog::Write(u"fail to init hisReal module.");
}

void CEngineInit::UnInit_Net() {
  Http::NetMissionManage::GetInstance().UnInit();
  CQnClientDataEngineInit::GetInstance()->m_missions.Stop();
}

void CEngineInit::UnInt_Service() {
  StopServices();
  Mem::GLMem::UnInit();
  CLog::Write(u"shut down service.");
  CLog::UnInit();
}

void CEngineInit::StopServices() {
  // The update services stop and empty here, in this order: XML, ex-file,
  // K-line (with its download thread), table update. The configuration
  // package service has nothing to stop. Then the intraday-history worker.
  FileSvr::XmlSvr::GetInstance()->Stop();
  FileSvr::ExFileSvr::GetInstance().Stop();
  FileSvr::KLineSvr::GetInstance().Stop();
  FileSvr::PfSvr::GetInstance().Stop();
  FileSvr::HisRealSvr::GetInstance()->Stop();
}

}  // namespace Qn::Drive::Engine
