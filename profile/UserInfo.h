#pragma once
// The logged-on user: the owner of the four profile records (server list,
// menu customisation, saved login, user settings), the user's bank id and
// the rights questions of the data layer.
#include <cstdint>
#include <memory>

#include "platform/base/CString.h"

namespace Qn::Core {

class MenuInfo;
class SystemInfo;
class UserPrivacy;
class UserSet;

class UserInfo {
 public:
  // What the start-up shows the user when Init fails: the program was not
  // started through the login.
  static constexpr const char16_t* kInvalidStartText = u"非法启动";

  // The process-wide instance, built on the first call of this or of the
  // record accessors (from the start-up thread) and destroyed at exit.
  static UserInfo* GetInstance();
  static SystemInfo* SysInfo();
  static MenuInfo* Menu();
  static UserPrivacy* PrivacyInfo();
  static UserSet* UserSetInfo();

  UserInfo(const UserInfo&) = delete;
  UserInfo& operator=(const UserInfo&) = delete;
  // Saves the user settings (when they were loaded) and frees the records.
  virtual ~UserInfo();

  // Loads the saved login (deleting "Login.bin"), then the server list of
  // its network and the settings of its user, and takes its bank id when it
  // is 1 or more. Stops with false at the first record that fails, among
  // them a login whose user name would leave the Users folder.
  bool Init();
  // Saves the user settings.
  bool Save();

  int32_t GetNetId() const { return m_nNetId; }
  int32_t GetBankId() const { return m_nBankId; }
  int32_t GetBankBlockId() const { return m_nBankBlockId; }
  // Every block and industry is permitted.
  bool IsPermitBlockId(int blockId) const;
  bool IsPermitIndustryId(int industryId) const;

  // The user text that some windows compare; the program never assigns it
  // (tests do, to reach what those windows show for particular names).
  CString GetUserNameW() const { return m_strUserName; }
  void SetUserName(const CString& name) { m_strUserName = name; }
  // The user's statistics-template folder, taken from SystemPath on the
  // first call that finds it empty.
  CString GetStatTemplatePath();

 private:
  UserInfo();

  std::unique_ptr<SystemInfo> m_pSystemInfo;
  std::unique_ptr<MenuInfo> m_pMenuInfo;
  std::unique_ptr<UserPrivacy> m_pUserPrivacy;
  std::unique_ptr<UserSet> m_pUserSet;
  int32_t m_nNetId = 0;
  int32_t m_nBankId = 0;
  int32_t m_nBankBlockId = 0;
  CString m_strUserName;
  CString m_strStatTemplatePath;
};

}  // namespace Qn::Core
