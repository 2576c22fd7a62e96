#pragma once
// A process-wide diagnostic watch point log that counts only the watch
// points meant for the user the process runs as.
#include <mutex>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class GlobalWatch {
 public:
  static GlobalWatch* _GetInstance();
  ~GlobalWatch() = default;
  GlobalWatch(const GlobalWatch&) = delete;
  GlobalWatch& operator=(const GlobalWatch&) = delete;

  void StartWatch(CString title);
  // The user (lower-cased) that the next watch point must be meant for.
  void WatchUser(CString user);
  // Counts a watch point when it is meant for the user the process runs as:
  // a text "user||..." names that user, otherwise the user set by WatchUser
  // (or at construction) must be. Either way the watched user is cleared.
  // The further arguments are accepted and not used.
  template <class... Args>
  void WatchHere(CString text, const Args&...) {
    Watch(text);
  }

  // Watch points counted since StartWatch.
  int GetCount() const { return m_count; }

 protected:
  GlobalWatch();

 private:
  void Watch(const CString& text);

  DWORD m_startTick = 0;
  DWORD m_lastTick = 0;
  CString m_title;
  int m_count = 0;
  std::mutex m_lock;
  CString m_watchedUser;
  CString m_windowsUser;  // lower-cased
};
