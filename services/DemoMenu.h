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

struct DemoMenuItem {
  uint32_t id = 0;
  std::u16string text;
  std::vector<DemoMenuItem> children;
};

// The demo's menu: fund (with the indicator export, 10353, the screening,
// 10354, the fund chart, 12019, and the security page, 10401), tools,
// portfolio and help menus.
std::vector<DemoMenuItem> DemoMenu();
std::string EncodeMenuFile(const std::vector<DemoMenuItem>& menu);
bool WriteDemoMenu(const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
