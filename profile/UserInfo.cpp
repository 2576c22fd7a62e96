/*
 * Owns the four profile records behind one instance and loads three of them in order of
 * dependence: the saved login supplies the network id for the server list and the user name for
 * the settings. Init creates no menus; that record is built here but loaded elsewhere.
 */
#include "profile/UserInfo.h"

#include "profile/MenuInfo.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserPrivacy.h"
#include "profile/UserSet.h"

namespace Qn::Core {

UserInfo::UserInfo()
    : m_pSystemInfo(std::make_unique<SystemInfo>()),
      m_pMenuInfo(std::make_unique<MenuInfo>()),
      m_pUserPrivacy(std::make_unique<UserPrivacy>()),
      m_pUserSet(std::make_unique<UserSet>()) {}

UserInfo::~UserInfo() {
  // Must run before the resets, because it still uses the settings record.
  m_pUserSet->Save();
  m_pMenuInfo.reset();
  m_pSystemInfo.reset();
  m_pUserPrivacy.reset();
  m_pUserSet.reset();
}

UserInfo* UserInfo::GetInstance() {
  static UserInfo instance;
  return &instance;
}

SystemInfo* UserInfo::SysInfo() { return GetInstance()->m_pSystemInfo.get(); }

MenuInfo* UserInfo::Menu() { return GetInstance()->m_pMenuInfo.get(); }

UserPrivacy* UserInfo::PrivacyInfo() { return GetInstance()->m_pUserPrivacy.get(); }

UserSet* UserInfo::UserSetInfo() { return GetInstance()->m_pUserSet.get(); }

bool UserInfo::Init() {
  if (!m_pUserPrivacy->Load())
    return false;
  m_pSystemInfo->SetNetId(m_pUserPrivacy->GetNetId());
  if (!m_pSystemInfo->Load())
    return false;
  // The name has to be set before Load, since UserSet fixes its file path on the first successful
  // initialisation.
  m_pUserSet->SetUser(m_pUserPrivacy->GetUserNameW());
  if (!m_pUserSet->Load())
    return false;
  if (m_pUserPrivacy->GetBankId() >= 1)
    m_nBankId = m_pUserPrivacy->GetBankId();
  return true;
}

bool UserInfo::Save() { return m_pUserSet->Save(); }

bool UserInfo::IsPermitBlockId(int) const { return true; }

bool UserInfo::IsPermitIndustryId(int) const { return true; }

CString UserInfo::GetStatTemplatePath() {
  // An empty path is asked for again on the next call; once filled, it stays even if SystemPath
  // changes.
  if (m_strStatTemplatePath.IsEmpty())
    m_strStatTemplatePath = SystemPath::GetInstance()->GetStatTemplatePath();
  return m_strStatTemplatePath;
}

}  // namespace Qn::Core
