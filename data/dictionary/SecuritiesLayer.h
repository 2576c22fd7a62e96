#pragma once
// What the dictionary's facades need of the securities layer, which sits
// above them: whether its quote store and table manager exist, the registry
// and indicator dictionary it made, the facts of a security, the market
// records of the quote store, its XML-to-table reader and a few bodies the
// function-data facade forwards to. The securities layer
// installs one with SetSecuritiesLayer; while none is installed, or a default
// answers, every question gets its failure value.
#include <cstdint>

#include "core/datetime/DateTime.h"
#include "core/datetime/Time.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "platform/base/CString.h"

namespace Qn::Core {
class Table;
class Table_Indicator;
}  // namespace Qn::Core

namespace Qn::Data {

class Indicator;

// A security's kind, market and state, as its predicates answer them.
struct SecurityFacts {
  bool stock = false, stop = false, warrant = false, warrantBuy = false, warrantPut = false;
  bool shanghai = false, shenzhen = false, hongKong = false, stockA = false, stockB = false;
  bool fund = false, fundOpen = false, fundLof = false, fundEtf = false, fundQdii = false, fundClose = false;
  bool bond = false, bondChange = false, bondNational = false, bondCompany = false, bondCorporation = false,
       bondFinance = false;
  bool futures = false, repurchase = false, index = false, internationalMarket = false, indexGlobal = false,
       indexBdi = false;
  int32_t industryBlockId = 0;  // in the maker's industry classification (code table 41); below 1 when none
  int32_t baseInfoStatus = 0;   // of its base-info record; 1: issued, not yet listed
  bool hasWarrantRecord = false;
  int32_t warrantEndDate = 0;  // of its warrant record
  int32_t serverDate = 0;      // the market's server date, yyyymmdd
  int32_t security1Id = 0;     // the entity behind the security
  int32_t institutionId = 0;   // its issuing institution
};

// A market record of the quote store, read in one step so that the time and
// its tick never come from two different receipts.
struct MarketClock {
  MorLib::DateTime serverTime;  // the last server time received
  uint32_t receivedTick = 0;    // the millisecond tick at its receipt
  int32_t phase = 0;            // the trading-phase state; -1 to 2 while the data moves
  bool tradeToday = false;
};

class SecuritiesLayer : public SecurityObjectStore {
 public:
  bool HasSecurity(int32_t) override { return false; }
  void CreateSecurity(int32_t, bool) override {}

  virtual bool HasQuoteStore() { return false; }
  virtual bool HasTableManager() { return false; }
  // The facts of a registered security; false when there is none.
  virtual bool GetSecurityFacts(int32_t, SecurityFacts&) { return false; }
  // The record of the market; false when the quote store holds none.
  virtual bool GetMarketClock(int32_t, MarketClock&) { return false; }
  // Fills the table from the XML file under the lower-cased table name.
  virtual bool ReadXmlTable(const CString&, const CString&, Core::Table&) { return false; }
  // The security registry and the indicator dictionary the layer's start made; null before.
  virtual SecurityCodeMap* GetSecurityRegistry() { return nullptr; }
  virtual Indicator* GetIndicatorDictionary() { return nullptr; }

  // The fund income block: 12-byte entries, their count and two head values;
  // null when there is none. Freed by ReleaseFundIncBuf.
  virtual uint8_t* GetFundInc(int&, int&, int&) { return nullptr; }
  virtual void ReleaseFundIncBuf(uint8_t*) {}
  virtual bool GetIndicatorBySecurity(Core::Table_Indicator&, int&, int, int) { return false; }
  virtual bool AddTradeDetailRecord2CustomSecurity(int, MorLib::Time, float, double, double, int) { return false; }
  virtual bool RequestHighStatusNow() { return false; }
};

// Installs the layer (null removes it); it is also the security registry's object store.
void SetSecuritiesLayer(SecuritiesLayer* layer);
SecuritiesLayer* GetSecuritiesLayer();

}  // namespace Qn::Data
