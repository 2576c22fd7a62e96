// A security's intraday detail of a past day, from the ".deal" history files.
#include "data/securities/Security.h"

namespace Qn::Data {

TradeDetail* Security::GetHisTradeDetailData(long date, bool download, bool) {
  const std::lock_guard hold(m_hisDetailLock);
  if (!m_pHisTradeDetail)
    m_pHisTradeDetail = std::make_unique<HisTradeDetail>();
  if (!m_pHisTradeDetail->Load(m_lSecurityId, static_cast<int>(date), IsIndexCustomByCode(), download))
    return nullptr;
  return m_pHisTradeDetail->GetDetail();
}

void Security::ClearHisTradeDetail() {
  const std::lock_guard hold(m_hisDetailLock);
  m_pHisTradeDetail.reset();
}

}  // namespace Qn::Data
