/*
 * Builds the page's context menu from what was clicked, shows it and runs the chosen command on
 * the engine.
 */
#include "webcontrol/WebPageMenu.h"

#include "platform/mfc/CMenu.h"

std::vector<PageMenuItem> PageMenuItems(const WebContextMenu& request) {
  std::vector<PageMenuItem> items;
  if (request.selection) items.push_back({WebCommand::Copy, u"复制"});
  if (request.editable) items.push_back({WebCommand::Paste, u"粘贴"});
  items.push_back({WebCommand::SelectAll, u"全选"});
  // An item without a command becomes a separator in ShowPageMenu.
  items.push_back({std::nullopt, nullptr});
  if (!request.selection) {
    items.push_back({WebCommand::Reload, u"刷新"});
  }
  items.push_back({WebCommand::Print, u"打印"});
  return items;
}

void ShowPageMenu(WebEngine& engine, HWND owner, const WebContextMenu& request, POINT screen) {
  const std::vector<PageMenuItem> items = PageMenuItems(request);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  // Command ids start at 1: 0 is no choice.
  for (const PageMenuItem& item : items) {
    // Tested first, as the other branch reads the command. A command of value 0 gets id 1.
    if (!item.command)
      menu.AppendMenu(MF_SEPARATOR);
    else
      menu.AppendMenu(MF_STRING | (engine.CanRun(*item.command) ? 0 : MF_GRAYED),
                      static_cast<UINT_PTR>(*item.command) + 1, item.text);
  }
  // TPM_RETURNCMD makes the call wait and return the chosen id; a dismissed menu gives 0 and runs
  // nothing.
  const UINT chosen = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
  if (chosen > 0) engine.Run(static_cast<WebCommand>(chosen - 1));
}
