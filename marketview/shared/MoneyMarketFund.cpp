/*
 * Asks the data layer's own test first; the type id counts only when all bits of the mask are set,
 * not just some.
 */
#include "marketview/shared/MoneyMarketFund.h"

#include <cstdint>

#include "data/securities/Security.h"

namespace Qn::MarketView {

bool IsMoneyMarketFund(Qn::Data::Security& fund) {
  constexpr int32_t kMoneyMarketTypeBits = 0x6E0110;
  return fund.IsFund_Currency() || (fund.GetSecurityTypeId() & kMoneyMarketTypeBits) == kMoneyMarketTypeBits;
}

}  // namespace Qn::MarketView
