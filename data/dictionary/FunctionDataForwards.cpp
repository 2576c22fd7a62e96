// The function-data facade's forwards into the securities layer.
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/SecuritiesLayer.h"

namespace Qn::Data {

namespace {

// Folds a missing layer and a missing table manager into one null, so the forwards below need a
// single test. The layer is fetched anew on every call and not kept.
SecuritiesLayer* WithTableManager() {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  return layer && layer->HasTableManager() ? layer : nullptr;
}

}  // namespace

uint8_t* FunctionDataManager::GetFundInc(int& count, int& head1, int& head2) {
  SecuritiesLayer* layer = WithTableManager();
  // On the null path `count`, `head1` and `head2` keep what the caller put in them, so they mean
  // nothing unless a buffer came back.
  return layer ? layer->GetFundInc(count, head1, head2) : nullptr;
}

void FunctionDataManager::ReleaseFundIncBuf(uint8_t* buffer) {
  // Asks for the layer alone, not the table manager, so a buffer can still be handed back once the
  // table manager no longer exists.
  if (SecuritiesLayer* layer = GetSecuritiesLayer()) layer->ReleaseFundIncBuf(buffer);
}

bool FunctionDataManager::GetIndicatorBySecurity(Core::Table_Indicator& table, int& status, int a, int b) {
  SecuritiesLayer* layer = WithTableManager();
  return layer && layer->GetIndicatorBySecurity(table, status, a, b);
}

bool FunctionDataManager::AddTradeDetailRecord2CustomSecurity(int id, MorLib::Time time, float price, double volume,
                                                              double amount, int flag) {
  SecuritiesLayer* layer = WithTableManager();
  return layer && layer->HasQuoteStore() &&
         layer->AddTradeDetailRecord2CustomSecurity(id, time, price, volume, amount, flag);
}

bool FunctionDataManager::RequestHighStatusNow() {
  SecuritiesLayer* layer = WithTableManager();
  return layer && layer->RequestHighStatusNow();
}

}  // namespace Qn::Data
