// The function-data facade's kind tests and market ids.
#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/SecuritiesLayer.h"

namespace Qn::Data {

namespace {

// Plain lookup, in which an index answers as kind 5 and not as its sub-kind. Tests for sub-kinds
// therefore need HasIndexSubKind below.
bool HasKind(int id, ObjectKind kind) { return ObjectKindOf(id, false) == kind; }
// Passes over kind 5 so that the lookup can reach the index sub-kinds. Since the two helpers look
// up differently, one id can satisfy both IsIndex and a sub-kind test such as IsIndex_BlockKind.
bool HasIndexSubKind(int id, ObjectKind kind) { return ObjectKindOf(id, true) == kind; }

// Hands the id back unchanged once both the quote store and the table manager exist, else 0. For
// Shanghai the caller sees 40030116 or 0, so 0 has to be read as "not ready" and not as a market.
int MarketId(int id) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  return layer && layer->HasQuoteStore() && layer->HasTableManager() ? id : 0;
}

}  // namespace

bool FunctionDataManager::IsTradeEntity(int id) { return HasKind(id, kKindTradeEntity); }
bool FunctionDataManager::IsSecurity(int id) { return HasKind(id, kKindSecurity); }
bool FunctionDataManager::IsInstitution(int id) { return HasKind(id, kKindInstitution); }
bool FunctionDataManager::IsItem(int id) { return HasKind(id, kKindItem); }
bool FunctionDataManager::IsIndex(int id) { return HasKind(id, kKindIndex); }
bool FunctionDataManager::IsIndex_SecKind(int id) { return HasIndexSubKind(id, kKindIndexBySecurityKind); }
bool FunctionDataManager::IsIndex_VocKind(int id) { return HasIndexSubKind(id, kKindIndexByIndustry); }
bool FunctionDataManager::IsIndex_AreKind(int id) { return HasIndexSubKind(id, kKindIndexByArea); }
bool FunctionDataManager::IsIndex_BouKind(int id) { return HasIndexSubKind(id, kKindIndexByExchange); }
bool FunctionDataManager::IsIndex_RepKind(int id) { return HasIndexSubKind(id, kKindIndexRepKind); }
bool FunctionDataManager::IsIndex_InsKind(int id) { return HasIndexSubKind(id, kKindIndexByInstitution); }
bool FunctionDataManager::IsIndex_BlockKind(int id) { return HasIndexSubKind(id, kKindIndexByBlock); }
bool FunctionDataManager::IsIndex_Other(int id) { return HasIndexSubKind(id, kKindIndexOther); }
bool FunctionDataManager::IsBlock(int id) { return HasKind(id, kKindBlock); }
bool FunctionDataManager::IsIndustry(int id) { return HasKind(id, kKindIndustry); }
bool FunctionDataManager::IsOther(int id) { return HasKind(id, kKindOther); }
// Uses the plain lookup although its name resembles the sub-kind tests, because
// kKindIndexOfIndices is a kind of its own and not one of the sub-kinds 6 to 13.
bool FunctionDataManager::IsIndex_Index(int id) { return HasKind(id, kKindIndexOfIndices); }

// One lookup serves the three comparisons. The result equals IsTradeEntity, IsSecurity or
// IsInstitution being true, so a change to the lookup in HasKind has to be made here too.
bool FunctionDataManager::IsOperatedId(int id) {
  const int32_t kind = ObjectKindOf(id, false);
  return kind == kKindTradeEntity || kind == kKindSecurity || kind == kKindInstitution;
}

// The four market ids go through MarketId, while the clock members pass the constants directly and
// do their own tests of the layer.
int FunctionDataManager::GetBourseId_ShangHai() { return MarketId(kBourseShangHai); }
int FunctionDataManager::GetBourseId_ShenZhen() { return MarketId(kBourseShenZhen); }
int FunctionDataManager::GetBourseId_QingHe() { return MarketId(kBourseQingHe); }
int FunctionDataManager::GetBourseId_HongKong() { return MarketId(kBourseHongKong); }

}  // namespace Qn::Data
