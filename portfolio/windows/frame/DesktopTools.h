#pragma once
// The desktop programs of the navigation tree's tools group (calculator,
// spreadsheet, word processor). Each is a command line of "config.ini"
// [Portfolio] in the program folder: the program, then its arguments,
// separated by blanks; it is started directly, never through a shell.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::UI {

struct DesktopTool {
  int itemId;
  const WCHAR* key;
  const WCHAR* defaultCommand;
};

inline constexpr WCHAR kDesktopToolSection[] = u"Portfolio";
inline constexpr DesktopTool kDesktopTools[] = {
    {3013, u"Calculator", u"gnome-calculator"},
    {3014, u"Spreadsheet", u"libreoffice --calc"},
    {3015, u"WordProcessor", u"libreoffice --writer"},
};

// The item's command line split at blanks; empty for another item or a
// blank setting.
std::vector<CString> DesktopToolCommand(int itemId);
// Starts the item's program without waiting; nothing for another item. A
// failure is only logged.
void StartDesktopTool(int itemId);

}  // namespace Qn::AM::UI
