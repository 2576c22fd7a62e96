// The function-data facade's board collection of a security: fixed
// collections for unlisted and stopped securities, the industry block, else
// the leaf collection of the security's board.
#include <climits>

#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/SecuritiesLayer.h"

namespace Qn::Data {

namespace {

constexpr int kUnlistedCollection = 50010145;
constexpr int kStoppedStockCollection = 50010031;
constexpr int kFirstCustomIndex = 4998600;
constexpr int kLastCustomIndex = 4998999;

bool InLeaf(int securityId, const char16_t* key) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->IsLeafCollectionSample(key, securityId);
}

const char16_t* ByMarket(const SecurityFacts& s, const char16_t* shanghai, const char16_t* shenzhen,
                         const char16_t* other) {
  return s.shanghai ? shanghai : s.shenzhen ? shenzhen : other;
}

const char16_t* StockKey(const SecurityFacts& s, int id) {
  if (s.stop) return u"stop_stock";
  if (s.shanghai) return s.stockA ? u"ha_stock" : s.stockB ? u"hb_stock" : nullptr;
  if (s.shenzhen) return s.stockA ? u"sa_stock" : s.stockB ? u"sb_stock" : nullptr;
  if (s.hongKong) return InLeaf(id, u"hk_mainblock") || !InLeaf(id, u"hk_carveout") ? u"hk_mainblock" : u"hk_carveout";
  return u"a_stock";
}

const char16_t* FundKey(const SecurityFacts& s, int id) {
  if (s.stop) return u"stop_fund";
  if (s.fundOpen)
    return s.fundLof ? u"lof_fund" : s.fundEtf ? u"etf_fund" : s.fundQdii ? u"qdii_fund" : u"open_fund";
  if (s.fundClose) return u"close_fund";
  if (s.shanghai || s.shenzhen) return ByMarket(s, u"h_fund", u"s_fund", nullptr);
  return InLeaf(id, u"active_stock_fund") ? u"active_stock_fund" : u"all_fund";
}

const char16_t* BondKey(const SecurityFacts& s) {
  if (s.stop) return u"stop_bond";
  if (s.bondChange) return u"z_bond";
  if (s.bondNational) return ByMarket(s, u"h_bond", u"s_bond", u"all_bond");
  return s.bondCompany ? u"q_bond" : s.bondCorporation ? u"com_bond" : s.bondFinance ? u"j_bond" : u"all_bond";
}

const char16_t* FuturesKey(int id) {
  for (const char16_t* key : {u"InternationalOil", u"LME", u"NewYork_cn_stock", u"Singapore_cn_stock",
                              u"NASDAQ_cn_stock", u"CFFEX", u"ShanghaiFutures", u"DalianFutures",
                              u"ZhengzhouCommodity", u"ShanghaiGold", u"CRB"})
    if (InLeaf(id, key)) return key;
  return nullptr;
}

const char16_t* IndexKey(const SecurityFacts& s, int id) {
  if (s.shanghai || s.shenzhen) return ByMarket(s, u"hu_index", u"shen_index", nullptr);
  if (s.hongKong && InLeaf(id, u"hk_index")) return u"hk_index";
  if (s.internationalMarket) return s.indexGlobal ? u"global_index" : s.indexBdi ? u"bdi_index" : nullptr;
  return nullptr;
}

// The leaf key of the security's board, in the order the board table tests
// them; null when the table gives none.
const char16_t* BoardLeafKey(const SecurityFacts& s, int id) {
  if (s.warrant) {
    if (s.hasWarrantRecord) return s.serverDate >= s.warrantEndDate ? u"sale_stop" : nullptr;
    return s.warrantBuy ? u"buy_war" : s.warrantPut ? u"sale_war" : u"all_war";
  }
  if (s.stock) return StockKey(s, id);
  if (s.fund) return FundKey(s, id);
  if (s.bond) return BondKey(s);
  if (s.futures) return FuturesKey(id);
  if (s.repurchase) return ByMarket(s, u"h_repurchase", u"s_repurchase", u"all_repurchase");
  if (s.index) return IndexKey(s, id);
  return nullptr;
}

}  // namespace

int FunctionDataManager::GetSecuritysCollection(int securityId) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  SecurityFacts facts;
  if (!layer || !layer->HasQuoteStore() || !layer->GetSecurityFacts(securityId, facts)) return INT_MIN;
  const bool custom = securityId >= kFirstCustomIndex && securityId <= kLastCustomIndex;
  if (!custom && facts.baseInfoStatus == 1) return kUnlistedCollection;
  if (facts.stock && facts.stop) return kStoppedStockCollection;
  if (facts.industryBlockId >= 1) return facts.industryBlockId;
  CollectionManager* manager = CollectionManager::GetInstance();
  if (const char16_t* key = BoardLeafKey(facts, securityId)) return manager ? manager->GetLeafCollectionId(key) : -1;
  return manager ? manager->GetSecurityCollection(securityId) : INT_MIN;
}

}  // namespace Qn::Data
