/*
 * Checks the fund statistics of CStat_Math against known figures. A calculator is given its first
 * index in m_nStart and its divisor mode in m_nStdType, and each measure then takes an exclusive
 * end index and the return series. Most measures return a double, while JY_JBL and JY_ZXG leave
 * their outcome in m_nResultCount and m_pResult. The larger tests are tables of lambdas, each run
 * on a new calculator so that no case sees the state of another. Degenerate input is covered by
 * two rules: some cases must give exactly 0, others NOVALUE_DOUBLE.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/math/CStat_Math.h"
#include "core/table/NoValue.h"

using namespace Qn::Core;

namespace {

// Six periods at indexes 1 to 6; index 0 lies outside the window and would
// spoil every figure if it were read. Expected values were computed
// independently with Python's statistics module.
const double kFund[] = {0.5, 0.02, -0.01, 0.03, 0.015, -0.02, 0.01};
const double kRiskFree[] = {0.9, 0.001, 0.0012, 0.0011, 0.001, 0.0009, 0.001};
const double kMarket[] = {-0.7, 0.015, -0.005, 0.02, 0.01, -0.015, 0.012};
// Stands in for a risk-free rate, a market or a benchmark that contributes nothing.
const double kZeros[7] = {};
// One past the last index: with a start of 1 the window holds 7 - 1 = 6 observations.
constexpr int kSeriesEnd = 7;

// Mode 0 divides squared deviations by n - 1 and mode 1 by n. The start of 1 keeps index 0 out, so
// tests with shorter arrays set m_nStart back to 0 themselves.
CStat_Math Window(int stdType) {
  CStat_Math stat;
  stat.m_nStart = 1;
  stat.m_nStdType = stdType;
  return stat;
}

}  // namespace

TEST(StatMath, MeasuresOverTheWindow) {
  struct Case {
    const char* name;
    int stdType;
    std::function<double(CStat_Math&)> measure;
    double expected;
  };
  const double* x = kFund;
  const double* f = kRiskFree;
  const double* m = kMarket;
  const int e = kSeriesEnd;
  // Passed as a constant to the measures that need a beta, so an error in Beta fails its own case
  // and does not spread to Alpha, Treynor and the others.
  const double beta = 1.3956008495118306;
  // The fund's returns sum to 0.045, so Avr is 0.045 / 6 = 0.0075. The squared deviations sum to
  // 0.0017875; divided by 5 the root is 0.018908, divided by 6 it is 0.017260. BelowStd takes only
  // the two returns below the mean, 0.0010625 in all, but still divides by 5 or 6.
  const Case cases[] = {
      {"Avr", 0, [&](CStat_Math& s) { return s.Avr(e, x); }, 0.0075},
      {"AveRiskReturn", 0, [&](CStat_Math& s) { return s.AveRiskReturn(e, x, f); }, 0.006466666666666666},
      {"GeoAveReturn", 0, [&](CStat_Math& s) { return s.GeoAveReturn(e, x); }, 0.007351445117633304},
      {"GeoAveRiskReturn", 0, [&](CStat_Math& s) { return s.GeoAveRiskReturn(e, x, f); }, 0.006318206569789542},
      {"Std n-1", 0, [&](CStat_Math& s) { return s.Std(e, x); }, 0.01890767040118904},
      {"Std n", 1, [&](CStat_Math& s) { return s.Std(e, x); }, 0.017260262647673316},
      {"BelowStd n-1", 0, [&](CStat_Math& s) { return s.BelowStd(e, x); }, 0.014577379737113252},
      {"BelowStd n", 1, [&](CStat_Math& s) { return s.BelowStd(e, x); }, 0.013307266185559427},
      {"Cov n-1", 0, [&](CStat_Math& s) { return s.Cov(e, x, m); }, 0.00024849999999999997},
      {"Cov n", 1, [&](CStat_Math& s) { return s.Cov(e, x, m); }, 0.00020708333333333332},
      {"TrackError", 0, [&](CStat_Math& s) { return s.TrackError(e, x, m); }, 0.00621825270205921},
      {"Beta", 0, [&](CStat_Math& s) { return s.Beta(e, x, f, m); }, beta},
      {"Alpha", 0, [&](CStat_Math& s) { return s.Alpha(e, beta, x, f, m); }, -0.0006974176941607303},
      {"Jensen", 0, [&](CStat_Math& s) { return s.Jensen(e, beta, x, f, m); }, -0.0006974176941607312},
      {"Sharpe", 0, [&](CStat_Math& s) { return s.Sharpe(e, s.Std(e, x), x, f); }, 0.34201287252500445},
      {"Treynor", 0, [&](CStat_Math& s) { return s.Treynor(e, beta, x, f); }, 0.004633607574062922},
      {"IFRatio", 0, [&](CStat_Math& s) { return s.IFRatio(e, s.TrackError(e, x, m), x, m); }, 0.2144225069675589},
      // Residual error of the excess-return regression (its slope and intercept).
      {"NoSystemRisk", 0,
       [&](CStat_Math& s) {
         // NoSystemRisk gets excess returns, not raw ones, so the risk-free rate is taken off both
         // series first. Index 0 is filled too, but lies outside the window.
         std::vector<double> y(7), d(7);
         for (int i = 0; i < 7; ++i) y[i] = x[i] - f[i], d[i] = m[i] - f[i];
         return s.NoSystemRisk(e, beta, -0.0006974176941607303, y.data(), d.data());
       },
       0.003684630514715559},
      {"MSquare", 0, [&](CStat_Math& s) { return s.MSquare(e, x, f, m); }, -0.0005786204205919451},
      {"DecisionCoeff", 0, [&](CStat_Math& s) { return s.DecisionCoeff(e, x, m); }, 0.9695055178684737},
      {"MCV", 0, [&](CStat_Math& s) { return s.MCV(e, x, f, m); }, -6.492445260078975},
      {"Stutzer", 0, [&](CStat_Math& s) { return s.Stutzer(e, x, f, m); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStat_Math stat = Window(c.stdType);
    // The tolerance is absolute for figures up to 1 and relative above that, so MCV at about -6.49
    // may differ by 6.5e-12.
    EXPECT_NEAR(c.measure(stat), c.expected, 1e-12 * std::fmax(1, std::fabs(c.expected)));
  }
}

TEST(StatMath, ShortWindowsAndZeroArgumentsGiveZero) {
  struct Case {
    const char* name;
    std::function<double(CStat_Math&)> measure;
  };
  const double* x = kFund;
  const double* f = kRiskFree;
  const double* m = kMarket;
  // With the start at 1 and the end at 2, only the value 3 is observed, and one value has no n - 1
  // divisor.
  const double two[] = {1, 3};
  // 0.5 is exact in binary, so its sum and mean are exact and the spread is a true 0, not a small
  // rounding residue that would pass a zero check.
  const double halves[] = {0.5, 0.5, 0.5, 0.5};
  const double values[] = {0.1, 0.2, 0.3, 0.4};
  const Case cases[] = {
      {"Avr of an empty window", [&](CStat_Math& s) { return s.Avr(1, x); }},
      {"Avr with end 0", [&](CStat_Math& s) { return s.Avr(0, x); }},
      {"Std of one observation", [&](CStat_Math& s) { return s.Std(2, two); }},
      {"Alpha of one observation", [&](CStat_Math& s) { return s.Alpha(2, 1, x, f, m); }},
      {"Sharpe with zero risk", [&](CStat_Math& s) { return s.Sharpe(kSeriesEnd, 0, x, f); }},
      {"Treynor with zero beta", [&](CStat_Math& s) { return s.Treynor(kSeriesEnd, 0, x, f); }},
      {"IFRatio with zero tracking error", [&](CStat_Math& s) { return s.IFRatio(kSeriesEnd, 0, x, m); }},
      {"NoSystemRisk of two observations", [&](CStat_Math& s) { return s.NoSystemRisk(3, 1, 0, x, m); }},
      // A market excess return of exactly 0.5 in every period has no spread.
      {"Beta of a constant market", [&](CStat_Math& s) { return s.Beta(4, values, kZeros, halves); }},
      {"DecisionCoeff of zeros", [&](CStat_Math& s) { return s.DecisionCoeff(kSeriesEnd, x, kZeros); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStat_Math stat = Window(0);
    // Compared exactly: a NaN or a tiny quotient from an unguarded division would fail here.
    EXPECT_EQ(c.measure(stat), 0);
  }
}

TEST(StatMath, StdDivisorFollowsTheMode) {
  const double two[] = {1, 3};
  CStat_Math stat = Window(0);
  stat.m_nStart = 0;
  // The mean is 2 and the squared deviations sum to 2, so mode 0 gives the root of 2 / 1 and mode
  // 1 the root of 2 / 2.
  EXPECT_DOUBLE_EQ(stat.Std(2, two), std::sqrt(2.0));
  stat.m_nStdType = 1;
  EXPECT_DOUBLE_EQ(stat.Std(2, two), 1);
}

TEST(StatMath, BelowStdSkipsTheMeanButKeepsTheDivisor) {
  // Mean 2: only 0 lies below it; 2 adds nothing.
  const double x[] = {0, 2, 2, 4};
  CStat_Math stat = Window(0);
  stat.m_nStart = 0;
  // The only shortfall squared is 4, and the divisor is 4 - 1 = 3, taken from all four
  // observations and not from the one that counts.
  EXPECT_DOUBLE_EQ(stat.BelowStd(4, x), std::sqrt(4.0 / 3));
}

TEST(StatMath, NoSystemRiskOfANegativeResidualSumIsZero) {
  // With a beta of 0 the slope term vanishes, leaving 3 - 3.0000003. The root of that negative sum
  // would be NaN, so the result has to be set to 0 before the root is taken.
  const double y[] = {1, 1, 1};
  const double x2[] = {0, 0, 0};
  CStat_Math stat = Window(0);
  stat.m_nStart = 0;
  // sum y^2 - 1.0000001 * sum y < 0
  EXPECT_EQ(stat.NoSystemRisk(3, 0, 1.0000001, y, x2), 0);
}

TEST(StatMath, NonFiniteResultsAreNoValue) {
  struct Case {
    const char* name;
    std::function<double(CStat_Math&)> measure;
  };
  const double flat[] = {0.01, 0.01, 0.01, 0.01};
  const double market[] = {0.02, -0.01, 0.03, 0.0};
  const double riskFree[] = {0.001, 0.001, 0.001, 0.001};
  // The growth factors are 1.1, -0.5, 1.2 and 1.1. Their product is -0.726, which has no real
  // fourth root, so the geometric mean is not a number.
  const double ruin[] = {0.1, -1.5, 0.2, 0.1};
  const Case cases[] = {
      // A fund as riskless as the risk-free rate: w = x / 0.
      {"MSquare", [&](CStat_Math& s) { return s.MSquare(4, flat, riskFree, market); }},
      // A fund without deviation has beta 0 and a deviation ratio of 0: j / 0.
      {"MCV", [&](CStat_Math& s) { return s.MCV(4, flat, riskFree, market); }},
      {"MCV with no window", [&](CStat_Math& s) { return s.MCV(0, flat, riskFree, market); }},
      // A loss beyond 100 % in one period.
      {"GeoAveReturn", [&](CStat_Math& s) { return s.GeoAveReturn(4, ruin); }},
      {"GeoAveRiskReturn", [&](CStat_Math& s) { return s.GeoAveRiskReturn(4, ruin, riskFree); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStat_Math stat = Window(0);
    stat.m_nStart = 0;
    // NaN compares unequal to everything, so this also fails if a non-finite result gets through
    // unconverted.
    EXPECT_EQ(c.measure(stat), NOVALUE_DOUBLE);
  }
}

// The window is split in two, and the fund is compared with the benchmark in each half. Class 1
// wins both, 2 wins neither, 3 wins only the first and 4 only the second. With an odd count the
// first half is the shorter one: 3 observations split into 1 and 2.
TEST(StatMath, WinOrLoseClassOfTheTwoHalves) {
  struct Case {
    int start, end;
    std::vector<double> fund, bench;
    int code;
  };
  const Case cases[] = {
      // Three observations: index 0 is the first half, 1 and 2 the second.
      {0, 3, {0.1, 0.1, 0.1}, {0.0, 0.0, 0.0}, 1},
      {0, 3, {0.0, 0.0, 0.0}, {0.1, 0.1, 0.1}, 2},
      {0, 3, {0.1, 0.0, 0.0}, {0.0, 0.1, 0.1}, 3},
      {0, 3, {0.0, 0.1, 0.1}, {0.1, 0.0, 0.0}, 4},
      // A tie is no win: 0.5 compounded once equals a mean of 0.5.
      {0, 2, {0.5, 0.25}, {0.5, 0.0}, 4},
      // Indexes 2 to 4 and 5 to 7; the others would change the class.
      {2, 8, {-1, -1, 0.1, 0.1, 0.1, 0, 0, 0, -1}, {9, 9, 0, 0, 0, 0.1, 0.1, 0.1, 9}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CStat_Math stat;
    stat.m_nStart = c.start;
    stat.JY_JBL(c.end, c.fund.data(), nullptr, c.bench.data());
    EXPECT_EQ(stat.m_nResultCount, c.code);
  }
  // An empty window sets 0; an empty first half (NaN mean) keeps the count.
  CStat_Math stat;
  // Set to 7, which is no class, to tell a call that writes the count from one that leaves it
  // alone.
  stat.m_nResultCount = 7;
  stat.JY_JBL(0, kFund, nullptr, kMarket);
  EXPECT_EQ(stat.m_nResultCount, 0);
  stat.m_nResultCount = 7;
  stat.JY_JBL(1, kFund, nullptr, kMarket);
  EXPECT_EQ(stat.m_nResultCount, 7);
}

TEST(StatMath, AutocorrelationAndBoxPierce) {
  CStat_Math stat = Window(0);
  // The result holds one autocorrelation for each lag, followed by the Box-Pierce statistic, so 3
  // lags give 4 values. The last is 6 observations times the sum of the squared correlations: 6 *
  // 0.349773 = 2.098636.
  stat.JY_ZXG(kSeriesEnd, kFund, nullptr, kZeros, 3);
  // An assertion, because the loop below reads four results and must not run with fewer.
  ASSERT_EQ(stat.m_nResultCount, 4);
  const double expected[] = {-0.4020979020979021, -0.2517482517482517, 0.3531468531468532, 2.0986356301041615};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(stat.m_pResult[i], expected[i], 1e-12) << i;

  struct Case {
    int lags;
    int count;
  };
  // Six observations in the window; lags + 1 values must fit the buffer.
  const Case cases[] = {{6, 7}, {7, 0}, {0, 1}, {-1, 0}};
  // As many lags as observations is still accepted, one more is not. Zero lags leave only the
  // statistic, hence a count of 1. The calculator is reused, so a count of 0 shows that a refused
  // call clears the previous result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lags);
    stat.JY_ZXG(kSeriesEnd, kFund, nullptr, kZeros, c.lags);
    EXPECT_EQ(stat.m_nResultCount, c.count);
  }
}

TEST(StatMath, AutocorrelationRefusesLagsBeyondTheBuffer) {
  std::vector<double> x(200), b(200);
  for (int i = 0; i < 200; ++i) x[i] = std::sin(i * 0.7) / 100;
  CStat_Math stat;
  // 99 correlations and the statistic make 100 values, the most accepted. With 200 observations
  // the series is long enough for 100 and 150 lags as well, so only the buffer can be what refuses
  // them.
  stat.JY_ZXG(200, x.data(), nullptr, b.data(), 99);
  EXPECT_EQ(stat.m_nResultCount, 100);
  for (int lags : {100, 150}) {
    stat.JY_ZXG(200, x.data(), nullptr, b.data(), lags);
    EXPECT_EQ(stat.m_nResultCount, 0) << lags;
  }
  // A series without variation has no autocorrelation.
  const double flat[] = {0.01, 0.01, 0.01, 0.01};
  stat.JY_ZXG(4, flat, nullptr, kZeros, 2);
  EXPECT_EQ(stat.m_nResultCount, 0);
}

TEST(StatMath, CopiesOwnTheirResults) {
  CStat_Math original = Window(0);
  original.JY_ZXG(kSeriesEnd, kFund, nullptr, kZeros, 1);
  const double first = original.m_pResult[0];
  CStat_Math copy(original);
  CStat_Math assigned;
  assigned = original;
  original.JY_ZXG(kSeriesEnd, kFund, nullptr, kZeros, 2);
  // The first correlation does not depend on the number of lags, so the second JY_ZXG call alone
  // would not reveal a shared buffer. Writing 42 does.
  original.m_pResult[0] = 42;
  for (const CStat_Math* s : {&copy, &assigned}) {
    EXPECT_EQ(s->m_nStart, 1);
    EXPECT_EQ(s->m_nResultCount, 2);
    EXPECT_EQ(s->m_pResult[0], first);
  }
}
