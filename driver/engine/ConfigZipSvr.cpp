#include "driver/engine/ConfigZipSvr.h"

#include <string_view>

#include "core/events/EventDispatcher.h"
#include "driver/engine/SysConfig.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "platform/base/Clock.h"

namespace Qn::Drive::Engine::FileSvr {

namespace {

using IO::CLog;

constexpr size_t kComparedPositions[] = {1, 2};

int32_t TimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
}

}  // namespace

ConfigZipSvr& ConfigZipSvr::GetInstance() {
  static ConfigZipSvr* const service = new ConfigZipSvr;  // outlives the timer mission that points to it
  return *service;
}

bool ConfigZipSvr::Start(const WCHAR* address, TimerMissions& missions) {
  m_address = address ? address : u"";
  if (!ReadValues(m_reference))
    CLog::Write(u"fail to get configTime at the first time.");
  // A start after the gate makes no comparison that day.
  m_checkedToday = TimeOfDay() >= kGateTime ? 1 : 0;
  missions.RegisterOnce(OnTimer, this, kMissionPeriod, 1);
  return true;
}

bool ConfigZipSvr::Start(TimerMissions& missions) {
  return Start(SysConfig::GetInstance()->GetAt(SysConfig::UpdateUrl), missions);
}

void ConfigZipSvr::OnTimer(void* service) { static_cast<ConfigZipSvr*>(service)->CheckOnTimer(); }

bool ConfigZipSvr::GateOpen() {
  if (TimeOfDay() < kGateTime) {
    m_checkedToday = 0;
    return false;
  }
  return m_checkedToday == 0;
}

void ConfigZipSvr::CheckOnTimer() {
  if (!GateOpen())
    return;
  ConfigTimeValues fresh;
  if (!ReadValues(fresh)) {
    CLog::Write(u"fail to get configZip time(on timer).");
    return;
  }
  m_checkedToday = 1;
  for (const size_t position : kComparedPositions) {
    if (fresh[position] != m_reference[position]) {
      Core::EventDispatcher::GetInstance()->Stimulate(EVT_CONFIG_PACKAGE_CHANGED, 0, 0, 0);
      return;
    }
  }
}

bool ConfigZipSvr::ReadValues(ConfigTimeValues& values) const {
  values.fill(0);
  Http::CSyncDnload request;
  if (!request.Open(m_address, nullptr, kRequestTimeoutMs)) {
    CLog::Write(u"fail to dnload : %s", m_address);
    return false;
  }
  const Mem::MemSlice& body = request.Rsp().Body();
  if (body.Size() == 0) {
    CLog::Write(u"fail to dnload configTime(dnload size = 0).");
    return false;
  }
  if (body.Size() >= kBodyLimit)
    return false;
  const int found =
      ParseConfigTime(std::string_view(reinterpret_cast<const char*>(body.DataPtr()), body.Size()), values);
  if (found < kConfigTimeValues) {
    CLog::Write(u"fail to parse configTime.(%ld != %u)", found, static_cast<unsigned>(kConfigTimeValues));
    values.fill(0);
    return false;
  }
  return true;
}

}  // namespace Qn::Drive::Engine::FileSvr
