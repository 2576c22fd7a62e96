#include "data/securities/Trade.h"

#include <cmath>

#include "core/table/NoValue.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;
using Core::NOVALUE_FLOAT;

IMPLEMENT_DYNCREATE(Trade, CObject)

namespace {

float PriceOrNone(float price) { return price > 0 ? price : NOVALUE_FLOAT; }
double FigureOrNone(double figure) { return figure > 0 ? figure : NOVALUE_DOUBLE; }

}  // namespace

Trade::Trade()
    : m_pData(std::make_unique<TradeData>(TradeData{MorLib::DateTime::getCurrentTime(), NOVALUE_FLOAT,
                                                    NOVALUE_FLOAT, NOVALUE_FLOAT, NOVALUE_FLOAT, NOVALUE_FLOAT,
                                                    NOVALUE_DOUBLE, NOVALUE_DOUBLE})) {}

float Trade::GetOpenPrice() const { return PriceOrNone(m_pData->open); }
float Trade::GetHighPrice() const { return PriceOrNone(m_pData->high); }
float Trade::GetLowPrice() const { return PriceOrNone(m_pData->low); }

float Trade::GetClosePrice(bool usePreClose) const {
  if (m_pData->close > 0)
    return m_pData->close;
  return usePreClose ? m_pData->preClose : NOVALUE_FLOAT;
}

double Trade::GetVolume() const { return FigureOrNone(m_pData->volume); }
double Trade::GetAmount() const { return FigureOrNone(m_pData->amount); }

bool Trade::SetTradeData(const TradeData* data) {
  if (!data)
    return false;
  *m_pData = *data;
  return true;
}

float Trade::GetUpper(float rate) const {
  const float preClose = m_pData->preClose;
  return preClose > 0 ? static_cast<float>(preClose * (1.0 + rate)) : NOVALUE_FLOAT;
}

float Trade::GetLower(float rate) const {
  const float preClose = m_pData->preClose;
  return preClose > 0 ? static_cast<float>(preClose * (1.0 - rate)) : NOVALUE_FLOAT;
}

double Trade::GetAmplitude() const {
  const TradeData& d = *m_pData;
  if (std::fabs(d.preClose) < 1e-6 || d.high < 0 || d.low < 0 || d.preClose < 0)
    return NOVALUE_DOUBLE;
  return (static_cast<double>(d.high) - d.low) / d.preClose * 100;
}

double Trade::GetRaise() const {
  const TradeData& d = *m_pData;
  if (std::fabs(d.preClose) < 1e-6 || d.preClose < 0)
    return 0;
  const float close = d.close > 0 ? d.close : d.preClose;
  return (static_cast<double>(close) - d.preClose) / d.preClose * 100;
}

bool Trade::IsTrading() const {
  const TradeData& d = *m_pData;
  if (std::fabs(d.volume) < 1e-6)
    return false;
  return std::fabs(d.open) >= 1e-6 && d.volume >= 0 && d.open >= 0;
}

}  // namespace Qn::Data
