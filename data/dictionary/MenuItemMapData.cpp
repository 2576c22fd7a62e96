/*
 * Holds the map file's records in one vector and answers each query by scanning it from the front,
 * so file order decides which match comes first. The queries all go through Load, which returns at
 * once while the loaded flag is set. Reset only drops that flag, and the next query then reads the
 * file anew.
 */
#include "data/dictionary/MenuItemMapData.h"

#include "platform/base/CFile.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

MenuItemMapData* MenuItemMapData::GetInstance() {
  static MenuItemMapData instance;
  return &instance;
}

bool MenuItemMapData::Load() {
  if (loaded) return true;
  CFile file;
  const CString path = Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\Menu_Item_Map.dat";
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
  const ULONGLONG length = file.GetLength();
  if (length == 0) return false;
  Clear();
  // Integer division drops a partial tail: 30 bytes give 2 records and leave 6 bytes unread, while
  // 11 bytes give none and fail.
  const ULONGLONG count = length / sizeof(MenuItemMapRecord);
  // A few hundred records is the rule; a count past what one read can take is no map file.
  if (count == 0 || count * sizeof(MenuItemMapRecord) > UINT32_MAX) return false;
  records.resize(count);
  const UINT bytes = static_cast<UINT>(count * sizeof(MenuItemMapRecord));
  // A short read empties the vector again, so records that were sized but not filled are never
  // searched.
  if (file.Read(records.data(), bytes) != bytes) {
    Clear();
    return false;
  }
  loaded = true;
  return true;
}

void MenuItemMapData::Clear() {
  records.clear();
  records.shrink_to_fit();
  loaded = false;
}

bool MenuItemMapData::GetIndicatorByMenuItemId(std::vector<int>& out, int menuItemId) {
  if (!Load()) return false;
  out.clear();
  for (const MenuItemMapRecord& record : records)
    if (record.menuItemId == menuItemId) out.push_back(record.indicatorId);
  return true;
}

int MenuItemMapData::GetFirstIndicatorIdByMenuItemId(int menuItemId) {
  if (!Load()) return -1;
  for (const MenuItemMapRecord& record : records)
    if (record.menuItemId == menuItemId) return record.indicatorId;
  return -1;
}

int MenuItemMapData::GetOrderIdInXml(int menuItemId, int indicatorId) {
  if (!Load()) return -1;
  for (const MenuItemMapRecord& record : records)
    if (record.menuItemId == menuItemId && record.indicatorId == indicatorId) return record.order;
  return -1;
}

bool MenuItemMapData::Reset() {
  // The old records stay in memory, yet no query sees them: Load runs first and either replaces
  // them or fails the query.
  loaded = false;
  return true;
}

}  // namespace Qn::Data
