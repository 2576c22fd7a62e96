#pragma once
// The internet sessions of the running missions, one per mission, with the
// proxy settings and a monitor thread that closes the sessions whose
// time-out has passed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "driver/http/InetSession.h"
#include "driver/threading/Thread.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Http {

struct NetProxy {
  CString address;  // empty: the system's pre-configured access
  CString account;
  CString password;
};

struct NetSession {
  // Closes the internet session once, then sets the cancel flag. When the
  // close fails the error is logged and both flags stay as they were.
  void Close();

  std::unique_ptr<InetSession> session;
  std::atomic<int32_t> closed{0};
  std::atomic<int32_t> cancel{0};
  int64_t start = 0;    // seconds since 1970-01-01 UTC
  int32_t timeout = 0;  // whole seconds; 0: none
};

class NetSessionManage {
 public:
  static constexpr int kTextLimit = 64;  // characters of each proxy text, terminator included

  NetSessionManage() = default;
  ~NetSessionManage() { StopMonitor(); }
  NetSessionManage(const NetSessionManage&) = delete;
  NetSessionManage& operator=(const NetSessionManage&) = delete;

  // A text of kTextLimit characters or more leaves its field empty.
  void SetProxy(const WCHAR* address, const WCHAR* account, const WCHAR* password);
  NetProxy GetProxy() const;
  // The connect and stall ceilings of the sessions opened from now on.
  void SetLimits(const InetLimits& limits);

  // Null when stopping, when the id has a session already (logged) or when
  // no session can be made. A new session wakes the monitor while any open
  // session has a time-out.
  NetSession* RequestSession(int32_t id, int32_t timeoutMs);
  void CancelSession(int32_t id);
  // Destroys the session of the id. Its request has ended, so nothing is
  // woken: the multi handle goes back to the thread with no close pending.
  void ReleaseSession(int32_t id);
  // Stops making sessions and closes every open one.
  void CloseAll();

  // Starts the monitor; 0 when it cannot. Making sessions starts with it.
  int StartMonitor();
  void StopMonitor();

 private:
  static DWORD MonitorLoop(void* manager);
  void CloseOverdue();

  mutable std::mutex m_lock;
  NetProxy m_proxy;
  InetLimits m_limits;
  std::unordered_map<int32_t, std::unique_ptr<NetSession>> m_sessions;
  bool m_stopping = true;
  Threading::Thread m_monitor;  // auto-reset wake event
};

}  // namespace Qn::Drive::Http
