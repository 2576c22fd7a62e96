#pragma once
// The portfolio's user and account services over the ledger's system tables.
// Results are 0 or a negative code of CLoginSession.h unless told otherwise.
#include "platform/base/CString.h"
#include "portfolio/app/login/CUserInfo.h"

namespace Qn::AM {

// Access levels of SysUserAccess: a creator's level, the least that may
// delete an account.
inline constexpr int kCreatorAccess = 7;
inline constexpr int kDeleteAccess = 4;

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
// nothing: 0, kAccountExists or kLedgerFailure.
int CreateAccount(const CString& accountName, const CString& userName);
// 0, kNoAccountRight below kDeleteAccess, or kLedgerFailure.
int DeleteAccount(const CString& accountName, const CString& userName);

}  // namespace Qn::AM
