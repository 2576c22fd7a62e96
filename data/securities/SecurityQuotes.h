#pragma once
// The quotes of a list of securities at once ("t=customReals" on the quote
// server of the reference security's market), for the statistics that need
// fresh quotes of many securities. The reply is applied as the single
// security's quote request applies its own.
#include <cstdint>
#include <vector>

namespace Qn::Data {

// False for an empty list or one longer than `limit`, without the security
// map, the reference security 4000208 or its market's quote server, or when
// none of the ids is a security; true once asked (or already being asked).
// Each security brings its fund's indicative-NAV entry along.
bool RequestSecuritiesQuotes(const std::vector<int32_t>& ids, int limit);

}  // namespace Qn::Data
