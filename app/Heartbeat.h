#pragma once
// The logon kept alive: a heartbeat to the authentication service every 30
// seconds on the engine's timer thread, and, when the service answers logged
// off (it ended the session, or restarted and knows none), a new logon with
// the session's token. A beat without an answer (no connection, busy, an
// unreadable reply) counts as a lost connection until a beat succeeds again:
// the watching window is told of each change by a posted
// WM_CONNECTION_STATE, and the log gets one line per change, not one per
// beat. The logout at the close ends it: a mission that runs after that does
// nothing. Thread-safe.
#include <memory>
#include <mutex>

#include "app/AuthClient.h"
#include "platform/gui/WinDef.h"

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
  // The window told of the connection's changes from now on (null: none).
  void Watch(HWND window);

 private:
  Heartbeat() = default;
  // Logs and posts what the beat's result changes; under m_lock.
  void Report(AuthResult result);
  void SetLost(bool lost);

  std::mutex m_lock;  // the timer thread beats while the main thread logs out
  std::unique_ptr<AuthClient> m_client;
  AuthSession m_session;
  bool m_registered = false;
  AuthResult m_last = AuthResult::kOk;  // the previous beat's result
  bool m_lost = false;
  HWND m_window = nullptr;
};

}  // namespace Qn::App
