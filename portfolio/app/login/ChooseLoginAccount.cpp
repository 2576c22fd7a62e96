/*
 * Picks the account to open after a login, and makes one for a user who has none at login level.
 */
#include "portfolio/app/login/ChooseLoginAccount.h"

#include <vector>

#include "portfolio/app/login/UserServices.h"

namespace Qn::AM {

CString ChooseLoginAccount(const CUserInfo& user) {
  std::vector<CString> accounts;
  // True comes with at least one entry, so front() has something to return.
  if (ListAccountsOfUser(user.userName, kLoginAccess, accounts))
    return user.lastAccount.IsEmpty() ? accounts.front() : user.lastAccount;
  const CString fallback = user.userName + u"_default";
  return CreateAccount(fallback, user.userName) == 0 ? fallback : CString();
}

}  // namespace Qn::AM
