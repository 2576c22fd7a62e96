#pragma once
// The server list ("ServerList0.ini", 8-bit text) that points the terminal
// at the stand-in: the update and authentication services, the file, K-line
// and intraday-history services, the global record blocks of price limits
// and fund growth, the NAV growth service, the intraday mission feeds, each
// market's quote path, the information server, the fund web pages
// ([Info] Web, FundWebPages.h) and the menu's web pages (MenuWebPages.h).
#include <string>

namespace Qn::Services {

// `server` is the stand-in's address without a trailing "/".
std::string DemoServerList(const std::string& server);

}  // namespace Qn::Services
