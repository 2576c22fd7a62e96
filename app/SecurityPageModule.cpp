#include "app/SecurityPageModule.h"

#include "app/MainMessages.h"
#include "app/WebPageFrame.h"
#include "marketview/frame/FundChartFrame.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::App {

CString SecurityPageUrl(int32_t security) {
  CString url;
  url.Format(u"%s/security.htm?id=%d", Core::UserInfo::SysInfo()->GetWebUrl().GetString(), security);
  return url;
}

void JoinSecurityPage(MainFrame& frame) {
  const auto open = [&frame] {
    const int32_t shown = frame.ShownSecurity();
    OpenSecurityPage(frame, kSecurityPageCommand, shown ? shown : MarketView::FundChartFrame::ReadCurrentFund(),
                     &SecurityPageUrl);
  };
  frame.Route(kSecurityPageCommand, open);
  for (const UINT command : kSecurityTypeCommands)
    frame.Route(command, [&frame] { frame.RunCommand(kSecurityPageCommand); });
}

}  // namespace Qn::App
