#pragma once
// The control's own context menu over a page: the full menu over a text
// selection, the trimmed one elsewhere (no history items). The engine
// offers no encoding menu, so there is none to attach.
#include <optional>
#include <vector>

#include "platform/gui/WebEngine.h"

struct PageMenuItem {
  std::optional<WebCommand> command;  // none for a separator
  const char16_t* text;
};

std::vector<PageMenuItem> PageMenuItems(const WebContextMenu& request);
// Tracks the menu at the screen point, owned by the window, and runs the
// chosen command; commands the engine cannot run now are greyed.
void ShowPageMenu(WebEngine& engine, HWND owner, const WebContextMenu& request, POINT screen);
