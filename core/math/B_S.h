#pragma once
// B_S: the Black-Scholes value of a European call (type 0) or put (type 1)
// with a continuous dividend yield q, and the implied volatility of a price.
// The rate r is compounded once per period and enters as ln(1 + r); r, q, T
// and sigma share one period unit.
#include "core/math/math_method.h"

namespace Qn::Core {

class B_S : public math_method {
 public:
  // -1 when T < 0, -2 for another type (out untouched).
  int Black_Scholes(int type, double S, double K, double r, double q, double T, double sigma, double& out) const;
  // The volatility in [1e-7, 100] that gives price; -3 when that bracket
  // does not hold it, or a valuation's status.
  int implied_volatility(int type, double S, double K, double r, double q, double T, double price,
                         double& out) const;
};

}  // namespace Qn::Core
