/*
 * Takes the client through its start and its end, with two flags that say which step may run next.
 * Init must succeed before Start does anything, and UnInit waits until End has cleared the started
 * flag. A failed Init leaves its flag unset, so the next call tries again from the top.
 */
#include "control/Manage.h"

#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "driver/engine/ClientDataEngineInit.h"
#include "driver/io/CLog.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "profile/UserPrivacy.h"

namespace Qn::Control {

Manage* Manage::GetInstance() {
  static Manage instance;
  return &instance;
}

bool Manage::Init() {
  const std::lock_guard guard(m_lock);
  if (m_inited)
    return true;
  if (!Core::UserInfo::GetInstance()->Init()) {
    Drive::IO::CLog::Write(u"用户信息初始化失败");
    return false;
  }
  // After the profile, whose settings file already names the user: from
  // here the per-user folders are the user's own.
  Core::SystemPath* paths = Core::SystemPath::GetInstance();
  paths->SetUserName(Core::UserInfo::PrivacyInfo()->GetUserNameW());
  paths->CreateUserPath();
  if (CQnClientDataEngineInit::GetInstance()->Init() != 1) {
    Drive::IO::CLog::Write(u"数据引擎启动失败");
    return false;
  }
  m_inited = true;
  return true;
}

bool Manage::Start() {
  const std::lock_guard guard(m_lock);
  if (!m_inited)
    return false;
  if (!m_started) {
    m_started = true;
    m_loadFinished = m_loadSucceeded = false;
    m_loader = std::thread([this] { Load(); });
  }
  return true;
}

void Manage::Load() {
  const bool loaded = SecurityInit();
  if (loaded) {
    FillKBDicts();
    SecurityStart();
  } else {
    Drive::IO::CLog::Write(u"数据层启动失败");
  }
  // Stored before the finished flag, so whoever sees the load finished also reads its final
  // result.
  m_loadSucceeded = loaded;
  m_loadFinished = true;
}

void Manage::End() {
  const std::lock_guard guard(m_lock);
  if (!m_started)
    return;
  // The join happens with m_lock held, so Load must never take that lock: both threads would wait
  // forever.
  if (m_loader.joinable())
    m_loader.join();
  ClearKBDicts();
  SecurityEnd();
  m_started = false;
}

void Manage::UnInit() {
  const std::lock_guard guard(m_lock);
  if (!m_inited || m_started)
    return;
  CQnClientDataEngineInit::GetInstance()->UnInit();
  m_inited = false;
}

}  // namespace Qn::Control
