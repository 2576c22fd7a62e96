/*
 * Fits a discount curve to bonds by linear regression and derives rates, present values and a par
 * coupon from it. create_sight_curve places the knots, turns each bond into one regression row and
 * leaves the result in coef, k1 and k2. The other public methods take those three back from the
 * caller, and they belong together, because the sign of k1 tells which basis coef was fitted to.
 * Curve values come from Discount, on which the rates and the valuation of cash flows are built.
 */
#include "core/math/yield_curve.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <vector>

#include "core/math/RootInBracket.h"

namespace Qn::Core {

// The constant term is fixed at 1, the same 1 that cac_price_matrix moves to the left side of the
// regression. Changing one without the other would shift the whole curve.
double yield_curve::Discount(const double* coef, double k1, double k2, double t) const {
  double d;
  access_regressed_value(coef, k1, k2, t, d, 1);
  return d;
}

int yield_curve::cac_price_of_bond(const BOND_DATA& bond, double* out) const {
  std::fill(out, out + 4, 0.0);
  for (int i = 0; i < bond.m_nFlowCount; ++i) {
    const double amount = bond.m_pFlows[i].m_fAmount;
    const double time = bond.m_pFlows[i].m_fTime;
    // Flows of 5 at 1 year and 105 at 2 years give 110, 215, 425 and 845. With a price of 98 the
    // regression row is then 215, 425, 845 and its target 98 - 110 = -12.
    out[0] += amount;
    out[1] += amount * time;
    out[2] += amount * time * time;
    out[3] += amount * time * time * time;
  }
  out[4] = bond.m_dPrice;
  return 0;
}

int yield_curve::cac_price_of_bond(const BOND_DATA& bond, double k1, double k2, double* out) const {
  std::fill(out, out + 6, 0.0);
  double basis[5];
  for (int i = 0; i < bond.m_nFlowCount; ++i) {
    const double amount = bond.m_pFlows[i].m_fAmount;
    cac_discount_of_bond(bond.m_pFlows[i].m_fTime, k1, k2, basis);
    out[0] += amount;
    for (int j = 0; j < 5; ++j) out[j + 1] += amount * basis[j];
  }
  out[6] = bond.m_dPrice;
  return 0;
}

// Each bond's price minus its payments, explained by the payments' basis
// values: the discount function is 1 plus the fitted combination.
int yield_curve::cac_price_matrix(const BOND_DATA* const* bonds, int n, double k1, double k2, double* X,
                                  double* y) const {
  // Seven values fit the spline layout; the cubic one uses the first five. The row width, 5 or 3,
  // has to equal the p that create_sight_curve gives to the regression.
  double sums[7];
  for (int i = 0; i < n; ++i) {
    if (k1 > 0) {
      cac_price_of_bond(*bonds[i], k1, k2, sums);
      std::copy(sums + 1, sums + 6, X + 5 * i);
      y[i] = sums[6] - sums[0];
    } else {
      cac_price_of_bond(*bonds[i], sums);
      std::copy(sums + 1, sums + 4, X + 3 * i);
      y[i] = sums[4] - sums[0];
    }
  }
  return 0;
}

int yield_curve::create_sight_curve(const CObList& bonds, double* coef, double& k1, double& k2, bool spline) const {
  std::vector<const BOND_DATA*> list;
  for (POSITION pos = bonds.GetHeadPosition(); pos;) {
    const auto* bond = dynamic_cast<const BOND_DATA*>(bonds.GetNext(pos));
    if (!bond) return -1;
    list.push_back(bond);
  }
  const int n = static_cast<int>(list.size());
  if (n < 4) return -1;

  int p = 3;
  if (spline && n > 11) {
    std::vector<double> e;
    for (const BOND_DATA* bond : list) e.push_back(bond->m_dMaturity);
    // strong_order ranks every double, NaN included, so the sort has a consistent order whatever
    // the maturities hold.
    std::sort(e.begin(), e.end(), [](double a, double b) { return std::strong_order(a, b) < 0; });
    // Each knot lies midway between two neighbours at a third of the sorted list. With 12 bonds m
    // is 4, so k1 averages e[3] and e[4], and k2 averages e[7] and e[8].
    const int m = n / 3;
    k1 = (e[m - 1] + e[m]) / 2;
    k2 = (e[n - m - 1] + e[n - m]) / 2;
    p = 5;
  } else {
    k1 = k2 = -1;
    coef[3] = coef[4] = 0;
  }

  std::vector<double> weights(static_cast<size_t>(n));
  double total = 0;
  for (int i = 0; i < n; ++i) total += weights[i] = 1 / list[i]->m_dWeightBase;
  // Rows are scaled by the square root because least squares squares the residuals, which brings
  // back the full weight. Dividing by the total makes the weights sum to 1.
  for (double& w : weights) w = std::sqrt(w / total);

  std::vector<double> X(static_cast<size_t>(n) * p);
  std::vector<double> y(static_cast<size_t>(n));
  cac_price_matrix(list.data(), n, k1, k2, X.data(), y.data());
  weighted_matrix(X.data(), n, p, weights.data(), n, 0, X.data());
  weighted_matrix(y.data(), n, 1, weights.data(), n, 0, y.data());
  // After -2 coef does not hold a curve, since the regression leaves X'y there.
  return multiple_regression_analysis(X.data(), n, p, y.data(), coef) == 0 ? 0 : -2;
}

int yield_curve::discount_frm_curve(const double* coef, double k1, double k2, double t, double& out) const {
  out = Discount(coef, k1, k2, t);
  return 0;
}

// A term of 0 (or a discount factor of 0) gives no finite rate.
int yield_curve::get_sight_rate_frm_curve(const double* coef, double k1, double k2, double t, double& out) const {
  const double d = Discount(coef, k1, k2, t);
  // On failure the caller finds the discount factor in out, not a rate.
  out = d;
  if (d < 0 || d > 1) return -1;
  const double rate = -std::log(d) / t;
  if (!std::isfinite(rate)) return -1;
  out = rate;
  return 0;
}

int yield_curve::get_future_interest(const double* coef, double k1, double k2, double t, double dt,
                                     double& out) const {
  const double d1 = Discount(coef, k1, k2, t);
  const double d2 = Discount(coef, k1, k2, t + dt);
  if (d1 < 0 || d1 > 1 || d2 < 0 || d2 > 1) return -1;
  // Factors of 0.95 and 0.90 one year apart give -ln(0.90 / 0.95) = 0.0541. Unlike the spot rate,
  // a failure here leaves out untouched.
  const double rate = -std::log(d2 / d1) / dt;
  if (!std::isfinite(rate)) return -1;
  out = rate;
  return 0;
}

int yield_curve::cac_thr_val_frm_yld_crv(const double* coef, double k1, double k2, const double* amounts,
                                         const double* times, int n, double& out) const {
  out = 0;
  for (int i = 0; i < n; ++i) {
    if (times[i] <= 0 || times[i] > 100) return -1;
    out += Discount(coef, k1, k2, times[i]) * amounts[i];
  }
  return 0;
}

int yield_curve::theroy_net_value(const double* coef, double k1, double k2, double T, double coupon,
                                  double& out) const {
  // Within the curve's range of terms every flow below is valued.
  if (!(T > 0 && T <= 100)) return -1;
  const int whole = static_cast<int>(T);
  const double fraction = T - whole;
  // One slot per coupon plus one for the face value: T = 2.5 gives 4 slots, with coupons at 0.5,
  // 1.5 and 2.5 and the 100 at 2.5.
  const int n = fraction < 0.001 ? whole + 1 : whole + 2;
  std::vector<double> amounts(static_cast<size_t>(n), coupon);
  std::vector<double> times(static_cast<size_t>(n));
  amounts[n - 1] = 100;
  times[n - 1] = T;
  // Coupons fall due at T, T - 1, ... from the last coupon slot backwards;
  // a term left over when the slots run out is dropped.
  double term = T;
  for (int slot = n - 2; slot >= 0 && term > 0; --slot, term -= 1) times[slot] = term;
  double accruedFactor = 1 - fraction;
  // At a whole term the factor would be 1, a full coupon accrued; it becomes 0, as a new coupon
  // period is just starting. T = 2.5 keeps 0.5.
  if (std::fabs(accruedFactor - 1) < 0.0001) accruedFactor -= 1;
  double value;
  cac_thr_val_frm_yld_crv(coef, k1, k2, amounts.data(), times.data(), n, value);
  out = value - accruedFactor * coupon;
  return 0;
}

int yield_curve::get_YTM(const double* coef, double k1, double k2, double T, double& out) const {
  if (T <= 0) return -1;
  double coupon;
  const int status = RootInBracket(
      [&](double c, double& g) {
        if (theroy_net_value(coef, k1, k2, T, c, g) != 0) return -1;
        // The root sought is where the clean price equals the face value of 100.
        g -= 100;
        return 0;
      },
      -2, coupon);
  // The coupon found is an amount per 100 of face value, so 4.5 becomes 0.045. out is written only
  // on success.
  if (status == 0) out = coupon / 100;
  return status;
}

}  // namespace Qn::Core
