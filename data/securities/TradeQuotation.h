#pragma once
// Bid and ask levels of one security. The 2n records run from the deepest
// bid to the deepest ask (bid n .. bid 1, ask 1 .. ask n); levels count from
// 1 and a level above n wraps ((L - 1) mod n + 1). No lock of its own: the
// owner reads and writes it under the security's quote lock.
#include <cstdint>
#include <memory>

#include "core/datetime/Time.h"
#include "platform/base/CObject.h"

namespace Qn::Data {

struct TradeQuotationData {
  MorLib::Time time;
  float price;
  double volume;
};

class TradeQuotation : public CObject {
  DECLARE_DYNCREATE(TradeQuotation)

 public:
  TradeQuotation() = default;
  explicit TradeQuotation(int16_t levels) { SetQuotation(levels); }
  TradeQuotation(const TradeQuotation&) = delete;
  TradeQuotation& operator=(const TradeQuotation&) = delete;

  // Levels per side, every field 0; none for 0 or below.
  void SetQuotation(int16_t levels);
  void Clear() { SetQuotation(0); }
  // 2n.
  int16_t GetTradeQuotationDataCount() const { return m_nCount; }
  // The element of a level; -1 for an empty book or a level below 1.
  int GetDataIndex(int16_t level, bool bid) const;

  // Null for an empty book or a level below 1.
  TradeQuotationData* GetBuyData(int16_t level) { return Level(level, true); }
  TradeQuotationData* GetSaleData(int16_t level) { return Level(level, false); }
  bool GetBuyData(int16_t level, MorLib::Time& time, float& price, double& volume);
  bool GetSaleData(int16_t level, MorLib::Time& time, float& price, double& volume);
  bool SetBuyData(int16_t level, const TradeQuotationData& data);
  bool SetSaleData(int16_t level, const TradeQuotationData& data);
  bool SetBuyData(int16_t level, MorLib::Time time, float price, double volume);
  bool SetSaleData(int16_t level, MorLib::Time time, float price, double volume);

  // (bids - asks) / (bids + asks) in percent over all levels; no value for an
  // empty book or none on either side, 0 when both sides are equal.
  double GetDelegateTradeRate() const;
  // 1 only bids occupied, -1 only asks, 0 both, neither or an empty book.
  int HighStatus() const;

 private:
  TradeQuotationData* Level(int16_t level, bool bid);
  int16_t Levels() const { return static_cast<int16_t>(m_nCount / 2); }

  std::unique_ptr<TradeQuotationData[]> m_pData;
  int16_t m_nCount = 0;
};

}  // namespace Qn::Data
