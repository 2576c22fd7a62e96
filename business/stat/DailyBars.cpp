#include "business/stat/DailyBars.h"

#include <algorithm>

#include "data/securities/Security.h"

namespace Qn::Business {

DailyBars::DailyBars(Data::Security& security) : m_security(security) {
  security.LoadHisTrade(false);
  m_count = std::max(0, security.GetTradeDataCount());
  if (m_count == 0)
    return;
  // One array when the last bar lies where the first bar's array says it does.
  const Data::HisTradeData* first = security.GetTradeDataByIndex(0, 0, false);
  const Data::HisTradeData* last = security.GetTradeDataByIndex(m_count - 1, 0, false);
  if (first && last == first + (m_count - 1))
    m_array = first;
}

const Data::HisTradeData* DailyBars::Asked(int index) const {
  return m_security.GetTradeDataByIndex(index, 0, false);
}

int DailyBars::LatestOnOrBefore(int date) const {
  int low = 0, high = m_count;  // the answer lies in [low - 1, high)
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (DateAt(middle) <= date)
      low = middle + 1;
    else
      high = middle;
  }
  return low - 1;
}

}  // namespace Qn::Business
