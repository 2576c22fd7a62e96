#include "app/Heartbeat.h"

#include "app/Logger.h"
#include "driver/engine/ClientDataEngineInit.h"

namespace Qn::App {

Heartbeat* Heartbeat::GetInstance() {
  // Never destroyed: the timer thread may hold it until the engine stops.
  static Heartbeat& instance = *new Heartbeat;
  return &instance;
}

void Heartbeat::Start(std::unique_ptr<AuthClient> client, const AuthSession& session) {
  const std::lock_guard guard(m_lock);
  m_client = std::move(client);
  m_session = session;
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
    AuthSession renewed;
    result = m_client->Logon(m_session.user, CString(), m_session.token, renewed);
    if (result == AuthResult::kOk)
      m_session = renewed;
  }
  if (result != AuthResult::kOk)
    Logger::GetInstance()->Warning(u"心跳失败：%s", AuthMessage(result).GetString());
  return result;
}

AuthResult Heartbeat::Logout() {
  const std::lock_guard guard(m_lock);
  if (!m_client)
    return AuthResult::kOk;
  const AuthResult result = m_client->Logout(m_session);
  Logger::GetInstance()->Info(u"用户 %s 注销%s", m_session.user.GetString(),
                              result == AuthResult::kOk ? u"成功" : u"失败");
  m_client.reset();
  return result;
}

}  // namespace Qn::App
