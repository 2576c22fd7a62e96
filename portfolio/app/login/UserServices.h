#pragma once
// The portfolio's user and account services over the ledger's system tables.
// Results are 0 or a negative code of CLoginSession.h unless told otherwise.
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/app/login/CUserInfo.h"

namespace Qn::AM {

class CLoginSession;

// Access levels of SysUserAccess: a creator's level, the least that may
// delete an account, the least that may log in to one.
inline constexpr int kCreatorAccess = 7;
inline constexpr int kDeleteAccess = 4;
inline constexpr int kLoginAccess = 3;

// Non-zero when the user exists and has an access row for the account.
int CheckUserAccess(const CString& userName, const CString& accountName);
// 1 when the account's system rows and data tables exist or were made.
int EnsureAccountTables(const CString& userName, const CString& accountName);
// 1 when the default user exists afterwards.
int CreateDefaultUser();
// The user with its hashed password and protector and its account
// "<name>_default", both or neither: 0, kUserExists, kLedgerFailure or
// CreateAccount's code.
int CreateUser(const CUserInfo& user);
// The account with its tables and the user's access at kCreatorAccess, all or
// nothing: 0, kAccountExists or kLedgerFailure; kBadArguments, with nothing
// written, for a name the dialogs refuse (IsValidNameOrPassword) other than
// the user's own "<user>_default".
int CreateAccount(const CString& accountName, const CString& userName);
// 0, kNoAccountRight below kDeleteAccess, or kLedgerFailure.
int DeleteAccount(const CString& accountName, const CString& userName);
// Stores the user's new password and protector (hashed) and remark; the
// last account and times stay. 0, kUnknownUser or kLedgerFailure.
int UpdateUser(const CUserInfo& user);
// The user's "<name>_default" account (DeleteAccount), then the user with
// its access rows, all or nothing: 0, kUnknownUser, DeleteAccount's code or
// kLedgerFailure. Accounts that nobody else may use go with the user.
int DeleteUser(const CString& userName);

// Appends every user name, the latest logout first (never logged out last):
// 1, or 0 with "获取系统用户表记录失败." logged when the query fails.
int ListUsers(std::vector<CString>& names);
// Appends the accounts the user may use at `minimumAccess` or above; true
// when there is at least one.
bool ListAccountsOfUser(const CString& userName, int minimumAccess, std::vector<CString>& accounts);

// Merges the trade and cash records of the accounts into the new account
// `newName`, which is created for the session's user, gets the earliest
// creation time among the sources (written with the records) and is current
// after a success; the sources stay. Records that would share a second are
// moved one second on. A trade the new account refuses is asked about before
// anything is written, with no lock or transaction held. Answers
// kBadArguments (a new name and two accounts are needed), kNotReady,
// kAccountLoginFailed, CreateAccount's code, kStoppedByUser (the user
// declined to go on past a trade the new account does not support),
// kLedgerFailure (the inserted records could not be committed), or the
// recalculation's result. `created` is true only when this call created the
// new account; it then holds whatever was inserted, also after a failure.
int MergeAccounts(CLoginSession& session, const std::vector<CString>& accounts, const CString& newName,
                  bool& created);

}  // namespace Qn::AM
