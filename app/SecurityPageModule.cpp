/*
 * Builds the address of a security's page and routes the general command and the type commands to
 * one shared handler, which picks the security when the command runs, not when it is routed.
 */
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
  const auto route = [&frame](UINT command) {
    frame.Route(command, [&frame, command] {
      const int32_t shown = frame.ShownSecurity();
      ChildFrame* page = OpenSecurityPage(frame, command, shown ? shown : MarketView::FundChartFrame::ReadCurrentFund(),
                                          &SecurityPageUrl);
      if (!page)
        return;
      // A page opened by 10201 also answers 10401, 10801 and the rest, so these reach it instead
      // of opening a second page.
      page->AlsoAnswers(kSecurityPageCommand);
      for (const UINT type : kSecurityTypeCommands)
        page->AlsoAnswers(type);
    });
  };
  route(kSecurityPageCommand);
  for (const UINT command : kSecurityTypeCommands)
    route(command);
}

}  // namespace Qn::App
