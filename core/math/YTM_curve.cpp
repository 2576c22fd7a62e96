/*
 * Fits a curve through (term, yield) pairs by least squares and evaluates it. Each fit builds a
 * design matrix with one row per point, passes it to multiple_regression_analysis, and then
 * tabulates the result if a table is given. The overload with knots chooses between spline and
 * quadratic and records the choice in m_nCurveType, which the evaluating overload with knots reads
 * later; coefficients and flag must therefore come from the same fit.
 */
#include "core/math/YTM_curve.h"

#include <algorithm>
#include <compare>
#include <vector>

namespace Qn::Core {

namespace {

// Tabulates value(x) at x = 0.1, 0.2, ... while x <= maxTerm.
template <class Value>
void FillTable(double* table, double maxTerm, Value value) {
  if (!table) return;
  // For maxTerm = 2.5, j runs to 25 and fills 50 values. Dividing j by 10 avoids the rounding
  // drift of adding 0.1 repeatedly.
  for (int j = 1; j <= maxTerm * 10; ++j) {
    const double x = j / 10.0;
    table[2 * (j - 1)] = x;
    table[2 * (j - 1) + 1] = value(x);
  }
}

}  // namespace

// Leaves m_nCurveType as it is; the fallback paths set it before calling here.
int YTM_curve::create_YTM_curve(const double* points, int n, double maxTerm, double* coef, double* table) {
  if (n < 4) return -1;
  cac_YTM_para(points, n, coef);
  FillTable(table, maxTerm, [&](double x) { return coef[0] + coef[1] * x + coef[2] * x * x; });
  return 0;
}

int YTM_curve::create_YTM_curve(const double* points, int n, double maxTerm, double& k1, double& k2, double* coef,
                                double* table, int mode) {
  // The fallback leaves k1 and k2 unwritten. Other modes go on to the spline even with thin data.
  if (mode == 1 && n < 15) {
    m_nCurveType = 1;
    return create_YTM_curve(points, n, maxTerm, coef, table);
  }
  // The knots need terms s[m + 1] and s[n - m + 1] with m = n / 3.
  if (n < 6) return -1;
  // Only a copy of the terms is sorted, so the caller's pairs stay in their order.
  std::vector<double> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[i] = points[2 * i];
  // A total order, so that a NaN term cannot derail the sort.
  std::sort(s.begin(), s.end(), [](double a, double b) { return std::strong_order(a, b) < 0; });
  if (mode == 1 && s[n - 1] - s[0] < 4) {
    m_nCurveType = 1;
    return create_YTM_curve(points, n, maxTerm, coef, table);
  }
  // With n = 15, m is 5: k1 is midway between s[5] and s[6], k2 between s[10] and s[11].
  const int m = n / 3;
  k1 = (s[m] + s[m + 1]) / 2;
  k2 = (s[n - m] + s[n - m + 1]) / 2;
  m_nCurveType = 0;
  cac_YTM_para(points, n, k1, k2, coef);
  FillTable(table, maxTerm, [&](double x) {
    double v;
    // The constant is coef[0] and is passed separately, because the basis covers only the five
    // terms from coef[1] on.
    access_regressed_value(coef + 1, k1, k2, x, v, coef[0]);
    return v;
  });
  return 0;
}

void YTM_curve::get_YTM_frm_curve(const double* coef, double t, double& out) const {
  out = coef[0] + coef[1] * t + coef[2] * t * t;
}

int YTM_curve::get_YTM_frm_curve(const double* coef, double k1, double k2, double t, double& out) const {
  if (m_nCurveType == 0) access_regressed_value(coef + 1, k1, k2, t, out, coef[0]);
  else get_YTM_frm_curve(coef, t, out);
  return 0;
}

int YTM_curve::cac_YTM_para(const double* points, int n, double* coef) const {
  std::vector<double> X(static_cast<size_t>(n) * 3);
  std::vector<double> y(static_cast<size_t>(n));
  create_YTM_matrix(points, n, X.data(), y.data());
  multiple_regression_analysis(X.data(), n, 3, y.data(), coef);
  return 0;
}

int YTM_curve::cac_YTM_para(const double* points, int n, double k1, double k2, double* coef) const {
  std::vector<double> X(static_cast<size_t>(n) * 6);
  std::vector<double> y(static_cast<size_t>(n));
  create_YTM_matrix(points, n, k1, k2, X.data(), y.data());
  multiple_regression_analysis(X.data(), n, 6, y.data(), coef);
  return 0;
}

int YTM_curve::create_YTM_matrix(const double* points, int n, double* X, double* y) const {
  for (int i = 0; i < n; ++i) {
    const double t = points[2 * i];
    X[3 * i] = 1;
    X[3 * i + 1] = t;
    X[3 * i + 2] = t * t;
    y[i] = points[2 * i + 1];
  }
  return 0;
}

int YTM_curve::create_YTM_matrix(const double* points, int n, double k1, double k2, double* X, double* y) const {
  for (int i = 0; i < n; ++i) {
    X[6 * i] = 1;
    // The basis fills the five columns after the constant, matching the order in which the
    // coefficients are evaluated.
    cac_discount_of_bond(points[2 * i], k1, k2, X + 6 * i + 1);
    y[i] = points[2 * i + 1];
  }
  return 0;
}

}  // namespace Qn::Core
