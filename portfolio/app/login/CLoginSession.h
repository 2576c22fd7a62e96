#pragma once
// The portfolio's login session: the one process-wide record of the logged-in
// portfolio user and the current account name.
#include <mutex>

#include "platform/base/CString.h"
#include "portfolio/app/login/CUserInfo.h"

namespace Qn::AM {

// Result codes of the user services.
inline constexpr int kUnknownUser = -10;
inline constexpr int kWrongPassword = -11;
inline constexpr int kUserExists = -12;
inline constexpr int kLedgerFailure = -13;
inline constexpr int kAccountExists = -14;
inline constexpr int kNoAccountRight = -15;

class CLoginSession {
 public:
  static CLoginSession* GetInstance();

  // The session lock, re-entrant; hold it while reading the user record.
  // Ledger statements may run while it is held, never the other way round.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(m_lock); }

  // The user record while a user is logged in, else null.
  CUserInfo* GetCurrentUser();
  // 0, kUnknownUser or kWrongPassword. A user logged in before is logged out
  // first; a password or protector still stored as clear text is hashed.
  int LoginUser(const CString& userName, const CString& password);
  // Writes the user's last account, login and logout times back and empties
  // the user's texts; nothing without a user.
  void Logout();

  CLoginSession(const CLoginSession&) = delete;
  CLoginSession& operator=(const CLoginSession&) = delete;

 private:
  CLoginSession() = default;

  std::recursive_mutex m_lock;
  CUserInfo m_user;
};

}  // namespace Qn::AM
