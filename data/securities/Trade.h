#pragma once
// Today's quote of one security: one TradeData record (date-time, five
// prices, cumulative volume and amount). A price that is not above 0 reads
// as NOVALUE_FLOAT, a volume or amount not above 0 as NOVALUE_DOUBLE; the
// pre-close is read as stored.
//
// The record class takes no lock: its owner (SecurityTrade) writes and reads
// it under the security's quote lock.
#include <memory>

#include "core/datetime/DateTime.h"
#include "platform/base/CObject.h"

namespace Qn::Data {

struct TradeData {
  MorLib::DateTime dateTime;
  float preClose;
  float open;
  float high;
  float low;
  float close;
  double volume;  // cumulative today, in trading units where the market counts them
  double amount;  // cumulative today
};

class Trade : public CObject {
  DECLARE_DYNCREATE(Trade)

 public:
  // Every price and figure no value, the date-time now.
  Trade();
  Trade(const Trade&) = delete;
  Trade& operator=(const Trade&) = delete;

  TradeData* GetTradeData() { return m_pData.get(); }
  const TradeData* GetTradeData() const { return m_pData.get(); }
  MorLib::DateTime GetDateTime() const { return m_pData->dateTime; }
  void SetDateTime(const MorLib::DateTime& dateTime) { m_pData->dateTime = dateTime; }

  float GetPreClosePrice() const { return m_pData->preClose; }
  float GetOpenPrice() const;
  float GetHighPrice() const;
  float GetLowPrice() const;
  // The close; else the pre-close when `usePreClose`; else no value.
  float GetClosePrice(bool usePreClose) const;
  double GetVolume() const;
  double GetAmount() const;
  void SetPreClosePrice(float price) { m_pData->preClose = price; }
  void SetOpenPrice(float price) { m_pData->open = price; }
  void SetHighPrice(float price) { m_pData->high = price; }
  void SetLowPrice(float price) { m_pData->low = price; }
  void SetClosePrice(float price) { m_pData->close = price; }
  void SetVolume(double volume) { m_pData->volume = volume; }
  void SetAmount(double amount) { m_pData->amount = amount; }
  // Copies the whole record; false for null.
  bool SetTradeData(const TradeData* data);

  // The pre-close times (1 + rate) and (1 - rate); no value without a pre-close.
  float GetUpper(float rate) const;
  float GetLower(float rate) const;
  // (high - low) / pre-close in percent; no value for a pre-close near 0 or a negative price.
  double GetAmplitude() const;
  // Change of the close (the pre-close when there is none) in percent; 0 without a pre-close.
  double GetRaise() const;
  // Some volume and an open price, neither negative.
  bool IsTrading() const;

 private:
  std::unique_ptr<TradeData> m_pData;
};

}  // namespace Qn::Data
