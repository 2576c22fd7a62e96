#pragma once
// YTM_curve: a yield-to-maturity curve fitted to observed (term, yield)
// points, a quadratic in the term or a cubic spline with two knots, and
// tabulated at steps of 0.1 up to a maximum term.
#include "core/math/math_method.h"

namespace Qn::Core {

class YTM_curve : public math_method {
 public:
  // Quadratic fit of the n points (term, yield pairs) into coef[0..2]; table
  // (optional) receives 2 * floor(maxTerm * 10) values, term then yield.
  // -1 when n < 4.
  int create_YTM_curve(const double* points, int n, double maxTerm, double* coef, double* table);
  // Spline fit into coef[0..5] (constant, then c1 to c5) with knots placed
  // by the sorted terms; mode 1 falls back to the quadratic for thin data
  // (fewer than 15 points, or terms spanning less than 4). -1 when the
  // points cannot determine the fit (the spline needs 6).
  int create_YTM_curve(const double* points, int n, double maxTerm, double& k1, double& k2, double* coef,
                       double* table, int mode);
  void get_YTM_frm_curve(const double* coef, double t, double& out) const;
  // The fitted curve at t by m_nCurveType.
  int get_YTM_frm_curve(const double* coef, double k1, double k2, double t, double& out) const;

  int m_nCurveType = 0;  // 0 the spline, 1 the quadratic fallback

 private:
  int cac_YTM_para(const double* points, int n, double* coef) const;
  int cac_YTM_para(const double* points, int n, double k1, double k2, double* coef) const;
  int create_YTM_matrix(const double* points, int n, double* X, double* y) const;
  int create_YTM_matrix(const double* points, int n, double k1, double k2, double* X, double* y) const;
};

}  // namespace Qn::Core
