// The function-data facade's menu pages: XML documents of the data engine's
// XML service, one per menu id and key.
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/Indicator.h"
#include "data/dictionary/MenuItemMapData.h"
#include "data/dictionary/SecuritiesLayer.h"
#include "driver/engine/ClientDataEngine.h"

namespace Qn::Data {

CString FunctionDataManager::Process_XML(int menuId, int itemKey) {
  // The engine takes the item key first and the menu id second, the reverse of this member's own
  // order. Both are plain ints, so the compiler would not catch a swap.
  return CQnClientDataEngine::GetInstance()->GetXmlFile(itemKey, menuId);
}

// Goes from the menu item to its first indicator, from the indicator's key kind to the page key,
// and from the key to a local file, which is then read into the table. The table is not touched
// before the page is found.
bool FunctionDataManager::GetDataFromXML(CString tableName, int menuItemId, int id, Core::Table& table) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  Indicator* dictionary = layer ? layer->GetIndicatorDictionary() : nullptr;
  if (tableName.IsEmpty() || !dictionary) return false;
  const IndicatorData* indicator =
      dictionary->GetIndicator(MenuItemMapData::GetInstance()->GetFirstIndicatorIdByMenuItemId(menuItemId));
  if (!indicator) return false;
  // Key kind 0 uses the id as it is and needs no security. Kinds 1 and 2 replace it with an id
  // from the security's facts; other kinds end the call before a page is asked for.
  int key = id;
  if (indicator->keyKind == 1 || indicator->keyKind == 2) {
    SecurityFacts facts;
    if (!layer->GetSecurityFacts(id, facts)) return false;
    key = indicator->keyKind == 1 ? facts.security1Id : facts.institutionId;
  } else if (indicator->keyKind != 0) {
    return false;
  }
  const CString path = Process_XML(menuItemId, key);
  if (path.IsEmpty()) return false;
  tableName.MakeLower();
  layer->ReadXmlTable(tableName, path, table);
  // True reports that the page was available, not how many rows the reading gave.
  return true;
}

bool FunctionDataManager::GetReturnsFromXML(int securityId, Core::Table&) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  SecurityFacts facts;
  if (!layer || !layer->GetSecurityFacts(securityId, facts)) return false;
  // Asks for the page just as GetDataFromXML does, so the call may fetch a file even though it
  // only answers yes or no.
  return !Process_XML(kReturnsMenuId, facts.institutionId).IsEmpty();
}

int FunctionDataManager::GetTableColIndexByIndicatorId(int menuItemId, int indicatorId) {
  return MenuItemMapData::GetInstance()->GetOrderIdInXml(menuItemId, indicatorId);
}

}  // namespace Qn::Data
