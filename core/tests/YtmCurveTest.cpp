/*
 * Tests YTM_curve, which fits yields against terms either by a quadratic or by a spline with two
 * knots. Points are taken from a known curve, so the fit has to reproduce it. The object remembers
 * its last model in m_nCurveType, 0 for the spline and 1 for the quadratic, and get_YTM_frm_curve
 * with knots evaluates accordingly. It must therefore be called after a fit on the same object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/math/YTM_curve.h"

using namespace Qn::Core;

namespace {

double Quadratic(double t) { return 0.02 + 0.003 * t - 0.0001 * t * t; }

// (term, yield) pairs of the quadratic at the given terms.
std::vector<double> QuadraticPoints(const std::vector<double>& terms) {
  std::vector<double> points;
  for (double t : terms) {
    points.push_back(t);
    points.push_back(Quadratic(t));
  }
  return points;
}

// Terms spread over [first, first + span), in a scrambled order.
std::vector<double> Terms(int n, double first, double span) {
  std::vector<double> terms;
  // Multiplying by 11 modulo n visits each step once as long as n is not a multiple of 11. The
  // highest term is first + span * (n - 1) / n, so the points cover slightly less than span.
  for (int i = 0; i < n; ++i) terms.push_back(first + span * ((i * 11) % n) / n);
  return terms;
}

}  // namespace

TEST(YtmCurve, QuadraticFitAndTable) {
  YTM_curve curve;
  const std::vector<double> points = QuadraticPoints({1, 2, 3, 5, 7, 10});
  double coef[3];
  // A table of 2 years at steps of 0.1 fills 20 pairs, or 40 doubles. The two extra ones stay -1
  // and reveal a write past the end.
  std::vector<double> table(42, -1);
  ASSERT_EQ(curve.create_YTM_curve(points.data(), 6, 2, coef, table.data()), 0);
  EXPECT_NEAR(coef[0], 0.02, 1e-12);
  EXPECT_NEAR(coef[1], 0.003, 1e-12);
  EXPECT_NEAR(coef[2], -0.0001, 1e-12);
  // 20 pairs from 0.1 to 2.0, nothing after them.
  EXPECT_DOUBLE_EQ(table[0], 0.1);
  EXPECT_NEAR(table[1], Quadratic(0.1), 1e-12);
  EXPECT_DOUBLE_EQ(table[38], 2.0);
  EXPECT_NEAR(table[39], Quadratic(2.0), 1e-12);
  EXPECT_EQ(table[40], -1);
  double out;
  curve.get_YTM_frm_curve(coef, 4, out);
  EXPECT_NEAR(out, Quadratic(4), 1e-12);
  // Three points would determine a quadratic exactly but are refused.
  EXPECT_EQ(curve.create_YTM_curve(points.data(), 3, 2, coef, nullptr), -1);
}

TEST(YtmCurve, SplineFitPlacesKnotsBySortedTerms) {
  // Yields of a known spline; the knots follow from the sorted terms.
  struct Case {
    int n;
    int knot1, knot2;  // the sorted terms s[i], s[i + 1] each knot lies between
  };
  // The first knot lies just above sorted index n / 3 and the second above 2n / 3. For 15 points,
  // s[5] = 7.17 and s[6] = 8.5 put k1 at 7.83. Six points are enough in mode 0.
  const Case cases[] = {{15, 5, 10}, {6, 2, 4}, {1500, 500, 1000}};
  const double truth[] = {0.015, 0.004, -0.0002, 0.00001, -0.00002, 0.00003};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<double> terms = Terms(c.n, 0.5, 20);
    std::vector<double> sorted = terms;
    std::sort(sorted.begin(), sorted.end());
    const double k1 = (sorted[c.knot1] + sorted[c.knot1 + 1]) / 2;
    const double k2 = (sorted[c.knot2] + sorted[c.knot2 + 1]) / 2;
    YTM_curve curve;
    std::vector<double> points;
    for (double t : terms) {
      double y;
      // The spline's constant term is passed last, so truth[0] goes there and the other five
      // coefficients start at truth + 1.
      curve.access_regressed_value(truth + 1, k1, k2, t, y, truth[0]);
      points.push_back(t);
      points.push_back(y);
    }
    // Starting from the quadratic's type shows that a successful spline fit sets it back to 0.
    curve.m_nCurveType = 1;
    double coef[6], fitted1, fitted2;
    ASSERT_EQ(curve.create_YTM_curve(points.data(), c.n, 20, fitted1, fitted2, coef, nullptr, 0), 0);
    EXPECT_EQ(curve.m_nCurveType, 0);
    EXPECT_DOUBLE_EQ(fitted1, k1);
    EXPECT_DOUBLE_EQ(fitted2, k2);
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(coef[j], truth[j], 1e-9) << j;
    double out, expected;
    curve.get_YTM_frm_curve(coef, fitted1, fitted2, 12.3, out);
    curve.access_regressed_value(truth + 1, k1, k2, 12.3, expected, truth[0]);
    EXPECT_NEAR(out, expected, 1e-9);
  }
}

TEST(YtmCurve, ThinDataFallsBackToTheQuadraticInMode1) {
  struct Case {
    int n;
    double span;
    int status;
    int curveType;
  };
  // Mode 1 uses the quadratic when there are fewer points or a shorter span than the spline wants.
  // The cases share one curve, so the last row also shows that an earlier fallback does not stick.
  // With 3 points the quadratic fails too, and the type is 1 nevertheless.
  const Case cases[] = {
      {14, 10, 0, 1},   // too few points
      {20, 3.5, 0, 1},  // too short a span
      {3, 10, -1, 1},
      {20, 10, 0, 0},   // enough for the spline again
  };
  YTM_curve curve;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n * 100 + c.span);
    const std::vector<double> points = QuadraticPoints(Terms(c.n, 1, c.span));
    double k1 = -7, k2 = -7, coef[6];
    std::vector<double> table(2 * 50);
    EXPECT_EQ(curve.create_YTM_curve(points.data(), c.n, 5, k1, k2, coef, table.data(), 1), c.status);
    EXPECT_EQ(curve.m_nCurveType, c.curveType);
    if (c.status != 0) continue;
    // The quadratic's data are fitted exactly by either model.
    EXPECT_NEAR(table[2 * 29 + 1], Quadratic(3.0), 1e-9);
    double out;
    curve.get_YTM_frm_curve(coef, k1, k2, 3.0, out);
    EXPECT_NEAR(out, Quadratic(3.0), 1e-9);
    if (c.curveType == 1) {
      EXPECT_EQ(k1, -7);  // knots not written
    }
  }
}

TEST(YtmCurve, SplineRefusesTooFewPointsOutsideMode1) {
  YTM_curve curve;
  curve.m_nCurveType = 1;
  const std::vector<double> points = QuadraticPoints({1, 2, 3, 4, 5});
  // Five points are one short of the smallest set the spline test fits. Outside mode 1 nothing
  // falls back: the call fails and leaves both k1 and the earlier curve type as they were.
  for (int mode : {0, 2}) {
    double k1 = -7, k2 = -7, coef[6];
    EXPECT_EQ(curve.create_YTM_curve(points.data(), 5, 5, k1, k2, coef, nullptr, mode), -1);
    EXPECT_EQ(k1, -7);
    EXPECT_EQ(curve.m_nCurveType, 1);
  }
}
