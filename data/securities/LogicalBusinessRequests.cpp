// The current-quote request of a list of securities.
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotes.h"

namespace Qn::Data {

bool LogicalBusiness::RequestSecuritysTradeData(const std::vector<int>& ids, int limit) {
  return RequestSecuritiesQuotes(ids, limit);
}

}  // namespace Qn::Data
