/*
 * Prices European options in closed form, and finds the implied volatility by handing a root
 * search that same valuation less the quoted price.
 */
#include "core/math/B_S.h"

#include <cmath>

#include "core/math/RootInBracket.h"

namespace Qn::Core {

int B_S::Black_Scholes(int type, double S, double K, double r, double q, double T, double sigma, double& out) const {
  if (T < 0) return -1;
  if (type != 0 && type != 1) return -2;
  const double rc = std::log(1 + r);
  const double v = std::sqrt(T) * sigma;
  const double d1 = (std::log(S / K) + T * (rc - q + sigma * sigma / 2)) / v;
  const double d2 = d1 - v;
  double n1;
  double n2;
  S_N_cumulative_distribution(d1, n1);
  S_N_cumulative_distribution(d2, n2);
  const double A = S * std::exp(-q * T);
  const double B = K * std::exp(-rc * T);
  // The put uses 1 - N(d) for N(-d), so both types share the two distribution values.
  out = type == 0 ? n1 * A - n2 * B : (1 - n2) * B - (1 - n1) * A;
  return 0;
}

int B_S::implied_volatility(int type, double S, double K, double r, double q, double T, double price,
                            double& out) const {
  return RootInBracket(
      [&](double sigma, double& f) {
        // A failed valuation leaves f unset, so its status must go back before price is
        // subtracted.
        const int status = Black_Scholes(type, S, K, r, q, T, sigma, f);
        if (status == 0) f -= price;
        return status;
      },
      -3, out);
}

}  // namespace Qn::Core
