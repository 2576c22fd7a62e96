#pragma once
// Which indicators a menu item's page shows, and in which order they stand
// in the page's XML, from "\Menu_Item_Map.dat" of the system data folder: no
// head, 12-byte records {int32 menu item id, int32 indicator id, int32 order}
// in file order; trailing bytes past the last whole record are not read.
//
// Every query loads the file first while it is not loaded; a failed load is
// tried again at the next query. No lock: callers reset and query on one thread.
#include <cstdint>
#include <vector>

namespace Qn::Data {

#pragma pack(push, 1)
struct MenuItemMapRecord {
  int32_t menuItemId;
  int32_t indicatorId;
  int32_t order;  // of the indicator in the XML of the menu item's page
};
#pragma pack(pop)
static_assert(sizeof(MenuItemMapRecord) == 12);

class MenuItemMapData {
 public:
  static MenuItemMapData* GetInstance();
  virtual ~MenuItemMapData() = default;

  // The indicators of the menu item in file order (repeats kept), replacing
  // `out`; false, `out` untouched, when the file cannot be loaded.
  bool GetIndicatorByMenuItemId(std::vector<int>& out, int menuItemId);
  // The indicator of the item's first record; -1 when none or not loadable.
  int GetFirstIndicatorIdByMenuItemId(int menuItemId);
  // The order of the first record of both ids; -1 when none or not loadable.
  int GetOrderIdInXml(int menuItemId, int indicatorId);
  // The next query reads the file again. Always true.
  bool Reset();

 private:
  MenuItemMapData() = default;
  // Reads the file unless loaded; false when it is missing, empty, shorter
  // than a record or cannot be read whole.
  bool Load();
  void Clear();

  std::vector<MenuItemMapRecord> records;
  bool loaded = false;
};

}  // namespace Qn::Data
