#pragma once
// The menu pages of the demo universe: two menu items whose pages list
// indicators, the map of menu items to indicators ("Menu_Item_Map.dat", which
// the terminal keeps in its system data folder) and the pages' XML documents,
// served as Xml/{menu item}/{key}.xml, the key being the id the indicators
// are keyed by (the security, or its institution).
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kSecurityPageMenuItem = 32801;     // indicators keyed by the security
inline constexpr int32_t kInstitutionPageMenuItem = 32802;  // indicators keyed by the institution
inline constexpr int32_t kDemoInstitutionId = 6000001;      // the institution behind the demo's pages
inline constexpr char kMenuItemMapFile[] = "Menu_Item_Map.dat";

struct MenuItemMapEntry {
  int32_t menuItemId;
  int32_t indicatorId;
  int32_t order;  // of the indicator's column in the page's XML
};

// The map in file order: each menu item's indicators, not in column order.
std::vector<MenuItemMapEntry> DemoMenuItemMap();
// 12 bytes a record, little-endian, no head.
std::string EncodeMenuItemMap(const std::vector<MenuItemMapEntry>& entries);
// The securities with a page of kSecurityPageMenuItem.
std::vector<int32_t> DemoPageSecurities(const DemoUniverse& universe);

// Writes the map into the data folder and the pages into its Xml tree.
// False, with the reason, when a file cannot be written.
bool WriteDemoMenuPages(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
