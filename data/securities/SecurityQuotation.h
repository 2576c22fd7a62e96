#pragma once
// The object the security map holds for every security; the quote, bid/ask
// and intraday-detail layers add their state between it and `Security`.
#include "data/securities/Security.h"

namespace Qn::Data {

class SecurityQuotation : public Security {};

}  // namespace Qn::Data
