#pragma once
// The portfolio's login session: the one process-wide record of the logged-in
// portfolio user and the current account name.
#include <memory>
#include <mutex>

#include "platform/base/CString.h"
#include "portfolio/app/login/CUserInfo.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"

namespace Qn::AM {

namespace LC {
class CAssetAccount;
}

// Result codes of the user services: mostly the ledger's, negated.
// No user logged in, or an account without its trade or cash table.
inline constexpr int kNotReady = -1;
inline constexpr int kBadArguments = -kResultBadArgument;
inline constexpr int kAccountLoginFailed = -kResultLoginFailed;
inline constexpr int kUnknownUser = -kResultNoSuchUser;
inline constexpr int kWrongPassword = -kResultBadPassword;
inline constexpr int kUserExists = -kResultUserExists;
inline constexpr int kLedgerFailure = -kResultDatabaseError;
inline constexpr int kAccountExists = -kResultRecordExists;
inline constexpr int kNoAccountRight = -kResultNoRight;
// The user stopped a merge at a record the new account does not support.
inline constexpr int kStoppedByUser = -16;

class CLoginSession {
 public:
  static CLoginSession* GetInstance();

  // The session lock, re-entrant; hold it while reading the user record.
  // Ledger statements may run while it is held, never the other way round.
  [[nodiscard]] std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(m_lock); }

  // The user record while a user is logged in, else null.
  CUserInfo* GetCurrentUser();
  // A copy of the logged-in user's record, taken under the lock; false, with
  // `user` untouched, when nobody is logged in.
  bool CopyCurrentUser(CUserInfo& user);
  // 0, kUnknownUser or kWrongPassword. A user logged in before is logged out
  // first; a password or protector still stored as clear text is hashed.
  int LoginUser(const CString& userName, const CString& password);
  // Writes the user's last account, login and logout times back, releases
  // the current account and empties the user's texts; nothing without a user.
  void Logout();
  // Takes back a LoginUser that did not reach an account: the current
  // account (if any) is released and the user's texts emptied, but the
  // user's row is not written, so the next login starts from the same row.
  void CancelLogin();

  // 1 when the user may use the account, its tables exist and it loaded
  // (LoadAccount); the account is then current. 0 otherwise, each refusal
  // logged. A current account is released first.
  int LoginAccount(const CString& userName, const CString& accountName);
  // Makes the account the session's and runs its login load for the user:
  // 1 when it loaded; 0, with no account kept, when it did not.
  int LoadAccount(const CString& accountName, const CString& userName);
  // Unloads and frees the current account and clears its name: 1, or 0 when
  // its state could not be stored (it is released all the same).
  int UnloadAccount();
  // Both the account object and its name are set.
  bool IsAccountLoaded();
  // The current account, or null; hold the lock while using it.
  LC::CAssetAccount* GetCurrentAccount();

  CLoginSession(const CLoginSession&) = delete;
  CLoginSession& operator=(const CLoginSession&) = delete;

 private:
  CLoginSession();
  ~CLoginSession();

  std::recursive_mutex m_lock;
  CUserInfo m_user;
  std::unique_ptr<LC::CAssetAccount> m_account;
};

}  // namespace Qn::AM
