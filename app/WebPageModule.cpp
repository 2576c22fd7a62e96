/*
 * Walks the frame's menu tree and routes each web page command to a handler. The address is looked
 * up when the command runs, not when it is routed. It comes from the user's record or the server
 * list, and then either goes to OpenWebPage or, when empty, leads to a logged warning and a
 * message box.
 */
#include "app/WebPageModule.h"

#include "app/WebPageFrame.h"
#include "app/common/Logger.h"
#include "core/menu/MenuItemMap.h"
#include "platform/mfc/AfxMessageBox.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "profile/UserSet.h"

namespace Qn::App {

namespace {

// An unknown command and an item without an address end alike, since both leave the URL empty.
void OpenMenuPage(MainFrame& frame, UINT command) {
  const Core::MenuItem* item = Core::MenuItemMap::GetInstance()->GetMenuItem(command);
  const CString url = item ? MenuPageUrl(*item) : CString();
  if (url.IsEmpty()) {
    const CString path = Core::MenuItemMap::GetInstance()->GetFullText(command);
    Logger::GetInstance()->Warning(u"网页 %s 没有设置地址", path.GetString());
    CString text;
    text.Format(u"尚未设置“%s”的网页地址。", path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  OpenWebPage(frame, command, url);
}

void JoinBelow(MainFrame& frame, const MenuNode& node) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const MenuNode& child = *node.GetChild(i);
    const UINT command = child.GetItem().GetCommandId();
    const Core::MenuItem* item = Core::MenuItemMap::GetInstance()->GetMenuItem(command);
    // The handler outlives this loop, so it copies the command; it refers to the frame, which must
    // outlive the route.
    if (item && item->GetWindowMode() == kWebPageMode)
      frame.Route(command, [&frame, command] { OpenMenuPage(frame, command); });
    // Children are visited whatever the node's own mode, so pages under plain submenus are found.
    JoinBelow(frame, child);
  }
}

}  // namespace

CString MenuPageUrl(const Core::MenuItem& item) {
  if (item.GetNumber() == kExUrlPage) {
    const Core::UserSet* settings = Core::UserInfo::UserSetInfo();
    return settings ? settings->GetUserExUrl() : CString();
  }
  return Core::UserInfo::SysInfo()->GetServerAddr(item.GetNumber());
}

void JoinWebPages(MainFrame& frame) { JoinBelow(frame, frame.MenuRoot()); }

}  // namespace Qn::App
