#include "data/securities/TradeQuotation.h"

#include <cmath>

#include "core/table/NoValue.h"

namespace Qn::Data {

IMPLEMENT_DYNCREATE(TradeQuotation, CObject)

void TradeQuotation::SetQuotation(int16_t levels) {
  m_pData.reset();
  m_nCount = 0;
  if (levels <= 0)
    return;
  m_nCount = static_cast<int16_t>(2 * levels);
  m_pData = std::make_unique<TradeQuotationData[]>(static_cast<size_t>(m_nCount));
  for (int i = 0; i < m_nCount; ++i)
    m_pData[i] = TradeQuotationData{MorLib::Time(0), 0, 0};
}

int TradeQuotation::GetDataIndex(int16_t level, bool bid) const {
  const int n = Levels();
  if (n <= 0 || level <= 0)
    return -1;
  const int wrapped = (level - 1) % n;
  return bid ? n - wrapped - 1 : n + wrapped;
}

TradeQuotationData* TradeQuotation::Level(int16_t level, bool bid) {
  const int index = m_pData ? GetDataIndex(level, bid) : -1;
  return index < 0 ? nullptr : &m_pData[index];
}

namespace {

bool Copy(const TradeQuotationData* data, MorLib::Time& time, float& price, double& volume) {
  if (!data)
    return false;
  time = data->time;
  price = data->price;
  volume = data->volume;
  return true;
}

bool Store(TradeQuotationData* data, const TradeQuotationData& value) {
  if (!data)
    return false;
  *data = value;
  return true;
}

}  // namespace

bool TradeQuotation::GetBuyData(int16_t level, MorLib::Time& time, float& price, double& volume) {
  return Copy(GetBuyData(level), time, price, volume);
}

bool TradeQuotation::GetSaleData(int16_t level, MorLib::Time& time, float& price, double& volume) {
  return Copy(GetSaleData(level), time, price, volume);
}

bool TradeQuotation::SetBuyData(int16_t level, const TradeQuotationData& data) {
  return Store(GetBuyData(level), data);
}

bool TradeQuotation::SetSaleData(int16_t level, const TradeQuotationData& data) {
  return Store(GetSaleData(level), data);
}

bool TradeQuotation::SetBuyData(int16_t level, MorLib::Time time, float price, double volume) {
  return Store(GetBuyData(level), {time, price, volume});
}

bool TradeQuotation::SetSaleData(int16_t level, MorLib::Time time, float price, double volume) {
  return Store(GetSaleData(level), {time, price, volume});
}

double TradeQuotation::GetDelegateTradeRate() const {
  const int n = Levels();
  if (n <= 0)
    return Core::NOVALUE_DOUBLE;
  double bids = 0, asks = 0;
  for (int i = 0; i < n; ++i) {
    bids += m_pData[i].volume;
    asks += m_pData[n + i].volume;
  }
  if (std::fabs(bids + asks) < 1e-6)
    return Core::NOVALUE_DOUBLE;
  // Equal sides are a balanced book, not a missing one.
  if (std::fabs(bids - asks) < 1e-6)
    return 0;
  return (bids - asks) / (bids + asks) * 100;
}

int TradeQuotation::HighStatus() const {
  const int n = Levels();
  if (n <= 0)
    return 0;
  bool bids = false, asks = false;
  for (int i = 0; i < n; ++i) {
    bids = bids || m_pData[i].volume > 0 || m_pData[i].price > 0;
    asks = asks || m_pData[n + i].volume > 0 || m_pData[n + i].price > 0;
  }
  if (asks)
    return bids ? 0 : -1;
  return bids ? 1 : 0;
}

}  // namespace Qn::Data
