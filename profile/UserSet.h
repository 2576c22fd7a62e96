#pragma once
// The user's own settings: [UserSet] ExUrl of "User.ini" in the user's folder.
#include "profile/UserConf.h"

namespace Qn::Core {

class UserSet : public UserConf {
 public:
  UserSet() = default;

  // The user whose file is used; must come before the first Load.
  void SetUser(CString user) { m_strUser = std::move(user); }
  // The address of the user's external research-report site.
  CString GetUserExUrl() const { return m_strExUrl; }
  void SetUserExUrl(CString url) { m_strExUrl = std::move(url); }

  // False for a user name that would leave the Users folder.
  bool _Init() override;
  // User folder + "\" + user + "\User.ini"; creates the user's folder.
  CString _GetPath() override;
  bool MemberToTable() override;
  bool TableToMember() override;
  bool LoadDefault() override;

 private:
  CString m_strUser;
  CString m_strExUrl;
};

}  // namespace Qn::Core
