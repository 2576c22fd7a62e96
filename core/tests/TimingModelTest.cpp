/*
 * Checks regressions that explain a fund's excess return by the market's, with optional timing and
 * factor terms. Each model reads its series from m_nStart up to an exclusive end index, then
 * leaves its numbers in m_pResult and their count in m_nResultCount. Expected values come from
 * independent calculations, from exactly constructed data, or from another routine that must
 * agree. Windows that are too short and designs that cannot be solved must leave a count of 0, so
 * callers have to look at the count before reading results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/math/CStat_Math.h"
#include "core/math/math_method.h"
#include "core/table/NoValue.h"

using namespace Qn::Core;

namespace {

// Ten periods at indexes 1 to 10 (index 0 would spoil every fit if read).
const double x[] = {9, 0.021, -0.013, 0.034, 0.008, -0.027, 0.015, 0.006, -0.004, 0.029, 0.011};
const double f[] = {9, 0.001, 0.0011, 0.0012, 0.001, 0.0009, 0.001, 0.0011, 0.0012, 0.001, 0.0008};
const double m[] = {9, 0.018, -0.009, 0.025, 0.004, -0.031, 0.012, 0.009, -0.006, 0.022, 0.003};
const double s[] = {9, 0.003, -0.002, 0.006, 0.001, -0.004, 0.002, -0.001, 0.005, -0.003, 0.004};
const double h[] = {9, -0.001, 0.004, -0.002, 0.003, 0.001, -0.005, 0.002, 0.000, 0.006, -0.002};
const double g[] = {9, 0.0005, 0.0002, 0.0009, 0.0001, 0.0012, 0.0003, 0.0000, 0.0007, 0.0004, 0.0010};
// The end is exclusive: with a start of 1, the models use indexes 1 to 10.
constexpr int kPeriodsEnd = 11;

// The start index must be set before a model runs; otherwise the 9 placed at index 0 could enter
// the fit.
CStat_Math FromIndexOne() {
  CStat_Math stat;
  stat.m_nStart = 1;
  return stat;
}

// Copies the results out, so that one run can be kept while the same object runs another model.
std::vector<double> Results(const CStat_Math& stat) {
  return std::vector<double>(stat.m_pResult, stat.m_pResult + stat.m_nResultCount);
}

}  // namespace

// Coefficients, standard errors, t values and R2 computed independently by
// exact rational least squares in Python.
TEST(TimingModel, ModelsDeliverCoefficientsErrorsTValuesAndR2) {
  struct Case {
    const char* name;
    std::function<void(CStat_Math&)> model;
    std::vector<double> expected;
  };
  // Apart from CAPM, a model with k coefficients delivers k coefficients, k standard errors, k t
  // values and R2, which is 3k + 1 numbers: 10, 13 or 16 here. The t value is coefficient over
  // error, for TM's first 0.0011527 / 0.0017564 = 0.6563. HM and CL are the same fit in different
  // columns, so they share alpha and R2, and CL's third coefficient less its second is HM's timing
  // term: 1.24839 - 0.95242 = 0.29597.
  const Case cases[] = {
      {"TM", [](CStat_Math& st) { st.TM(kPeriodsEnd, x, f, m); },
       {0.0011526945658312353, 1.1255879332237653, 6.3275902641035096, 0.0017564025646415475,
        0.081662794632529803, 4.2018109337509379, 0.65628153194281003, 13.783362892351901, 1.5059197959806578,
        0.96560962667267092}},
      {"HM", [](CStat_Math& st) { st.HM(kPeriodsEnd, x, f, m); },
       {0.00093223142520769929, 1.2483924512948863, 0.29596916230489195, 0.0024457726053949791,
        0.17824711403289786, 0.29411822180362851, 0.38116030212757612, 7.0037176089396818, 1.0062931854065786,
        0.96022241504476791}},
      {"CL", [](CStat_Math& st) { st.CL(kPeriodsEnd, x, f, m); },
       {0.00093223142520769929, 0.9524232889899944, 1.2483924512948863, 0.0024457726053949791,
        0.16074154452649031, 0.17824711403289786, 0.38116030212757612, 5.9251843808993288, 7.0037176089396818,
        0.96022241504476791}},
      {"GII", [](CStat_Math& st) { st.GII(kPeriodsEnd, x, f, m, g); },
       {-0.0019286950921183104, 1.1616993228820394, 8.7457709002664661, 0.0014563799360655593,
        0.052419275204053192, 2.166772457866426, -1.3243076510163414, 22.161682288812223, 4.0363125664234429,
        0.98631610057578334}},
      {"FAMA", [](CStat_Math& st) { st.FAMA(kPeriodsEnd, x, f, m, s, h); },
       {0.0028614035192859413, 1.0626310426028549, 0.26538913479979354, -0.13864582319698532,
        0.0017638466513165622, 0.10593045886957507, 0.68100175542378305, 0.65806465608632947, 1.6222518647809581,
        10.031402242023702, 0.38970403921300256, -0.21068723553935528, 0.9584792098647742}},
      {"TM_3Factor", [](CStat_Math& st) { st.TM_3Factor(kPeriodsEnd, x, f, m, s, h); },
       {-1.4093476568347499e-05, 1.0779161700390218, 8.2674930093596384, 0.68439764428066063, 0.11982137404487873,
        0.0021897982548635874, 0.090673593775936381, 4.5782416757031239, 0.62503786574872378, 0.57880199399842847,
        -0.0064359703169210199, 11.887873030627436, 1.8058227579455863, 1.0949698918813993, 0.20701617355728058,
        0.97486937956753972}},
      {"HM_3Factor", [](CStat_Math& st) { st.HM_3Factor(kPeriodsEnd, x, f, m, s, h); },
       {-0.00049497369300422346, 1.2637082443827821, 0.42661110886867776, 0.62465372000550246, 0.068531147465777001,
        0.0031518354737647926, 0.1889560572286621, 0.33868111735248263, 0.70979238949462364, 0.6492539763269447,
        -0.15704299831773552, 6.6878419401687985, 1.2596247237033942, 0.88005130690434652, 0.10555368155537762,
        0.96848112309164192}},
      {"CL_3Factor", [](CStat_Math& st) { st.CL_3Factor(kPeriodsEnd, x, f, m, s, h); },
       {-0.00049497369300422346, 0.83709713551410436, 1.2637082443827821, 0.62465372000550246, 0.068531147465777001,
        0.0031518354737647926, 0.20562144557211517, 0.1889560572286621, 0.70979238949462364, 0.6492539763269447,
        -0.15704299831773552, 4.0710594811012513, 6.6878419401687985, 0.88005130690434652, 0.10555368155537762,
        0.96848112309164192}},
      {"GII_3Factor", [](CStat_Math& st) { st.GII_3Factor(kPeriodsEnd, x, f, m, s, h, g); },
       {-0.002363805999036041, 1.1746780962732746, 9.409487449994316, -0.042919644158781668, 0.13820107631799539,
        0.0019132341820410881, 0.073237079329566329, 2.8421210720801899, 0.42779582235687191, 0.41204803698382775,
        -1.2355027007275561, 16.039390251859057, 3.3107271686731399, -0.10032740367197329, 0.33540039974373076,
        0.98699297886929616}},
      // alpha, beta, their errors, their t values, the residual error.
      {"CAPM", [](CStat_Math& st) { st.CAPM(kPeriodsEnd, x, f, m); },
       {0.0029687594473892312, 1.0902562813653323, 0.0013744259048876603, 0.08418999884202083, 2.1599996309963938,
        12.949950069617588, 0.0042350674123762741}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStat_Math stat = FromIndexOne();
    c.model(stat);
    const std::vector<double> results = Results(stat);
    // Must stop the case on a mismatch, since the loop indexes both vectors by the size of one.
    ASSERT_EQ(results.size(), c.expected.size());
    // The tolerance is relative, 1e-9 of the expected value, with a floor of 1e-12. Without the
    // floor, a coefficient near zero such as TM_3Factor's alpha of -1.4e-5 would have to match to
    // about 1e-14.
    for (size_t i = 0; i < results.size(); ++i)
      EXPECT_NEAR(results[i], c.expected[i], 1e-9 * std::fmax(1e-3, std::fabs(c.expected[i]))) << i;
  }
}

TEST(TimingModel, TooShortWindowsDeliverNothing) {
  struct Case {
    const char* name;
    std::function<void(CStat_Math&, int)> model;
    int fewest;
    int count;
  };
  // The minimum does not follow from the number of coefficients by one formula: TM fits three and
  // needs four periods, FAMA fits four and needs six, and CAPM fits two and needs just two.
  const Case cases[] = {
      {"TM", [](CStat_Math& st, int end) { st.TM(end, x, f, m); }, 4, 10},
      {"GII", [](CStat_Math& st, int end) { st.GII(end, x, f, m, g); }, 4, 10},
      {"FAMA", [](CStat_Math& st, int end) { st.FAMA(end, x, f, m, s, h); }, 6, 13},
      {"HM_3Factor", [](CStat_Math& st, int end) { st.HM_3Factor(end, x, f, m, s, h); }, 6, 16},
      {"CAPM", [](CStat_Math& st, int end) { st.CAPM(end, x, f, m); }, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStat_Math stat = FromIndexOne();
    // A leftover count shows that a refused run resets it to 0 and does not merely leave it alone.
    stat.m_nResultCount = 5;
    // Counting from index 1, this end leaves fewest - 1 periods, one too few; the end used below
    // gives exactly the minimum.
    c.model(stat, 1 + c.fewest - 1);
    EXPECT_EQ(stat.m_nResultCount, 0);
    c.model(stat, 1 + c.fewest);
    EXPECT_EQ(stat.m_nResultCount, c.count);
  }
  CStat_Math stat = FromIndexOne();
  // Three periods are too few for CValue as well. It returns its number directly, and here that is
  // 0, unlike the sentinel it returns for a design that cannot be solved.
  EXPECT_EQ(stat.CValue(4, x, f, m), 0);
}

TEST(TimingModel, TreynorMazuyRecoversExactData) {
  // x - f = 0.01 + 0.8 d + 2 d^2.
  const double d[] = {-0.03, -0.01, 0.0, 0.02, 0.05};
  double fund[5], riskFree[5], market[5];
  for (int i = 0; i < 5; ++i) {
    riskFree[i] = 0.001;
    market[i] = riskFree[i] + d[i];
    // The fund lies exactly on the curve: for d = 0.05 its excess return is 0.01 + 0.04 + 0.005 =
    // 0.055. The fit must therefore return 0.01, 0.8 and 2, with an R2 of 1 in the last cell.
    fund[i] = riskFree[i] + 0.01 + 0.8 * d[i] + 2 * d[i] * d[i];
  }
  CStat_Math stat;
  stat.TM(5, fund, riskFree, market);
  ASSERT_EQ(stat.m_nResultCount, 10);
  EXPECT_NEAR(stat.m_pResult[0], 0.01, 1e-9);
  EXPECT_NEAR(stat.m_pResult[1], 0.8, 1e-9);
  EXPECT_NEAR(stat.m_pResult[2], 2, 1e-9);
  EXPECT_NEAR(stat.m_pResult[9], 1, 1e-9);
  // A perfect fit has no finite t value: such cells hold the sentinel, never
  // an infinity or NaN.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(std::isfinite(stat.m_pResult[i])) << i;
}

TEST(TimingModel, SingularDesignsDeliverNothing) {
  // The market beats the risk-free rate in every period: down(d) is 0.
  const double up[] = {9, 0.018, 0.009, 0.025, 0.004, 0.031, 0.012, 0.009, 0.006, 0.022, 0.003};
  const double zeros[11] = {};
  struct Case {
    const char* name;
    std::function<void(CStat_Math&)> model;
  };
  // A regressor that is 0 in every period makes the normal equations singular, so no unique
  // coefficients exist. In the first two cases it is the down-market column, in the third the
  // extra series passed to GII.
  const Case cases[] = {
      {"CL", [&](CStat_Math& st) { st.CL(kPeriodsEnd, x, f, up); }},
      {"CL_3Factor", [&](CStat_Math& st) { st.CL_3Factor(kPeriodsEnd, x, f, up, s, h); }},
      {"GII with a zero regressor", [&](CStat_Math& st) { st.GII(kPeriodsEnd, x, f, m, zeros); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CStat_Math stat = FromIndexOne();
    stat.m_nResultCount = 5;
    c.model(stat);
    EXPECT_EQ(stat.m_nResultCount, 0);
  }
  CStat_Math stat = FromIndexOne();
  // With enough periods but no solution, CValue reports the no-value sentinel, so a caller can
  // tell this from a computed number.
  EXPECT_EQ(stat.CValue(kPeriodsEnd, x, f, up), NOVALUE_DOUBLE);
}

TEST(TimingModel, ThreeFactorTimingRegressorIsTheThirdColumn) {
  CStat_Math stat = FromIndexOne();
  stat.GII_3Factor(kPeriodsEnd, x, f, m, s, h, g);
  const std::vector<double> first = Results(stat);
  // Exchanging g and s changes only the order of the columns, not the fit. The coefficients of the
  // two must trade places, which shows where each one is stored.
  stat.GII_3Factor(kPeriodsEnd, x, f, m, g, h, s);
  const std::vector<double> swapped = Results(stat);
  ASSERT_EQ(swapped.size(), 16u);
  for (int block = 0; block < 3; ++block) {
    // The blocks of five are coefficients, errors and t values, each in the order alpha, market,
    // timing, then the two factors. Offset 2 is thus the timing term and offset 3 the first
    // factor.
    const int at = block * 5;
    EXPECT_NEAR(swapped[at + 2], first[at + 3], 1e-9 * std::fabs(first[at + 3])) << block;
    EXPECT_NEAR(swapped[at + 3], first[at + 2], 1e-9 * std::fabs(first[at + 2])) << block;
  }
}

TEST(TimingModel, CValueDiffersFromHmOnlyNearAZeroExcessReturn) {
  CStat_Math stat = FromIndexOne();
  stat.HM(kPeriodsEnd, x, f, m);
  // On ordinary data CValue equals HM's timing coefficient, the third result, so the two can be
  // compared directly.
  EXPECT_NEAR(stat.CValue(kPeriodsEnd, x, f, m), stat.m_pResult[2], 1e-12);

  // A market excess return of -5e-11 in period 4: CValue sets both timing
  // regressors to 0 there, which is HM with that period's excess return 0.
  std::vector<double> tiny(m, m + kPeriodsEnd);
  tiny[4] = f[4] - 5e-11;
  std::vector<double> zero(m, m + kPeriodsEnd);
  zero[4] = f[4];
  stat.HM(kPeriodsEnd, x, f, tiny.data());
  const double hmTiny = stat.m_pResult[2];
  stat.HM(kPeriodsEnd, x, f, zero.data());
  const double hmZero = stat.m_pResult[2];
  // Makes sure the nudge is large enough for HM to notice. If both HM fits agreed, the next check
  // could not show that CValue treats the tiny return as 0.
  EXPECT_NE(hmTiny, hmZero);
  EXPECT_NEAR(stat.CValue(kPeriodsEnd, x, f, tiny.data()), hmZero, 1e-12);
}

TEST(TimingModel, CapmAgreesWithTheTwoColumnRegression) {
  // The design matrix is stored row by row, a constant 1 and the market's excess return for each
  // period, giving 10 rows of 2 columns. Its solution is then alpha and beta in the order CAPM
  // uses.
  std::vector<double> X, y;
  for (int i = 1; i < kPeriodsEnd; ++i) {
    X.push_back(1);
    X.push_back(m[i] - f[i]);
    y.push_back(x[i] - f[i]);
  }
  double b[2];
  ASSERT_EQ(math_method().multiple_regression_analysis(X.data(), 10, 2, y.data(), b), 0);
  CStat_Math stat = FromIndexOne();
  stat.CAPM(kPeriodsEnd, x, f, m);
  ASSERT_EQ(stat.m_nResultCount, 7);
  EXPECT_NEAR(stat.m_pResult[0], b[0], 1e-12);
  EXPECT_NEAR(stat.m_pResult[1], b[1], 1e-12);
  // A market without spread gives no result.
  const double flat[] = {9, 0.01, 0.01, 0.01, 0.01};
  const double riskFree[] = {9, 0.001, 0.001, 0.001, 0.001};
  // The market's excess return is 0.009 in all four periods, so its variance is 0 and a slope
  // cannot be computed.
  stat.CAPM(5, x, riskFree, flat);
  EXPECT_EQ(stat.m_nResultCount, 0);
}
