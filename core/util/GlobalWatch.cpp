#include "core/util/GlobalWatch.h"

#include "platform/base/Clock.h"
#include "platform/base/UserAccount.h"

namespace {

CString CurrentUser() {
  char16_t name[256];
  DWORD size = 256;
  CString user = GetUserName(name, &size) ? CString(name) : CString();
  user.MakeLower();
  return user;
}

}  // namespace

GlobalWatch::GlobalWatch() : m_watchedUser(CurrentUser()), m_windowsUser(m_watchedUser) {}

GlobalWatch* GlobalWatch::_GetInstance() {
  static GlobalWatch instance;
  return &instance;
}

void GlobalWatch::StartWatch(CString title) {
  m_startTick = m_lastTick = GetTickCount();
  m_title = title;
  m_count = 0;
}

void GlobalWatch::WatchUser(CString user) {
  user.MakeLower();
  m_watchedUser = user;
}

void GlobalWatch::Watch(const CString& text) {
  std::lock_guard lock(m_lock);
  const int separator = text.Find(u"||");
  if (separator > 0)
    m_watchedUser = text.Left(separator);
  const bool meantForUs = m_watchedUser == m_windowsUser;
  m_watchedUser.Empty();
  if (!meantForUs)
    return;
  // The times since the start and since the last point are shown nowhere,
  // so only the last tick and the count move.
  m_lastTick = GetTickCount();
  ++m_count;
}
