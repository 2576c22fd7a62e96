/*
 * Writes the map of menu items to indicators and one XML page for each pair of menu item and key.
 * DemoMenuItemMap feeds both: it is encoded as the map file, and MenuPage reads it again for the
 * columns of a page, so the two agree. WriteDemoMenuPages writes the map first, then the pages.
 */
#include "services/DemoMenuPages.h"

#include <algorithm>
#include <filesystem>

#include "services/FileStore.h"
#include "services/LittleEndian.h"
#include "services/XmlDocuments.h"

namespace Qn::Services {

namespace {

// The page of a menu item for one key: a row whose cells follow the map's
// column order.
std::string MenuPage(int32_t menuItemId, int32_t key) {
  std::vector<MenuItemMapEntry> columns;
  for (const MenuItemMapEntry& entry : DemoMenuItemMap())
    if (entry.menuItemId == menuItemId) columns.push_back(entry);
  // The sort is not stable, so the orders within one menu item must differ for the columns to have
  // a fixed sequence.
  std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  std::string page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- 1 -->\n<page menu=\"" +
                     std::to_string(menuItemId) + "\" key=\"" + std::to_string(key) + "\">\n  <row>";
  // The cell values tell key and column apart: key 1000001 leaves 1, so the columns of order 1, 2
  // and 3 hold 2, 3 and 4.
  for (const MenuItemMapEntry& column : columns)
    page += "<c id=\"" + std::to_string(column.indicatorId) + "\">" + std::to_string(key % 1000 + column.order) + "</c>";
  return page + "</row>\n</page>\n";
}

}  // namespace

std::vector<MenuItemMapEntry> DemoMenuItemMap() {
  return {
      {kSecurityPageMenuItem, 30000042, 2},
      {kSecurityPageMenuItem, 30001085, 1},
      {kSecurityPageMenuItem, 30000042, 3},  // a repeated indicator: the first record answers
      {kInstitutionPageMenuItem, 30300146, 1},
  };
}

std::string EncodeMenuItemMap(const std::vector<MenuItemMapEntry>& entries) {
  std::string bytes;
  // Written field by field, so the layout depends on neither the struct's padding nor the
  // machine's byte order; the four demo records take 48 bytes.
  for (const MenuItemMapEntry& entry : entries) {
    AppendLittleEndian<int32_t>(bytes, entry.menuItemId);
    AppendLittleEndian<int32_t>(bytes, entry.indicatorId);
    AppendLittleEndian<int32_t>(bytes, entry.order);
  }
  return bytes;
}

// The first two stocks or funds in universe order, or fewer if the universe has fewer.
std::vector<int32_t> DemoPageSecurities(const DemoUniverse& universe) {
  std::vector<int32_t> ids;
  for (const DemoSecurity& security : universe.securities)
    if ((IsStock(security) || IsFund(security)) && ids.size() < 2) ids.push_back(security.id);
  return ids;
}

bool WriteDemoMenuPages(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  if (!WriteWholeFile(std::filesystem::path(dataFolder) / kMenuItemMapFile, EncodeMenuItemMap(DemoMenuItemMap()))) {
    error = std::string("cannot write ") + kMenuItemMapFile + " into " + dataFolder;
    return false;
  }
  std::vector<std::pair<int32_t, int32_t>> pages;
  for (const int32_t id : DemoPageSecurities(universe)) pages.emplace_back(kSecurityPageMenuItem, id);
  // The institution's page does not depend on the universe and is written even when no security
  // has one.
  pages.emplace_back(kInstitutionPageMenuItem, kDemoInstitutionId);
  for (const auto& [menuItemId, key] : pages) {
    // Stops at the first failure; files written before it stay in place.
    if (!WriteXmlDocument(dataFolder, menuItemId, key, MenuPage(menuItemId, key))) {
      error = "cannot write the page " + std::to_string(key) + " of menu item " + std::to_string(menuItemId);
      return false;
    }
  }
  return true;
}

}  // namespace Qn::Services
