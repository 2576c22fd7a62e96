#pragma once
// The saved login: the identity, network, bank and proxy that the main
// program's login hands over in "Login.bin" in the program folder. The file
// is read once, at start-up, and deleted.
#include <cstdint>

#include "profile/UserConf.h"

namespace Qn::Core {

// The proxy of the login; an empty host means no proxy.
struct ProxyInfo {
  CString m_strHost;
  CString m_strDomain;
  CString m_strUserName;
  CString m_strPassword;
  int32_t m_nPort = 0;
};

class UserPrivacy : public UserConf {
 public:
  UserPrivacy() = default;

  CString GetUserNameW() const { return m_strUserName; }
  CString GetUserPwd() const { return m_strUserPwd; }
  CString GetTransactionID() const { return m_strTransactionID; }
  int32_t GetProductId() const { return m_nProductId; }
  int32_t GetNetId() const { return m_nNetId; }
  int32_t GetBankId() const { return m_nBankId; }
  ProxyInfo* GetProxyInfo() { return &m_proxy; }

  bool _Init() override;
  CString _GetPath() override;
  // Both need the one row of twelve columns; otherwise false, nothing changed.
  bool MemberToTable() override;
  bool TableToMember() override;
  // No defaults: a record without its file stays unloaded.
  bool LoadDefault() override;

 private:
  // Calls copy(column, member) for each of the twelve columns; false unless
  // the table has one row of twelve columns.
  template <class Copy>
  bool ForEachField(Copy copy);

  CString m_strUserName;
  CString m_strUserPwd;
  int32_t m_nReserved = 0;
  int32_t m_nProductId = 0;
  int32_t m_nNetId = 0;
  int32_t m_nBankId = 0;
  ProxyInfo m_proxy;
  CString m_strTransactionID;
};

}  // namespace Qn::Core
