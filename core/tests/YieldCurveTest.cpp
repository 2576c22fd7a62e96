/*
 * Tests yield_curve by going in a circle: bonds are priced from a known discount function, and the
 * fit must return that function's coefficients. The discount factor D(t) starts from 1 and adds
 * terms weighted by five coefficients, the last two belonging to the spline's knots. Other tests
 * feed known coefficients straight to the methods that derive spot rates, forward rates, stream
 * values and par yields. Status 0 means success, and negative codes tell the kinds of failure
 * apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/math/yield_curve.h"

using namespace Qn::Core;

namespace {

// D(t) = 1 - 0.04 t + 0.0006 t^2 - 0.00001 t^3.
const double kCubic[5] = {-0.04, 0.0006, -0.00001, 0, 0};

// The final argument 1 is the constant term, so D(0) = 1 whatever the coefficients are.
double Discount(const double* coef, double k1, double k2, double t) {
  double d;
  yield_curve().access_regressed_value(coef, k1, k2, t, d, 1);
  return d;
}

// Bonds with annual coupons, priced exactly by a discount function.
class BondSet {
 public:
  void Add(double maturity, double coupon, double weightBase, const double* coef, double k1, double k2) {
    auto bond = std::make_unique<BOND_DATA>();
    auto flows = std::make_unique<std::vector<BOND_FLOW>>();
    // Payments run backwards from maturity in steps of one year, so the front one is the last to
    // be paid and receives the redemption of 100. A bond of 2.5 years with coupon 3 pays 103 at
    // 2.5, 3 at 1.5 and 3 at 0.5.
    for (double t = maturity; t > 0; t -= 1) flows->push_back({static_cast<float>(coupon), static_cast<float>(t)});
    flows->front().m_fAmount += 100;
    bond->m_dMaturity = maturity;
    bond->m_dWeightBase = weightBase;
    bond->m_nFlowCount = static_cast<int32_t>(flows->size());
    // The pointer is taken after the last push_back, since growing the vector would move its data.
    bond->m_pFlows = flows->data();
    for (const BOND_FLOW& flow : *flows) bond->m_dPrice += flow.m_fAmount * Discount(coef, k1, k2, flow.m_fTime);
    list.AddTail(bond.get());
    m_bonds.push_back(std::move(bond));
    m_flows.push_back(std::move(flows));
  }

  CObList list;

 private:
  // The list holds bare pointers and does not own its elements. These vectors keep bonds and flows
  // alive, and the unique_ptrs keep their addresses fixed while the vectors grow, so a BondSet
  // must outlive each use of its list.
  std::vector<std::unique_ptr<BOND_DATA>> m_bonds;
  std::vector<std::unique_ptr<std::vector<BOND_FLOW>>> m_flows;
};

// Maturities in a scrambled order, on float-exact half years.
std::vector<double> Maturities(int n) {
  std::vector<double> maturities;
  // The terms differ from each other only if n is not a multiple of 5, as with the 4, 11 and 12
  // used here. For n = 12 they start 0.5, 8, 15.5 and reach up to 17.
  for (int i = 0; i < n; ++i) maturities.push_back(0.5 + ((i * 5) % n) * 1.5);
  return maturities;
}

}  // namespace

TEST(YieldCurve, FitsTheCubicDiscountFunction) {
  // Four bonds are the fewest accepted and eleven still get the plain cubic, marked by knots of
  // -1. The 9s in coef show that the two unused spline coefficients are written as 0.
  for (int n : {4, 11}) {
    SCOPED_TRACE(n);
    BondSet bonds;
    const std::vector<double> maturities = Maturities(n);
    for (int i = 0; i < n; ++i) bonds.Add(maturities[i], 2 + i % 4, 0.5 + i % 3, kCubic, -1, -1);
    double coef[5] = {9, 9, 9, 9, 9}, k1 = 0, k2 = 0;
    ASSERT_EQ(yield_curve().create_sight_curve(bonds.list, coef, k1, k2, true), 0);
    EXPECT_EQ(k1, -1);
    EXPECT_EQ(k2, -1);
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(coef[j], kCubic[j], 1e-10) << j;
  }
}

TEST(YieldCurve, FitsTheSplineWithKnotsBySortedMaturity) {
  const int n = 12;
  std::vector<double> e = Maturities(n);
  std::sort(e.begin(), e.end());
  // Each knot lies midway between two neighbouring sorted maturities. Here they are 0.5 + 1.5 i,
  // so k1 = (5 + 6.5) / 2 = 5.75 and k2 = (11 + 12.5) / 2 = 11.75. The bonds are added unsorted,
  // so the fit has to sort for itself.
  const double k1 = (e[3] + e[4]) / 2;
  const double k2 = (e[7] + e[8]) / 2;
  const double truth[5] = {-0.035, -0.0004, 0.00002, -0.00003, 0.00004};
  BondSet bonds;
  const std::vector<double> maturities = Maturities(n);
  for (int i = 0; i < n; ++i) bonds.Add(maturities[i], 3 + i % 3, 1 + i % 2, truth, k1, k2);
  double coef[5], fitted1, fitted2;
  ASSERT_EQ(yield_curve().create_sight_curve(bonds.list, coef, fitted1, fitted2, true), 0);
  EXPECT_DOUBLE_EQ(fitted1, k1);
  EXPECT_DOUBLE_EQ(fitted2, k2);
  for (int j = 0; j < 5; ++j) EXPECT_NEAR(coef[j], truth[j], 1e-10) << j;
}

TEST(YieldCurve, RefusesTooFewBondsOtherElementsAndSingularSystems) {
  double coef[5], k1, k2;
  BondSet three;
  for (double t : {1.0, 2.0, 3.0}) three.Add(t, 3, 1, kCubic, -1, -1);
  EXPECT_EQ(yield_curve().create_sight_curve(three.list, coef, k1, k2, false), -1);

  struct NotABond : CObject {};
  NotABond other;
  // A fourth bond makes the count sufficient, so the second refusal comes from the foreign element
  // alone.
  three.Add(4, 3, 1, kCubic, -1, -1);
  three.list.AddTail(&other);
  EXPECT_EQ(yield_curve().create_sight_curve(three.list, coef, k1, k2, false), -1);

  // Four bonds paying 1 at term 1: every row of the system is the same.
  const BOND_FLOW flow = {1, 1};
  BOND_DATA same[4];
  CObList list;
  for (BOND_DATA& bond : same) {
    bond.m_nFlowCount = 1;
    bond.m_pFlows = &flow;
    bond.m_dPrice = 0.95;
    list.AddTail(&bond);
  }
  EXPECT_EQ(yield_curve().create_sight_curve(list, coef, k1, k2, false), -2);
}

TEST(YieldCurve, DiscountSpotAndForwardRates) {
  const yield_curve curve;
  double out;
  ASSERT_EQ(curve.discount_frm_curve(kCubic, -1, -1, 5, out), 0);
  EXPECT_NEAR(out, 1 - 0.2 + 0.015 - 0.00125, 1e-15);
  // The spot rate is continuously compounded, -ln D(t) / t. With D(5) = 0.81375 that gives about
  // 0.0412.
  ASSERT_EQ(curve.get_sight_rate_frm_curve(kCubic, -1, -1, 5, out), 0);
  EXPECT_NEAR(out, -std::log(0.81375) / 5, 1e-15);
  // The arguments are a start of 2 and a length of 3, so the rate uses D(5) / D(2) = 0.81375 /
  // 0.92232 and comes to about 0.0417.
  ASSERT_EQ(curve.get_future_interest(kCubic, -1, -1, 2, 3, out), 0);
  EXPECT_NEAR(out, -std::log(0.81375 / Discount(kCubic, -1, -1, 2)) / 3, 1e-15);

  // With all coefficients 0 the factor is exactly 1. That is still accepted and gives a rate of 0.
  const double zero[5] = {};
  ASSERT_EQ(curve.get_sight_rate_frm_curve(zero, -1, -1, 2, out), 0);
  EXPECT_EQ(out, 0);

  // A discount factor above 1 has no rate; out holds the factor.
  const double rising[5] = {0.1};
  EXPECT_EQ(curve.get_sight_rate_frm_curve(rising, -1, -1, 1, out), -1);
  EXPECT_DOUBLE_EQ(out, 1.1);
  out = 7;
  // Unlike the spot rate above, a refused forward rate leaves out as it was.
  EXPECT_EQ(curve.get_future_interest(rising, -1, -1, 1, 1, out), -1);
  EXPECT_EQ(out, 7);
  // A term or period of 0 gives no finite rate.
  EXPECT_EQ(curve.get_sight_rate_frm_curve(kCubic, -1, -1, 0, out), -1);
  EXPECT_EQ(curve.get_future_interest(kCubic, -1, -1, 2, 0, out), -1);
}

TEST(YieldCurve, ValueOfACashFlowStream) {
  struct Case {
    std::vector<double> times;
    int status;
    int valued;  // flows summed before the status
  };
  // Terms must be above 0 and at most 100. The sum stops at the first term outside that range, and
  // out keeps what was added before it: in the second case just the flow at term 1. A negative
  // factor is no error, since the cubic gives D(100) = -7 and the last case still succeeds.
  const Case cases[] = {
      {{1, 2, 3}, 0, 3},
      {{1, 0, 3}, -1, 1},
      {{1, 2, 100.5}, -1, 2},
      {{0.5, 100}, 0, 2},
  };
  const double amounts[] = {5, 5, 105};
  const yield_curve curve;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times[1]);
    double out;
    EXPECT_EQ(curve.cac_thr_val_frm_yld_crv(kCubic, -1, -1, amounts, c.times.data(),
                                            static_cast<int>(c.times.size()), out),
              c.status);
    double expected = 0;
    for (int i = 0; i < c.valued; ++i) expected += amounts[i] * Discount(kCubic, -1, -1, c.times[i]);
    EXPECT_NEAR(out, expected, 1e-12);
  }
}

TEST(YieldCurve, ParYield) {
  // The par coupon c solves c * (sum of D at the coupon terms - accrued
  // fraction) + 100 D(T) = 100.
  struct Case {
    const double* coef;
    double T;
    std::vector<double> couponTerms;
    double accrued;
  };
  // A straight discount line that stays positive up to term 100.
  const double linear[5] = {-0.005};
  std::vector<double> years;
  for (int t = 1; t <= 100; ++t) years.push_back(t);
  // For T = 3 the factors 0.96059, 0.92232 and 0.88513 add up to 2.76804, so the par coupon is 100
  // * 0.11487 / 2.76804, about 4.15, returned as 0.0415. For T = 2.5 half a coupon period has
  // already passed, hence the 0.5 taken off the annuity. The cubic is negative at term 100, so
  // that case uses the straight line.
  const Case cases[] = {
      {kCubic, 3, {1, 2, 3}, 0},
      {kCubic, 2.5, {0.5, 1.5, 2.5}, 0.5},
      {kCubic, 0.5, {0.5}, 0.5},
      {kCubic, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
      {linear, 100, years, 0},
  };
  const yield_curve curve;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    double annuity = -c.accrued;
    for (double t : c.couponTerms) annuity += Discount(c.coef, -1, -1, t);
    const double par = 100 * (1 - Discount(c.coef, -1, -1, c.T)) / annuity;
    double out;
    ASSERT_EQ(curve.get_YTM(c.coef, -1, -1, c.T, out), 0);
    EXPECT_NEAR(out, par / 100, 1e-6);
  }
}

TEST(YieldCurve, ParYieldFailures) {
  struct Case {
    const double* coef;
    double T;
    int status;
  };
  const double zero[5] = {};
  const Case cases[] = {
      {kCubic, 0, -1},
      {kCubic, -2.5, -1},
      {kCubic, 100.5, -1},  // beyond the curve's terms
      {zero, 3, -2},        // D = 1: every coupon prices above par (115 at a coupon of 5)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    double out = 7;
    EXPECT_EQ(yield_curve().get_YTM(c.coef, -1, -1, c.T, out), c.status);
    // A failure of either kind leaves out untouched.
    EXPECT_EQ(out, 7);
  }
}
