#pragma once
// The date the chart and its panels take for today.
#include <cstdint>

namespace Qn::MarketView {

// The data server's date (yyyymmdd): the Shanghai market's data clock, the
// one the ledger and the statistics read, since most funds trade on no
// market that a quote thread serves. The local date until a quote thread
// has served that market.
int32_t DataServerDate();

}  // namespace Qn::MarketView
