/*
 * Computes return, risk and regression measures over parallel arrays of periodic values, reading
 * from m_nStart up to but not including end. Averages and deviations are the base from which the
 * ratios are built; some ratios take beta or the tracking error as an argument, so the caller
 * computes those first over the same window. The guards answer 0 for a window that is too short,
 * while several compound and quotient measures turn a non-finite result into NOVALUE_DOUBLE.
 * JY_JBL and JY_ZXG return nothing and leave their outcome in m_nResultCount, the latter also
 * filling m_pResult.
 */
#include "core/math/CStat_Math.h"

#include <cmath>

#include "core/table/NoValue.h"

namespace Qn::Core {

namespace {

// The recurring guards, each true when the measure returns 0.
bool NoWindow(int end) { return end <= 0; }                                       // G0
// An end equal to start would make the averages divide by 0.
bool EmptyWindow(int end, int start) { return end <= 0 || end == start; }         // G1
// With start 3, end 4 holds one observation and is refused; end 5 is the first accepted.
bool UnderTwoObservations(int end, int start) { return end < 1 || end <= start + 1; }  // G2

double FiniteOrNoValue(double value) { return std::isfinite(value) ? value : NOVALUE_DOUBLE; }

}  // namespace

double CStat_Math::Avr(int end, const double* x) const {
  if (EmptyWindow(end, m_nStart)) return 0;
  double sum = 0;
  for (int i = m_nStart; i < end; ++i) sum += x[i];
  return sum / (end - m_nStart);
}

double CStat_Math::Avr(int end, const double* x, const double* b) const {
  if (EmptyWindow(end, m_nStart)) return 0;
  double sum = 0;
  for (int i = m_nStart; i < end; ++i) sum += x[i] - b[i];
  return sum / (end - m_nStart);
}

double CStat_Math::AveReturn(int end, const double* x) const { return NoWindow(end) ? 0 : Avr(end, x); }

double CStat_Math::AveRiskReturn(int end, const double* x, const double* f) const {
  return NoWindow(end) ? 0 : Avr(end, x, f);
}

// A period loss beyond 100 % makes the product negative and the mean
// undefined: the sentinel, not NaN.
double CStat_Math::GeoAveReturn(int end, const double* x) const {
  if (EmptyWindow(end, m_nStart)) return 0;
  double product = 1;
  for (int i = m_nStart; i < end; ++i) product *= 1 + x[i];
  // The root is taken through the logarithm: returns 0.21 and 0 give a product of 1.21 and a mean
  // of 0.1. A loss of exactly 100 % gives log(0), then exp of minus infinity, and so a finite -1.
  return FiniteOrNoValue(std::exp(std::log(product) / (end - m_nStart)) - 1);
}

double CStat_Math::GeoAveRiskReturn(int end, const double* x, const double* f) const {
  if (EmptyWindow(end, m_nStart)) return 0;
  double product = 1;
  for (int i = m_nStart; i < end; ++i) product *= 1 + x[i] - f[i];
  return FiniteOrNoValue(std::exp(std::log(product) / (end - m_nStart)) - 1);
}

double CStat_Math::Std(int end, const double* x) const {
  if (UnderTwoObservations(end, m_nStart)) return 0;
  const double a = Avr(end, x);
  double sum = 0;
  for (int i = m_nStart; i < end; ++i) sum += (x[i] - a) * (x[i] - a);
  return std::sqrt(sum / Divisor(end - m_nStart));
}

double CStat_Math::BelowStd(int end, const double* x) const {
  if (UnderTwoObservations(end, m_nStart)) return 0;
  const double a = Avr(end, x);
  double sum = 0;
  for (int i = m_nStart; i < end; ++i) {
    // Only values under the mean add to the sum, but the divisor still comes from the whole
    // window's length.
    if (x[i] < a) sum += (x[i] - a) * (x[i] - a);
  }
  return std::sqrt(sum / Divisor(end - m_nStart));
}

double CStat_Math::Cov(int end, const double* x, const double* b) const {
  if (UnderTwoObservations(end, m_nStart)) return 0;
  const double ax = Avr(end, x);
  const double ab = Avr(end, b);
  double sum = 0;
  for (int i = m_nStart; i < end; ++i) sum += (x[i] - ax) * (b[i] - ab);
  return sum / Divisor(end - m_nStart);
}

double CStat_Math::TrackError(int end, const double* x, const double* b) const {
  if (UnderTwoObservations(end, m_nStart)) return 0;
  // Deviations are taken around the mean difference, so a constant lead over b gives 0.
  const double a = Avr(end, x, b);
  double sum = 0;
  for (int i = m_nStart; i < end; ++i) sum += (x[i] - b[i] - a) * (x[i] - b[i] - a);
  return std::sqrt(sum / Divisor(end - m_nStart));
}

double CStat_Math::Beta(int end, const double* x, const double* f, const double* m) const {
  if (NoWindow(end)) return 0;
  const double a = Avr(end, x, f);
  const double c = Avr(end, m, f);
  double numerator = 0;
  double denominator = 0;
  for (int i = m_nStart; i < end; ++i) {
    numerator += (x[i] - f[i] - a) * (m[i] - f[i] - c);
    denominator += (m[i] - f[i] - c) * (m[i] - f[i] - c);
  }
  // Covariance and variance would share the same divisor, so the plain sums suffice. An empty
  // window or a single observation leaves the denominator at 0 and returns 0.
  return denominator == 0 ? 0 : numerator / denominator;
}

double CStat_Math::Alpha(int end, double beta, const double* x, const double* f, const double* m) const {
  if (UnderTwoObservations(end, m_nStart)) return 0;
  // Algebraically the same value as Jensen, but the guard here also returns 0 for a single
  // observation, which Jensen still evaluates.
  return Avr(end, x, f) - beta * Avr(end, m, f);
}

double CStat_Math::Jensen(int end, double beta, const double* x, const double* f, const double* m) const {
  if (NoWindow(end)) return 0;
  // With means of 0.10 for x, 0.02 for f and 0.08 for m, and beta 1.5, the expected return is 0.11
  // and the result -0.01.
  return Avr(end, x) - (Avr(end, f) + (Avr(end, m) - Avr(end, f)) * beta);
}

double CStat_Math::Sharpe(int end, double risk, const double* x, const double* f) const {
  if (NoWindow(end) || risk == 0) return 0;
  return (Avr(end, x) - Avr(end, f)) / risk;
}

double CStat_Math::Treynor(int end, double beta, const double* x, const double* f) const {
  if (NoWindow(end) || beta == 0) return 0;
  return (Avr(end, x) - Avr(end, f)) / beta;
}

double CStat_Math::IFRatio(int end, double trackError, const double* x, const double* b) const {
  if (NoWindow(end) || trackError == 0) return 0;
  return Avr(end, x, b) / trackError;
}

double CStat_Math::NoSystemRisk(int end, double slope, double intercept, const double* y, const double* x2) const {
  const int n = end - m_nStart;
  // The divisor is n - 2 because the line has two fitted parameters, so at least three
  // observations are needed.
  if (NoWindow(end) || n - 2 <= 0) return 0;
  double squares = 0;
  double sum = 0;
  double products = 0;
  for (int i = m_nStart; i < end; ++i) {
    squares += y[i] * y[i];
    sum += y[i];
    products += y[i] * x2[i];
  }
  // This short form of the residual sum of squares holds only when slope and intercept are the
  // least-squares fit of y on x2 over this window. For y = 1, 2, 4 and x2 = 1, 2, 3, slope 1.5 and
  // intercept -2/3 give 21 + 4.667 - 25.5 = 0.167.
  const double variance = (squares - intercept * sum - slope * products) / (n - 2);
  // Rounding can push a nearly perfect fit slightly below 0, where the square root would be NaN.
  return variance < 0 ? 0 : std::sqrt(variance);
}

double CStat_Math::MSquare(int end, const double* x, const double* f, const double* m) const {
  if (NoWindow(end)) return 0;
  const double sx = Std(end, x);
  // Weights f and x so that their weighted deviations equal that of m: deviations of 0 for f, 0.2
  // for x and 0.1 for m give w = 0.5. Equal deviations for f and x divide by 0 and end as the
  // sentinel.
  const double w = (Std(end, m) - sx) / (Std(end, f) - sx);
  return FiniteOrNoValue(w * Avr(end, f) + (1 - w) * Avr(end, x) - Avr(end, m));
}

double CStat_Math::DecisionCoeff(int end, const double* x, const double* b) const {
  if (NoWindow(end)) return 0;
  const double c = Cov(end, x, b);
  const double sx = Std(end, x);
  const double sb = Std(end, b);
  // Phrased as a negation so that a NaN deviation also returns 0.
  if (!(sx > 0 && sb > 0)) return 0;
  // Cov and Std use the same Divisor, which therefore cancels in the quotient.
  const double r = c / (sx * sb);
  return r * r;
}

double CStat_Math::MCV(int end, const double* x, const double* f, const double* m) const {
  const double beta = Beta(end, x, f, m);
  const double j = Jensen(end, beta, x, f, m);
  // There is no window guard here: with fewer than two observations both deviations are 0, and 0 /
  // 0 ends as the sentinel, not as 0.
  const double ratio = Std(end, x) / Std(end, m);
  return FiniteOrNoValue((j / (ratio - beta)) / std::fabs(Avr(end, m) - Avr(end, f)));
}

void CStat_Math::JY_JBL(int end, const double* x, const double*, const double* b) {
  if (EmptyWindow(end, m_nStart)) {
    m_nResultCount = 0;
    return;
  }
  // An odd count puts the extra observation in the second part: five observations split into two
  // and three.
  const int half = m_nStart + (end - m_nStart) / 2;
  // Whether the fund's compound return beats the benchmark's mean over
  // [from, to), and whether it does not; with NaN both are false.
  auto compare = [&](int from, int to, bool& wins, bool& loses) {
    double product = 1;
    double sum = 0;
    for (int i = from; i < to; ++i) {
      product *= 1 + x[i];
      sum += b[i];
    }
    const double mb = sum / (to - from);
    const double cx = product - 1;
    wins = mb < cx;
    loses = mb >= cx;
  };
  bool wins1, loses1, wins2, loses2;
  compare(m_nStart, half, wins1, loses1);
  compare(half, end, wins2, loses2);
  // The count field itself carries the verdict: 1 when x wins both halves, 2 when it wins neither,
  // 3 for the first only and 4 for the second only.
  if (wins1 && wins2) m_nResultCount = 1;
  else if (loses1 && loses2) m_nResultCount = 2;
  else if (wins1 && loses2) m_nResultCount = 3;
  else if (loses1 && wins2) m_nResultCount = 4;
}

void CStat_Math::JY_ZXG(int end, const double* x, const double*, const double* b, int lags) {
  const int n = end - m_nStart;
  // lags + 1 values must fit the buffer.
  if (NoWindow(end) || n < lags || lags < 0 || lags >= RESULT_CAPACITY) {
    m_nResultCount = 0;
    return;
  }
  const double c = Avr(end, x, b);
  double s0 = 0;
  for (int i = m_nStart; i < end; ++i) s0 += (x[i] - c) * (x[i] - c);
  double values[RESULT_CAPACITY];
  double squares = 0;
  for (int j = 1; j <= lags; ++j) {
    double sj = 0;
    // A lag as long as the window finds no pairs, so its value is 0.
    for (int k = m_nStart; k + j < end; ++k) sj += (x[k] - c) * (x[k + j] - c);
    values[j - 1] = sj / s0;
    squares += values[j - 1] * values[j - 1];
  }
  // The last slot holds n times the sum of squares, as in the Box-Pierce statistic: n = 10 with
  // values 0.3 and -0.1 gives 1.
  values[lags] = n * squares;
  // A series without variation has no autocorrelation.
  m_nResultCount = 0;
  // A non-finite value at any lag carries into the squares, so testing this one entry covers them
  // all.
  if (std::isfinite(values[lags])) Deliver(values, lags + 1);
}

// Replaces the earlier results. No bound is tested here, so the caller keeps count within the
// capacity, as JY_ZXG does by limiting lags.
void CStat_Math::Deliver(const double* values, int count) {
  m_nResultCount = 0;
  for (int i = 0; i < count; ++i) m_pResult[m_nResultCount++] = FiniteOrNoValue(values[i]);
}

}  // namespace Qn::Core
