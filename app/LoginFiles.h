#pragma once
// The files of a logon. "Login.bin" hands the logged-on user to the profile
// start-up, which reads it once and deletes it; it carries no password (the
// service's session stands in its transaction field). "Users\PerUser.INI"
// keeps the last user name and, with remember-me, the token the service
// issued, never the password; it is readable by its owner only.
#include <string>

#include "app/AuthClient.h"
#include "app/common/PerUserFile.h"

namespace Qn::App {

inline constexpr int32_t kProductId = 60;

struct SavedLogon {
  CString user;
  std::string token;  // empty without remember-me
};

bool WriteLoginFile(const AuthSession& session);
SavedLogon ReadSavedLogon();
// An empty token forgets the one kept.
void SaveLogon(const CString& user, const std::string& token);

}  // namespace Qn::App
