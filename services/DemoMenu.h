#pragma once
// The demo's menu file "MenuItem_Fund.dat", a start-up file of the System
// folder: the items (id, text, full text, number, mode, extra) in the
// archive layout (UTF-16 texts behind the FF FFFE mark), then the tree in
// pre-order, each node its id and child count after the root's count.
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

inline constexpr char kDemoMenuFile[] = "MenuItem_Fund.dat";

// The window mode of an item that opens a web page; its number is the row
// of the server list setting that gives the page's address, or
// kExUrlPageNumber for the user's own address.
inline constexpr int32_t kWebPageWindowMode = 1;
inline constexpr int32_t kExUrlPageNumber = -1;
// An item id from here on with extra 0 shows as a separator.
inline constexpr uint32_t kFirstSeparatorId = 60000;

// The dialogs of the warnings, under the portfolio menu.
inline constexpr uint32_t kWarnHistoryCommand = 13101;
inline constexpr uint32_t kPortfolioWarnSettingsCommand = 13102;

struct DemoMenuItem {
  uint32_t id = 0;
  std::u16string text;
  std::vector<DemoMenuItem> children;
  int32_t number = 0;
  int32_t mode = 0;  // window mode in the low 16 bits, image index in the high 16
};

// The terminal's menu: fund (the indicator export 10353, the screening 10354,
// the fund chart 12019 and the security page 10401), securities (the type
// commands, which open the security page), information (the web pages),
// tools (calculators and settings, ids 13001 on), portfolio (11601 to 11605
// and the warnings) and help.
std::vector<DemoMenuItem> DemoMenu();
std::string EncodeMenuFile(const std::vector<DemoMenuItem>& menu);
bool WriteDemoMenu(const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
