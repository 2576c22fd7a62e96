#pragma once
// CStat_Math: performance, risk and timing-model measures over a window of
// period returns held in caller-owned arrays. Every measure works on the
// indexes from m_nStart up to, not including, its end argument (n = end -
// m_nStart). Returns are fractions; nothing is annualised. A result that
// floating-point arithmetic cannot give as a finite number is reported as
// the no-value sentinel (a single figure) or a result count of 0 (a model
// whose coefficients cannot be determined), so grids show "--".
#include <functional>

namespace Qn::Core {

class CStat_Math {
 public:
  static constexpr int RESULT_CAPACITY = 100;

  CStat_Math() = default;
  virtual ~CStat_Math() = default;

  // Arithmetic mean of x, and of x - b.
  double Avr(int end, const double* x) const;
  double Avr(int end, const double* x, const double* b) const;
  double AveReturn(int end, const double* x) const;
  double AveRiskReturn(int end, const double* x, const double* f) const;
  double GeoAveReturn(int end, const double* x) const;
  double GeoAveRiskReturn(int end, const double* x, const double* f) const;
  double Std(int end, const double* x) const;
  // Deviation of the observations strictly below the mean, over the whole
  // window's divisor.
  double BelowStd(int end, const double* x) const;
  double Cov(int end, const double* x, const double* b) const;
  double TrackError(int end, const double* x, const double* b) const;
  double Beta(int end, const double* x, const double* f, const double* m) const;
  double Alpha(int end, double beta, const double* x, const double* f, const double* m) const;
  double Jensen(int end, double beta, const double* x, const double* f, const double* m) const;
  double Sharpe(int end, double risk, const double* x, const double* f) const;
  double Treynor(int end, double beta, const double* x, const double* f) const;
  double IFRatio(int end, double trackError, const double* x, const double* b) const;
  // Residual standard error of the line y = intercept + slope * x2.
  double NoSystemRisk(int end, double slope, double intercept, const double* y, const double* x2) const;
  double MSquare(int end, const double* x, const double* f, const double* m) const;
  double DecisionCoeff(int end, const double* x, const double* b) const;
  double MCV(int end, const double* x, const double* f, const double* m) const;
  // Win-or-lose class of the two halves of the window, in m_nResultCount:
  // 1 wins both, 2 neither, 3 the first only, 4 the second only.
  void JY_JBL(int end, const double* x, const double*, const double* b);
  // Autocorrelations of lags 1 to lags, then the Box-Pierce statistic, in
  // m_pResult; refused (count 0) unless 0 <= lags < RESULT_CAPACITY.
  void JY_ZXG(int end, const double* x, const double*, const double* b, int lags);
  double Stutzer(int end, const double*, const double*, const double*) const { return 0; }
  void Brinson(int end, const double*, const double*, const double*) const {}
  void JY_SPE(int end, const double*, const double*, const double*) const {}

  // Timing models: least squares of x - f on a constant and the model's
  // regressors (d = m - f). Each delivers its coefficients, their standard
  // errors, their t values and R2 in m_pResult.
  void TM(int end, const double* x, const double* f, const double* m);
  void HM(int end, const double* x, const double* f, const double* m);
  void CL(int end, const double* x, const double* f, const double* m);
  void GII(int end, const double* x, const double* f, const double* m, const double* g);
  void FAMA(int end, const double* x, const double* f, const double* m, const double* s, const double* h);
  void TM_3Factor(int end, const double* x, const double* f, const double* m, const double* s, const double* h);
  void HM_3Factor(int end, const double* x, const double* f, const double* m, const double* s, const double* h);
  void CL_3Factor(int end, const double* x, const double* f, const double* m, const double* s, const double* h);
  void GII_3Factor(int end, const double* x, const double* f, const double* m, const double* s, const double* h,
                   const double* g);
  // The coefficient of the second timing regressor of the Henriksson-Merton
  // form; 0 for too short a window, the no-value sentinel for a singular
  // design.
  double CValue(int end, const double* x, const double* f, const double* m);
  // Single-index regression of x - f on m - f: alpha, beta, their standard
  // errors, their t values and the residual standard error.
  void CAPM(int end, const double* x, const double* f, const double* m);

  int m_nStart = 0;
  int m_nStdType = 0;  // 1 divides sums of squares by n, otherwise by n - 1
  double m_pResult[RESULT_CAPACITY] = {};
  int m_nResultCount = 0;

 private:
  // Fills one period's regressors after the constant.
  using Regressors = std::function<void(int period, double* row)>;
  // Least squares with p coefficients; out receives b, se, t (p values each)
  // and R2. false when the window has fewer than fewest observations.
  bool FitModel(int end, const double* x, const double* f, int p, int fewest, const Regressors& regressors,
                double* out) const;
  void DeliverModel(int end, const double* x, const double* f, int p, int fewest, const Regressors& regressors);
  // Stores values in m_pResult; a value that is not finite is stored as the
  // no-value sentinel.
  void Deliver(const double* values, int count);
  // The divisor of the sums of squares chosen by m_nStdType.
  double Divisor(int n) const { return m_nStdType == 1 ? n : n - 1; }
};

}  // namespace Qn::Core
