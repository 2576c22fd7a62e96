#include "driver/http/NetSessionManage.h"

#include <algorithm>

#include "driver/http/InetException.h"
#include "driver/io/CLog.h"
#include "platform/base/SystemTime.h"

namespace Qn::Drive::Http {

namespace {

constexpr int32_t kMonitorPeriodMs = 5000;

CString Limited(const WCHAR* text) {
  const CString value(text);
  return value.GetLength() < NetSessionManage::kTextLimit ? value : CString();
}

}  // namespace

void NetSession::Close() {
  try {
    if (!closed) {
      session->Close();
      closed = 1;
    }
    cancel = 1;
  } catch (const InetException& error) {
    LogInetException(error);
  }
}

void NetSessionManage::SetProxy(const WCHAR* address, const WCHAR* account, const WCHAR* password) {
  const std::lock_guard lock(m_lock);
  m_proxy = {Limited(address), Limited(account), Limited(password)};
}

NetProxy NetSessionManage::GetProxy() const {
  const std::lock_guard lock(m_lock);
  return m_proxy;
}

void NetSessionManage::SetLimits(const InetLimits& limits) {
  const std::lock_guard lock(m_lock);
  m_limits = limits;
}

NetSession* NetSessionManage::RequestSession(int32_t id, int32_t timeoutMs) {
  const std::lock_guard lock(m_lock);
  if (m_stopping)
    return nullptr;
  if (m_sessions.count(id)) {
    IO::CLog::Write(u"fail to req session: %d exist.", id);
    return nullptr;
  }
  auto session = std::make_unique<NetSession>();
  try {
    session->session = std::make_unique<InetSession>(u"QN", m_proxy.address, m_limits);
  } catch (const InetException&) {
    return nullptr;
  }
  session->start = UnixTimeNow();
  session->timeout = timeoutMs / 1000;
  NetSession* opened = session.get();
  m_sessions.emplace(id, std::move(session));
  // A new session makes the monitor look again, but only while some session
  // has a time-out to watch: otherwise the wake costs two thread switches
  // per mission for nothing.
  if (std::any_of(m_sessions.begin(), m_sessions.end(), [](const auto& open) { return open.second->timeout > 0; }))
    m_monitor.Set();
  return opened;
}

void NetSessionManage::CancelSession(int32_t id) {
  const std::lock_guard lock(m_lock);
  const auto found = m_sessions.find(id);
  if (found != m_sessions.end())
    found->second->cancel = 1;
}

void NetSessionManage::ReleaseSession(int32_t id) {
  const std::lock_guard lock(m_lock);
  const auto found = m_sessions.find(id);
  if (found != m_sessions.end())
    m_sessions.erase(found);
}

void NetSessionManage::CloseAll() {
  const std::lock_guard lock(m_lock);
  m_stopping = true;
  for (auto& [id, session] : m_sessions)
    session->Close();
}

int NetSessionManage::StartMonitor() {
  {
    const std::lock_guard lock(m_lock);
    m_stopping = false;
  }
  if (m_monitor.Start(MonitorLoop, this, FALSE, FALSE))
    return 1;
  const std::lock_guard lock(m_lock);
  m_stopping = true;
  return 0;
}

void NetSessionManage::StopMonitor() { m_monitor.Stop(); }

DWORD NetSessionManage::MonitorLoop(void* manager) {
  NetSessionManage& self = *static_cast<NetSessionManage*>(manager);
  while (!self.m_monitor.ExitSigal()) {
    self.m_monitor.WaitHandle().Wait(kMonitorPeriodMs);
    if (self.m_monitor.ExitSigal())
      break;
    self.CloseOverdue();
  }
  return 0;
}

void NetSessionManage::CloseOverdue() {
  const std::lock_guard lock(m_lock);
  const int64_t now = UnixTimeNow();
  for (auto& [id, session] : m_sessions) {
    if (session->closed || session->timeout <= 0)
      continue;
    const int64_t elapsed = now - session->start;
    if (elapsed < 0 || elapsed > session->timeout)  // a clock set back counts as overdue
      session->Close();
  }
}

}  // namespace Qn::Drive::Http
