#pragma once
// The fee of a trade the user enters or a view estimates, from the charge
// rates of the account open in the portfolio's login session.
#include <vector>

#include "portfolio/ledger/db/CChargeRateTab.h"

namespace Qn::AM {

// The fee in yuan of trading `volume` shares of the security at `price`.
// A-shares and listed funds use their market's charge row (Shanghai kinds 0
// and 1, Shenzhen 2 and 3; the second of each for a sale): stamp tax and
// commission on the amount, the commission raised to its minimum, and the
// transfer fee per share kept between its limits (the upper limit applies
// only when it is above the lower). Any other security, no open account or
// no row of the kind: 1 % of price x volume. An unknown security counts as a
// Shanghai A-share.
double CalcTradeCharge(int securityId, bool sell, double price, double volume);
// The same with the charge rows already read, for a caller pricing many
// trades; no rows count as no open account.
double CalcTradeCharge(const std::vector<GL::CChargeRateTabRow>& rows, int securityId, bool sell, double price,
                       double volume);
// The charge rows of the account open in the login session; none without one.
void LoadCurrentChargeRates(std::vector<GL::CChargeRateTabRow>& rows);

}  // namespace Qn::AM
