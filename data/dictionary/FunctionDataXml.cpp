// The function-data facade's menu pages: XML documents of the data engine's
// XML service, one per menu id and key.
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/MenuItemMapData.h"
#include "data/dictionary/SecuritiesLayer.h"
#include "driver/engine/ClientDataEngine.h"

namespace Qn::Data {

CString FunctionDataManager::Process_XML(int menuId, int itemKey) {
  return CQnClientDataEngine::GetInstance()->GetXmlFile(itemKey, menuId);
}

bool FunctionDataManager::GetReturnsFromXML(int securityId, Core::Table&) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  SecurityFacts facts;
  if (!layer || !layer->GetSecurityFacts(securityId, facts)) return false;
  return !Process_XML(kReturnsMenuId, facts.institutionId).IsEmpty();
}

int FunctionDataManager::GetTableColIndexByIndicatorId(int menuItemId, int indicatorId) {
  return MenuItemMapData::GetInstance()->GetOrderIdInXml(menuItemId, indicatorId);
}

}  // namespace Qn::Data
