// The cubic spline basis with two knots shared by both yield curves.
#include "core/math/math_method.h"

namespace Qn::Core {

namespace {

// (x)+^3: x^3 for x > 0, otherwise 0.
double PlusCube(double x) { return x > 0 ? x * x * x : 0; }

}  // namespace

int math_method::cac_discount_of_bond(double t, double k1, double k2, double* out) const {
  out[0] = t;
  out[1] = t * t;
  out[2] = t * t * t - PlusCube(t - k1);
  out[3] = PlusCube(t - k1) - PlusCube(t - k2);
  out[4] = PlusCube(t - k2);
  return 0;
}

int math_method::access_regressed_value(const double* coef, double k1, double k2, double t, double& out,
                                        double c0) const {
  if (k1 <= 0) {
    out = c0 + coef[0] * t + coef[1] * t * t + coef[2] * t * t * t;
    return 0;
  }
  double basis[5];
  cac_discount_of_bond(t, k1, k2, basis);
  out = c0;
  for (int j = 0; j < 5; ++j) out += coef[j] * basis[j];
  return 0;
}

}  // namespace Qn::Core
