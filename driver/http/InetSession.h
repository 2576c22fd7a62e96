#pragma once
// The internet session of one mission, on libcurl: the multi handle that
// runs the mission's request on its network thread. Any thread may close
// it; that wakes the network thread at once and makes every call on the
// session fail from then on. The multi handle, with its open connections,
// goes back to the thread that destroys the session, for that thread's
// next session.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

typedef void CURLM;  // as libcurl declares it

namespace Qn::Drive::Http {

// Ceilings of every request, also of one without time-out: a connection
// must be made within connectSeconds, and a transfer that moves less than
// a byte a second for stallSeconds is given up.
struct InetLimits {
  int32_t connectSeconds = 30;
  int32_t stallSeconds = 60;
};

class InetSession {
 public:
  // A named proxy ("host:port") is used without bypass list; without one
  // the system's pre-configured access applies (the environment's proxy
  // variables). Throws InetException when libcurl cannot make a session.
  InetSession(const WCHAR* agent, const CString& proxy, const InetLimits& limits);
  ~InetSession();
  InetSession(const InetSession&) = delete;
  InetSession& operator=(const InetSession&) = delete;

  // From any thread. Throws InetException when the network thread cannot
  // be woken at once; it still sees the close at the end of its next wait.
  void Close();
  bool IsClosed() const { return m_closed; }

 private:
  friend class InetRequest;

  CURLM* m_multi;
  const std::string m_agent;
  const std::string m_proxy;
  const InetLimits m_limits;
  std::atomic<bool> m_closed{false};
};

}  // namespace Qn::Drive::Http
