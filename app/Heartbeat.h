#pragma once
// The logon kept alive: a heartbeat to the authentication service every 30
// seconds on the engine's timer thread, and, when the service answers logged
// off, a new logon with the session's token. The logout at the close ends
// it: a mission that runs after that does nothing. Thread-safe.
#include <memory>
#include <mutex>

#include "app/AuthClient.h"

namespace Qn::App {

class Heartbeat {
 public:
  static constexpr int32_t kPeriodSeconds = 30;

  // The process-wide one; it outlives the timer thread.
  static Heartbeat* GetInstance();

  // Starts keeping the session alive (registers the timer mission once).
  void Start(std::unique_ptr<AuthClient> client, const AuthSession& session);
  // One heartbeat, or a new logon after a logged-off answer; what the
  // service answered (kOk after a successful new logon).
  AuthResult Beat();
  // Logs out once; later beats do nothing. kOk when nothing was running.
  AuthResult Logout();

 private:
  Heartbeat() = default;

  std::mutex m_lock;  // the timer thread beats while the main thread logs out
  std::unique_ptr<AuthClient> m_client;
  AuthSession m_session;
  bool m_registered = false;
};

}  // namespace Qn::App
