/*
 * A logged-on session is kept alive through one client and one session that all public methods
 * share under m_lock. Start stores both and registers the timer mission; each Beat hands its
 * result to Report, which compares it with the previous one and lets SetLost post a change to the
 * watching window. Before Start and after Logout there is no client, and Beat and Logout then
 * return kOk at once. Report and SetLost take no lock themselves, as the mutex is not recursive
 * and their callers hold it.
 */
#include "app/Heartbeat.h"

#include <utility>

#include "app/MainMessages.h"
#include "app/common/Logger.h"
#include "driver/engine/ClientDataEngineInit.h"
#include "platform/gui/MessageQueue.h"

namespace Qn::App {

namespace {

// The service could not be reached or did not answer in a usable way.
bool IsNoAnswer(AuthResult result) {
  return result == AuthResult::kNetwork || result == AuthResult::kBusy || result == AuthResult::kBadReply;
}

}  // namespace

Heartbeat* Heartbeat::GetInstance() {
  // Never destroyed: the timer thread may hold it until the engine stops.
  static Heartbeat& instance = *new Heartbeat;
  return &instance;
}

void Heartbeat::Start(std::unique_ptr<AuthClient> client, const AuthSession& session) {
  const std::lock_guard guard(m_lock);
  m_client = std::move(client);
  m_session = session;
  // Back to kOk so that the first failure of the new session counts as a change and is logged.
  m_last = AuthResult::kOk;
  SetLost(false);
  if (!m_registered) {
    m_registered = true;
    CQnClientDataEngineInit::GetInstance()->Register([](void* self) { static_cast<Heartbeat*>(self)->Beat(); },
                                                     this, kPeriodSeconds, 0);
  }
}

AuthResult Heartbeat::Beat() {
  const std::lock_guard guard(m_lock);
  if (!m_client)
    return AuthResult::kOk;
  AuthResult result = m_client->Heartbeat(m_session);
  if (result == AuthResult::kLoggedOff) {
    Logger::GetInstance()->Warning(u"用户 %s 已被注销，重新登录", m_session.user.GetString());
    // The renewed session is taken over only on success, so a failed logon leaves the old user and
    // token for the next beat to try.
    AuthSession renewed;
    result = m_client->Logon(m_session.user, CString(), m_session.token, renewed);
    if (result == AuthResult::kOk)
      m_session = renewed;
  }
  Report(result);
  return result;
}

void Heartbeat::Report(AuthResult result) {
  // The new result is stored while it is compared. The results kOk, kNetwork, kNetwork, kBusy, kOk
  // log at the second, fourth and fifth beat, but kBusy posts nothing because the connection
  // already counts as lost.
  if (std::exchange(m_last, result) == result)
    return;
  if (result == AuthResult::kOk) {
    Logger::GetInstance()->Info(u"与服务器的会话已恢复");
    SetLost(false);
  } else if (IsNoAnswer(result)) {
    Logger::GetInstance()->Warning(u"与服务器的连接已断开：%s", AuthMessage(result).GetString());
    SetLost(true);
  } else {
    // A refusal after a loss keeps the notice: the session is not back yet.
    Logger::GetInstance()->Warning(u"心跳失败：%s", AuthMessage(result).GetString());
  }
}

void Heartbeat::SetLost(bool lost) {
  // Posted, not sent: the caller holds m_lock, and a sent message would wait for a main thread
  // that may itself be waiting for the lock in Logout.
  if (std::exchange(m_lost, lost) != lost && m_window)
    ::PostMessage(m_window, WM_CONNECTION_STATE, lost ? 1 : 0, 0);
}

void Heartbeat::Watch(HWND window) {
  const std::lock_guard guard(m_lock);
  m_window = window;
}

AuthResult Heartbeat::Logout() {
  const std::lock_guard guard(m_lock);
  if (!m_client)
    return AuthResult::kOk;
  const AuthResult result = m_client->Logout(m_session);
  Logger::GetInstance()->Info(u"用户 %s 注销%s", m_session.user.GetString(),
                              result == AuthResult::kOk ? u"成功" : u"失败");
  // Dropped even when the logout failed, which turns later beats into no-ops.
  m_client.reset();
  return result;
}

}  // namespace Qn::App
