#pragma once
// The security page: command 10401 opens a web page on the server list's
// [Info] Web page of a security, which follows the securities the main
// window shows; the type commands of a security (stock, index, bond,
// warrant, Hong Kong) open the same page, captioned with the command that
// opened or reached it last. Opened by a command, the page shows the
// security the main window showed last, or the user's current fund before
// any.
#include <cstdint>

#include "app/MainFrame.h"

namespace Qn::App {

inline constexpr UINT kSecurityTypeCommands[] = {10201, 10801, 11001, 11201, 11801};

// "<[Info] Web>/security.htm?id=<id>".
CString SecurityPageUrl(int32_t security);
void JoinSecurityPage(MainFrame& frame);

}  // namespace Qn::App
