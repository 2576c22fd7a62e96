#pragma once
// What the dictionary's facades reach of the securities layer: the holder's
// objects (also as the registry's object store), the registry and indicator
// dictionary the start made, and the bodies the function-data facade forwards
// to (fund growth figures, one security's indicator table, the price-limit
// load). DataInit installs it; SecurityEnd takes it out.
#include "data/dictionary/SecuritiesLayer.h"

namespace Qn::Data {

class SecuritiesLayerBridge : public SecuritiesLayer {
 public:
  bool HasSecurity(int32_t id) override;
  void CreateSecurity(int32_t id, bool loadHistory) override;
  bool IsLimited(int32_t id) override;
  void RemoveSecurity(int32_t id) override;

  bool HasQuoteStore() override;
  bool HasTableManager() override;
  // The server clock of the quote thread serving the market; false when none serves it.
  bool GetMarketClock(int32_t market, MarketClock& clock) override;
  SecurityCodeMap* GetSecurityRegistry() override;
  Indicator* GetIndicatorDictionary() override;

  // 12-byte FundGrowthEntry values; freed by ReleaseFundIncBuf.
  uint8_t* GetFundInc(int& count, int& head1, int& head2) override;
  void ReleaseFundIncBuf(uint8_t* buffer) override;
  // `status` receives the indicator's parameter count; `a` the indicator, `b` the security.
  bool GetIndicatorBySecurity(Core::Table_Indicator& table, int& status, int a, int b) override;
  // A custom index's quote and tick, through the holder.
  bool AddTradeDetailRecord2CustomSecurity(int id, MorLib::Time time, float price, double volume, double amount,
                                           int market) override;
  // Loads the price-limit states of the stocks.
  bool RequestHighStatusNow() override;
};

// The one bridge DataInit installs.
SecuritiesLayerBridge& TheSecuritiesLayerBridge();

}  // namespace Qn::Data
