#pragma once
// A portfolio user made through the user services and logged in with the
// account named after it, for tests that need the login session's current
// user and account.
#include <gtest/gtest.h>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"

namespace Qn::AM::Testing {

// The user `name` (password "Secret", protector "Answer") with its account
// "<name>_default", both current afterwards.
inline void CreateAndLogIn(const CString& name) {
  CUserInfo user;
  user.userName = name;
  user.password = u"Secret";
  user.secondPassword = u"Answer";
  ASSERT_EQ(CreateUser(user), 0);
  ASSERT_EQ(CLoginSession::GetInstance()->LoginUser(name, u"Secret"), 0);
  ASSERT_EQ(CLoginSession::GetInstance()->LoginAccount(name, name + u"_default"), 1);
}

}  // namespace Qn::AM::Testing
