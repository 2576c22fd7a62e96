// The regression models of CStat_Math: market timing (Treynor-Mazuy,
// Henriksson-Merton, Chang-Lewellen, a caller-supplied timing regressor),
// their three-factor forms, Fama-French, and the single-index CAPM.
#include <cmath>
#include <functional>

#include "core/math/CArrayMatrix.h"
#include "core/math/CStat_Math.h"
#include "core/table/NoValue.h"

namespace Qn::Core {

namespace {

using Regressors = std::function<void(int period, double* row)>;

// The two timing regressors of each model, d = m - f first.
Regressors TmTiming(const double* f, const double* m) {
  // The closure copies the pointers, not the arrays, so these must stay alive until the fit ends.
  // With f = 0.01 and m = 0.03 the row is 0.02, 0.0004.
  return [=](int i, double* row) {
    const double d = m[i] - f[i];
    row[0] = d;
    row[1] = d * d;
  };
}

// Henriksson-Merton: f - m when the market does not beat the risk-free rate.
Regressors HmTiming(const double* f, const double* m) {
  // For m = -0.02 and f = 0.01 the row is -0.03, 0.03; for a positive d the second entry is 0, so
  // its coefficient acts only in periods when the market falls short.
  return [=](int i, double* row) {
    const double d = m[i] - f[i];
    row[0] = d;
    row[1] = d > 0 ? 0 : f[i] - m[i];
  };
}

// Chang-Lewellen: the down and up parts of d.
Regressors ClTiming(const double* f, const double* m) {
  // The two entries add up to d and at most one is non-zero, which gives falling and rising
  // markets a slope each.
  return [=](int i, double* row) {
    const double d = m[i] - f[i];
    row[0] = d <= 0 ? d : 0;
    row[1] = d > 0 ? d : 0;
  };
}

Regressors GiiTiming(const double* f, const double* m, const double* g) {
  // g is indexed by the same absolute period as m and f, not by the position within the window.
  return [=](int i, double* row) {
    row[0] = m[i] - f[i];
    row[1] = g[i];
  };
}

// The three-factor form: the size and value factors after the timing pair.
Regressors WithFactors(const Regressors& timing, const double* s, const double* h) {
  // The capture copies the timing function itself, although it arrives by reference, so the result
  // does not depend on the caller's temporary.
  return [=](int i, double* row) {
    timing(i, row);
    row[2] = s[i];
    row[3] = h[i];
  };
}

}  // namespace

// Solves the normal equations, b = inverse(X'X) X'y, and derives the errors from the same inverse.
// For p = 3, out holds coefficients in 0 to 2, standard errors in 3 to 5, t values in 6 to 8 and
// R2 in 9. Each caller passes a fewest above p, which keeps the divisor n - p positive.
bool CStat_Math::FitModel(int end, const double* x, const double* f, int p, int fewest, const Regressors& regressors,
                          double* out) const {
  const int n = end - m_nStart;
  if (end <= 0 || n < fewest) return false;

  CArrayMatrix X;
  CArrayMatrix y;
  X.SetSize(n, p);
  y.SetSize(n, 1);
  for (int r = 0; r < n; ++r) {
    const int i = m_nStart + r;
    y.m_arrData[r] = x[i] - f[i];
    // Column 0 is the constant; the callback must write exactly the p - 1 entries that follow it.
    X.m_arrData[r * p] = 1;
    regressors(i, X.m_arrData.GetData() + r * p + 1);
  }
  const CArrayMatrix Xt = X.Transpose();
  const CArrayMatrix inverse = (Xt * X).Inverse();
  const CArrayMatrix Xty = Xt * y;
  const CArrayMatrix b = inverse * Xty;
  const double yy = (y.Transpose() * y).GetAt(0, 0);
  const double bXy = (b.Transpose() * Xt * y).GetAt(0, 0);
  // yy - bXy is the residual sum of squares; over n - p it is the residual variance that scales
  // the inverse into the coefficients' covariance.
  const CArrayMatrix covariance = inverse * ((yy - bXy) / (n - p));
  for (int j = 0; j < p; ++j) {
    out[j] = b.GetAt(j, 0);
    out[p + j] = std::sqrt(covariance.GetAt(j, j));
    out[2 * p + j] = out[j] / out[p + j];
  }
  // The mean of x - f over the same window centres both sums, so R2 is the explained share of the
  // variation around the mean.
  const double ybar = Avr(end, x, f);
  out[3 * p] = (bXy - n * ybar * ybar) / (yy - n * ybar * ybar);
  return true;
}

// A singular design (a regressor constant at zero, two equal regressors)
// leaves the coefficients non-finite: nothing is delivered.
void CStat_Math::DeliverModel(int end, const double* x, const double* f, int p, int fewest,
                              const Regressors& regressors) {
  // Room for the largest model, five coefficients: 16 values.
  double values[3 * 5 + 1];
  // Clearing the count first keeps an earlier model's results from being taken for this one's when
  // the fit is refused.
  m_nResultCount = 0;
  if (!FitModel(end, x, f, p, fewest, regressors, values)) return;
  // Only the coefficients decide whether the model is delivered; a non-finite error, t value or R2
  // is left to Deliver, which replaces that single figure.
  for (int j = 0; j < p; ++j) {
    if (!std::isfinite(values[j])) return;
  }
  Deliver(values, 3 * p + 1);
}

void CStat_Math::TM(int end, const double* x, const double* f, const double* m) {
  // Three coefficients, the constant included, from at least 4 periods, so one degree of freedom
  // remains.
  DeliverModel(end, x, f, 3, 4, TmTiming(f, m));
}

void CStat_Math::HM(int end, const double* x, const double* f, const double* m) {
  DeliverModel(end, x, f, 3, 4, HmTiming(f, m));
}

void CStat_Math::CL(int end, const double* x, const double* f, const double* m) {
  DeliverModel(end, x, f, 3, 4, ClTiming(f, m));
}

void CStat_Math::GII(int end, const double* x, const double* f, const double* m, const double* g) {
  DeliverModel(end, x, f, 3, 4, GiiTiming(f, m, g));
}

void CStat_Math::FAMA(int end, const double* x, const double* f, const double* m, const double* s, const double* h) {
  // Four coefficients here, but 6 periods are required, leaving at least two degrees of freedom.
  DeliverModel(end, x, f, 4, 6, [=](int i, double* row) {
    row[0] = m[i] - f[i];
    row[1] = s[i];
    row[2] = h[i];
  });
}

void CStat_Math::TM_3Factor(int end, const double* x, const double* f, const double* m, const double* s,
                            const double* h) {
  // The constant, the timing pair and the two factors make five coefficients, in that order in the
  // results.
  DeliverModel(end, x, f, 5, 6, WithFactors(TmTiming(f, m), s, h));
}

void CStat_Math::HM_3Factor(int end, const double* x, const double* f, const double* m, const double* s,
                            const double* h) {
  DeliverModel(end, x, f, 5, 6, WithFactors(HmTiming(f, m), s, h));
}

void CStat_Math::CL_3Factor(int end, const double* x, const double* f, const double* m, const double* s,
                            const double* h) {
  DeliverModel(end, x, f, 5, 6, WithFactors(ClTiming(f, m), s, h));
}

void CStat_Math::GII_3Factor(int end, const double* x, const double* f, const double* m, const double* s,
                             const double* h, const double* g) {
  DeliverModel(end, x, f, 5, 6, WithFactors(GiiTiming(f, m, g), s, h));
}

// Calls FitModel directly, so m_pResult and m_nResultCount keep what the last model left there.
double CStat_Math::CValue(int end, const double* x, const double* f, const double* m) {
  double values[3 * 3 + 1];
  const bool fitted = FitModel(end, x, f, 3, 4, [&](int i, double* row) {
    const double d = m[i] - f[i];
    // A d from -1e-10 to 0 counts as zero in both regressors, a tolerance HmTiming does not have:
    // -5e-11 gives the row 0, 0.
    row[0] = d < -1e-10 || d > 0 ? d : 0;
    row[1] = d < -1e-10 ? f[i] - m[i] : 0;
  }, values);
  if (!fitted) return 0;
  return std::isfinite(values[2]) ? values[2] : NOVALUE_DOUBLE;
}

// Works from sums in closed form, without matrices: one pass for the slope, a second for the
// residuals, which need alpha and beta first.
void CStat_Math::CAPM(int end, const double* x, const double* f, const double* m) {
  m_nResultCount = 0;
  const int n = end - m_nStart;
  if (end < 1 || n == 0) return;
  const double ybar = Avr(end, x, f);
  const double dbar = Avr(end, m, f);
  double centred = 0;
  double products = 0;
  double squares = 0;
  for (int i = m_nStart; i < end; ++i) {
    const double d = m[i] - f[i];
    centred += (d - dbar) * (d - dbar);
    products += (x[i] - f[i] - ybar) * (d - dbar);
    squares += d * d;
  }
  // With a market excess return that hardly varies the slope is undetermined, so the count stays
  // 0. The limit applies to the sum of squares, not to the variance.
  if (centred <= 1e-10) return;
  const double beta = products / centred;
  const double alpha = ybar - beta * dbar;
  double residuals = 0;
  for (int i = m_nStart; i < end; ++i) {
    const double e = x[i] - f[i] - alpha - beta * (m[i] - f[i]);
    residuals += e * e;
  }
  // Two periods fit the line exactly and leave no degree of freedom: the error is set to 0, and
  // both t values, divided by 0, end up as no-value.
  const double error = n - 2 <= 0 ? 0 : std::sqrt(residuals / (n - 2));
  // Algebraically the same as centred, computed from the raw squares that seAlpha needs as well.
  const double spread = squares - n * dbar * dbar;
  const double seBeta = error / std::sqrt(spread);
  const double seAlpha = error * std::sqrt(squares / n / spread);
  const double values[] = {alpha, beta, seAlpha, seBeta, alpha / seAlpha, beta / seBeta, error};
  Deliver(values, 7);
}

}  // namespace Qn::Core
