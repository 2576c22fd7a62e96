// The market side of funds: the quote page of closed-end funds, the period
// returns with the day's change, and the premium of a price over the NAV.
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

double VaZero::GetOverflowValueRate(int fundId, int date) {
  Data::SecurityQuotation* fund = GetSecurityNow(fundId);
  // An ordinary open-end fund has no exchange price to compare.
  if (!fund || (!fund->IsFund_Close() && fund->IsFund_Open_Normal()))
    return Core::NOVALUE_DOUBLE;
  const double price = fund->GetClosePrice(date, true);
  if (!(price > 0))
    return Core::NOVALUE_DOUBLE;
  const double nav = fund->GetFundNAV(date);
  if (!(nav > 0))
    return Core::NOVALUE_DOUBLE;
  return (price - nav) / nav;
}

}  // namespace Qn::Business
