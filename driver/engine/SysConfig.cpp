#include "driver/engine/SysConfig.h"

#include <utility>

#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/io/Directory.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "profile/UserPrivacy.h"

namespace Qn::Drive::Engine {

namespace {

// The data folder with '\' separators and a closing '\', then the sub-folder.
CString DataFolder(const char16_t* subFolder) {
  CString path = Core::SystemPath::GetInstance()->GetDataPath();
  IO::Directory::FormatPath(path);
  return path + subFolder;
}

}  // namespace

SysConfig::SysConfig() { m_entries.SetSize(kEntries); }

SysConfig* SysConfig::GetInstance() {
  static SysConfig instance;
  return &instance;
}

void SysConfig::Init() {
  SetProxy();
  const Core::SystemPath& folders = *Core::SystemPath::GetInstance();
  const Core::SystemInfo& servers = *Core::UserInfo::SysInfo();
  const CString fileUrl = servers.GetPIEFileUrl();
  // Each service's folder, then its address.
  const std::pair<Type, CString> entries[] = {
      {XmlPath, folders.GetXMLPath()},         {XmlUrl, fileUrl},
      {ExFileRoot, DataFolder(u"QnExFile\\")}, {ExFileUrl, fileUrl},
      {ExePath, folders.GetExePath()},         {UpdateUrl, servers.GetUpdateUrl()},
      {HisHqPath, folders.GetHisHqPath()},     {KLineUrl, servers.GetKLineUrl()},
      {StockRoot, DataFolder(u"stock\\")},     {PfUrl, fileUrl},
  };
  for (const auto& [type, text] : entries)
    SetAt(type, text);
}

void SysConfig::SetProxy() {
  const Core::ProxyInfo& proxy = *Core::UserInfo::PrivacyInfo()->GetProxyInfo();
  if (proxy.m_strHost.IsEmpty())
    return;
  CString address = proxy.m_strHost;
  if (proxy.m_nPort > 0)
    address += FormatString(u":%d", proxy.m_nPort);
  const CString account =
      proxy.m_strDomain.IsEmpty() ? proxy.m_strUserName : FormatString(u"%s\\%s", proxy.m_strDomain, proxy.m_strUserName);
  Http::NetMissionManage::GetInstance().Sessions().SetProxy(address, account, proxy.m_strPassword);
  IO::CLog::Write(u"代理已经设置.");
}

void SysConfig::UnInit() { m_entries.SetSize(0); }

const WCHAR* SysConfig::GetAt(Type type) const {
  if (type >= m_entries.GetSize())
    return nullptr;
  return m_entries.GetAt(type);
}

void SysConfig::SetAt(Type type, const WCHAR* text) {
  if (type < m_entries.GetSize())
    m_entries.SetAt(type, CString(text));
}

bool SysConfig::CheckType(Type type) const { return type < m_entries.GetSize(); }

}  // namespace Qn::Drive::Engine
