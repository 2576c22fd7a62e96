/*
 * Gives the engine the script object for pages, with the service hosts it is meant for, and passes
 * the values that pages set back to the control.
 */
#include "webcontrol/CQNUExternal.h"

#include <algorithm>

#include "platform/gui/WebEngine.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "webcontrol/QNWebBrowserUCtrl.h"

void CQNUExternal::Offer(WebEngine& engine, const std::map<CString, CString>& values) {
  WebExternal external{ServiceHosts(), values, kGetString, kSetString, kTest};
  // Taken out of the copy, so pages cannot read the error template either.
  external.values.erase(QNWebBrowserUCtrl::kErrorHtmlKey);
  QNWebBrowserUCtrl* control = &m_control;
  engine.SetExternal(std::move(external), [control](const CString& key, const CString& value) {
    if (key != QNWebBrowserUCtrl::kErrorHtmlKey) control->SetString(key, value);
  });
}

std::vector<CString> ServiceHosts() {
  const Qn::Core::SystemInfo& servers = *Qn::Core::UserInfo::SysInfo();
  std::vector<CString> hosts;
  for (const CString& url : {servers.GetPIEFileUrl(), servers.GetKLineUrl(), servers.GetHishqUrl(),
                             servers.GetUpdateUrl(), servers.GetWebUrl(), servers.GetQNSearchUrl()}) {
    // Addresses without a host are skipped; the first occurrence of a host sets its place in the
    // list.
    const CString host = WebHostOf(url);
    if (!host.IsEmpty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
  }
  return hosts;
}
