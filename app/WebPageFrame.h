#pragma once
// A web page in the main frame: a child frame holding the web view with its
// toolbar, captioned with its command's menu path. A page's command link
// runs its command as the menu would; one naming no menu item runs nothing.
// A page made with an address for securities follows the securities the
// main window shows.
#include <cstdint>
#include <functional>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"

namespace Qn::App {

// The page of a security id.
using SecurityAddress = std::function<CString(int32_t security)>;

// A new child frame of the command at the address, or null when a window
// could not be made (logged). The child frame frees itself and the view
// when its window goes.
ChildFrame* OpenWebPage(MainFrame& frame, UINT command, const CString& url);
// The same on the security's page, going to address(id) for every other
// security shown to it.
ChildFrame* OpenSecurityPage(MainFrame& frame, UINT command, int32_t security, SecurityAddress address);

}  // namespace Qn::App
