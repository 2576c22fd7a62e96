/*
 * Forwards calls from the dictionary side to the global objects of the securities layer. Each call
 * that goes through the data holder or the table manager tests that pointer first, so before they
 * exist a query answers false and a command does nothing. Fund growth and price limits go to the
 * record block loaders instead.
 */
#include "data/securities/SecuritiesLayerBridge.h"

#include "data/securities/DataLayerObjects.h"
#include "data/securities/RecordBlocks.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/TableDataManager.h"

namespace Qn::Data {

bool SecuritiesLayerBridge::HasSecurity(int32_t id) {
  return gpSecurityDataMem && gpSecurityDataMem->ObjectStore().HasSecurity(id);
}

void SecuritiesLayerBridge::CreateSecurity(int32_t id, bool loadHistory) {
  if (gpSecurityDataMem)
    gpSecurityDataMem->ObjectStore().CreateSecurity(id, loadHistory);
}

bool SecuritiesLayerBridge::IsLimited(int32_t id) {
  return gpSecurityDataMem && gpSecurityDataMem->ObjectStore().IsLimited(id);
}

void SecuritiesLayerBridge::RemoveSecurity(int32_t id) {
  if (gpSecurityDataMem)
    gpSecurityDataMem->ObjectStore().RemoveSecurity(id);
}

bool SecuritiesLayerBridge::HasQuoteStore() { return gpSecurityDataMem != nullptr; }

bool SecuritiesLayerBridge::HasTableManager() { return gpTableDataManager != nullptr; }

bool SecuritiesLayerBridge::GetMarketClock(int32_t market, MarketClock& clock) {
  const SecurityData* thread = gpSecurityDataMem ? gpSecurityDataMem->GetSecurityData(market) : nullptr;
  if (!thread)
    return false;
  // The clock is filled only once a thread is found; on false the caller's struct is unchanged.
  thread->GetStoredServerClock(clock.serverTime, clock.receivedTick);
  clock.phase = thread->GetPhase();
  clock.tradeToday = thread->IsTodayTrade();
  return true;
}

// Handed out as it stands, so the result is null while no registry exists.
SecurityCodeMap* SecuritiesLayerBridge::GetSecurityRegistry() { return gpSecurityCodeMap; }

Indicator* SecuritiesLayerBridge::GetIndicatorDictionary() { return gpIndicator; }

uint8_t* SecuritiesLayerBridge::GetFundInc(int& count, int& head1, int& head2) {
  // `count` is in entries, not bytes: 10 entries make a buffer of 120 bytes. Null means the load
  // failed.
  return reinterpret_cast<uint8_t*>(LoadFundGrowth(count, head1, head2));
}

void SecuritiesLayerBridge::ReleaseFundIncBuf(uint8_t* buffer) {
  // The cast back matters because delete[] must see the type the array was created with; a null
  // buffer is allowed.
  delete[] reinterpret_cast<FundGrowthEntry*>(buffer);
}

bool SecuritiesLayerBridge::GetIndicatorBySecurity(Core::Table_Indicator& table, int& status, int a, int b) {
  return gpTableDataManager && gpTableDataManager->GetIndicatorBySecurity(status, a, b, false, table);
}

bool SecuritiesLayerBridge::AddTradeDetailRecord2CustomSecurity(int id, MorLib::Time time, float price,
                                                                double volume, double amount, int market) {
  return gpSecurityDataMem &&
         gpSecurityDataMem->AddTradeDetailRecord2CustomSecurity(id, time, price, volume, amount, market);
}

// Downloads on the calling thread, so it can block for the length of the download timeout, and it
// runs that thread's message loop between records.
bool SecuritiesLayerBridge::RequestHighStatusNow() { return LoadPriceLimitStates(); }

SecuritiesLayerBridge& TheSecuritiesLayerBridge() {
  // Built on the first call, and the language makes that initialization happen once even with
  // several threads.
  static SecuritiesLayerBridge bridge;
  return bridge;
}

}  // namespace Qn::Data
