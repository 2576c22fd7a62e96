#pragma once
// yield_curve: a discount function D(t) = 1 + sum of coef[j-1] * bj(t)
// fitted to bonds' prices and cash flows (a cubic, or a cubic spline with
// two knots), and what follows from it: discount factors, spot and forward
// rates, the value of a cash-flow stream, and the par yield. Terms are in
// years, rates fractions.
#include "core/math/BondData.h"
#include "core/math/math_method.h"
#include "platform/base/CObList.h"

namespace Qn::Core {

class yield_curve : public math_method {
 public:
  // Fits coef[0..4] to the list of BOND_DATA (weighted least squares of each
  // price minus its payments on the payments' basis values). With spline and
  // more than 11 bonds the knots are placed by the sorted maturities;
  // otherwise k1 = k2 = -1 and the cubic leaves coef[3] = coef[4] = 0.
  // -1 fewer than 4 bonds (or an element that is not a bond), -2 singular.
  int create_sight_curve(const CObList& bonds, double* coef, double& k1, double& k2, bool spline) const;
  int discount_frm_curve(const double* coef, double k1, double k2, double t, double& out) const;
  // Spot rate -ln(D(t)) / t; -1 when D(t) lies outside [0, 1] or the rate is
  // not finite.
  int get_sight_rate_frm_curve(const double* coef, double k1, double k2, double t, double& out) const;
  // Forward rate from t to t + dt; -1 as for the spot rate.
  int get_future_interest(const double* coef, double k1, double k2, double t, double dt, double& out) const;
  // Present value of n flows; -1 at a term not in (0, 100] (out keeps the
  // sum so far).
  int cac_thr_val_frm_yld_crv(const double* coef, double k1, double k2, const double* amounts, const double* times,
                              int n, double& out) const;
  // The coupon, as a fraction, that prices a bond of term T with one coupon a
  // year at par. -1 for a term not in (0, 100], -2 when no coupon in
  // [1e-7, 100] brackets par.
  int get_YTM(const double* coef, double k1, double k2, double T, double& out) const;

 private:
  // Clean price of a 100 face bond of term T (in (0, 100], else -1) paying
  // coupon once a year.
  int theroy_net_value(const double* coef, double k1, double k2, double T, double coupon, double& out) const;
  int cac_price_matrix(const BOND_DATA* const* bonds, int n, double k1, double k2, double* X, double* y) const;
  // Sums of amount * time^j (j = 0..3), then the price.
  int cac_price_of_bond(const BOND_DATA& bond, double* out) const;
  // Sum of amounts, sums of amount * bj(time), then the price.
  int cac_price_of_bond(const BOND_DATA& bond, double k1, double k2, double* out) const;
  double Discount(const double* coef, double k1, double k2, double t) const;
};

}  // namespace Qn::Core
