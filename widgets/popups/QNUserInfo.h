#pragma once
// A user's id and login name, a value record exported beside the pop-ups.
#include "platform/base/CString.h"

namespace Qn::UI {

class QNUserInfo {
 public:
  QNUserInfo() = default;
  QNUserInfo(int id, const CString& loginName) : m_id(id), m_loginName(loginName) {}

  void SetUser(int id, const CString& loginName) {
    m_id = id;
    m_loginName = loginName;
  }
  int GetUserId() const { return m_id; }
  CString GetUserLoginName() const { return m_loginName; }

 private:
  int m_id = 0;
  CString m_loginName = u"qn_user";
};

}  // namespace Qn::UI
