#include "formula/config/CfgManager.h"

#include "core/util/Commonality.h"
#include "profile/UserInfo.h"

CfgManager* CfgManager::GetInstance() {
  static CfgManager instance(Qn::Core::Commonality::File().GetProcessPath(),
                             Qn::Core::UserInfo::GetInstance()->GetStatTemplatePath());
  return &instance;
}

CfgManager::CfgManager(const CString& exeFolder, const CString& templates) : m_exeFolder(exeFolder) {
  m_exportFolder = TemplateFolder(templates, u"\\Export");
  m_filterFolder = TemplateFolder(templates, u"\\Filter");
}

CString CfgManager::TemplateFolder(const CString& templates, const char16_t* name) const {
  const CString folder = templates + name;
  return Qn::Core::Commonality::File().CreatePath(folder) ? folder : m_exeFolder;
}
