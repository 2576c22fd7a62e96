/*
 * Checks matrix, regression, normal distribution, power and spline routines against values that
 * can be worked out by hand or from the standard library. Matrices are flat row-major arrays, and
 * results go into storage that the caller supplies. Where a status is checked, 0 means success and
 * a negative value a refusal. The tests share only the two constant matrices below, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/math_method.h"

using namespace Qn::Core;

namespace {

// An order-4 and an order-5 matrix whose determinants were expanded by hand
// in exact arithmetic: 30 and -60.
const std::vector<double> kOrder4 = {2, 0, 1, 3, 1, 3, 2, 0, 1, 1, 2, 1, 0, 2, 1, 4};
const std::vector<double> kOrder5 = {2, 0, 1, 3, 1, 1, 3, 2, 0, 2, 1, 1, 2, 1, 0, 0, 2, 1, 4, 1, 3, 1, 0, 1, 2};

}  // namespace

TEST(MathMethod, ProductTransposeAndMinorKeepRowMajorOrder) {
  const math_method mm;
  const double A[] = {1, 2, 3, 4, 5, 6};  // 2 by 3
  const double B[] = {1, 0, 0, 1, 2, 2};  // 3 by 2
  double C[4];
  // The sizes are the rows of A, the shared dimension and the columns of B. The first row of C is
  // 1*1 + 2*0 + 3*2 = 7 and 1*0 + 2*1 + 3*2 = 8.
  EXPECT_EQ(mm.matrix_muti(A, B, C, 2, 3, 2), 0);
  EXPECT_EQ(std::vector<double>(C, C + 4), (std::vector<double>{7, 8, 16, 17}));
  double D[6];
  EXPECT_EQ(mm.convert_matrix(A, 2, 3, D), 0);
  EXPECT_EQ(std::vector<double>(D, D + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
  const double S[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  double M[4];
  // Row 1 and column 0, counted from 0, are struck out, which leaves 2 3 and 8 9. No sign is
  // applied to the values.
  EXPECT_EQ(mm.cofactor_of_determinant(S, 3, 1, 0, M), 0);
  EXPECT_EQ(std::vector<double>(M, M + 4), (std::vector<double>{2, 3, 8, 9}));
}

TEST(MathMethod, DeterminantByCofactorExpansion) {
  struct Case {
    std::vector<double> matrix;
    int n;
    int status;
    double expected;
  };
  // The order 2 case is 3*6 - 8*4 = -14. The order 3 case, expanded along its first row, is 2*(3*2
  // - 2*1) - 0 + 1*(1*1 - 3*1) = 6.
  const Case cases[] = {
      {{5}, 1, -1, -99},  // order 1 is refused, out untouched
      {{3, 8, 4, 6}, 2, 0, -14},
      {{2, 0, 1, 1, 3, 2, 1, 1, 2}, 3, 0, 6},
      {kOrder4, 4, 0, 30},
      {kOrder5, 5, 0, -60},
  };
  const math_method mm;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    double out = -99;
    EXPECT_EQ(mm.determinant_of_matrix(c.matrix.data(), c.n, out), c.status);
    EXPECT_DOUBLE_EQ(out, c.expected);
  }
}

TEST(MathMethod, GaussSolvesWithoutChoosingPivots) {
  struct Case {
    std::vector<double> system;
    int n;
    int status;
    std::vector<double> solution;
  };
  // A system is n rows of n + 1 values with the right-hand side last. In the first case, row 0
  // minus row 1 is -1 0 -1, so x = 1, and y = 2 follows. In the last two, one row is twice the
  // other, so there is no single solution.
  const Case cases[] = {
      // A zero pivot takes the next row: row 1 is subtracted from row 0.
      {{0, 1, 2, 1, 1, 3}, 2, 0, {1, 2}},
      // x = 1, y = -2, z = 3.
      {{2, 1, -1, -3, -3, -1, 2, 5, -2, 1, 2, 2}, 3, 0, {1, -2, 3}},
      {{1, 2, 3, 2, 4, 6}, 2, -1, {}},
      {{0, 1, 1, 0, 2, 2}, 2, -1, {}},
  };
  const math_method mm;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.system));
    // gauss works in place and leaves the solution in the last column, so each constant case is
    // solved on a copy.
    std::vector<double> m = c.system;
    ASSERT_EQ(mm.gauss(m.data(), c.n), c.status);
    // A refused system lists no solution, so the loop does not run and the values left in m go
    // unchecked.
    for (int i = 0; i < static_cast<int>(c.solution.size()); ++i)
      EXPECT_NEAR(m[i * (c.n + 1) + c.n], c.solution[i], 1e-12);
  }
}

TEST(MathMethod, ReverseMatrixInvertsOrRefuses) {
  const math_method mm;
  // The inverse is taken of a copy, and the product below uses kOrder5 itself, so the check holds
  // even if the call changes its input.
  std::vector<double> a = kOrder5;
  std::vector<double> r(25);
  ASSERT_EQ(mm.reverse_matrix(a.data(), r.data(), 5), 0);
  std::vector<double> product(25);
  mm.matrix_muti(kOrder5.data(), r.data(), product.data(), 5, 5, 5);
  // The diagonal of a 5 by 5 matrix lies at the indices 0, 6, 12, 18 and 24, the multiples of 6.
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(product[i], i % 6 == 0 ? 1 : 0, 1e-12) << i;

  std::vector<double> zeroColumn = {1, 0, 2, 3, 0, 4, 5, 0, 6};
  EXPECT_EQ(mm.reverse_matrix(zeroColumn.data(), r.data(), 3), -1);
  // An order of 0 has its own status, -2, distinct from the -1 for a matrix without an inverse.
  EXPECT_EQ(mm.reverse_matrix(zeroColumn.data(), r.data(), 0), -2);
}

TEST(MathMethod, RegressionByNormalEquations) {
  const math_method mm;
  // y = 2 + 3 a - b exactly.
  const double X[] = {1, 0, 1, 1, 1, 0, 1, 2, 5, 1, 3, 2, 1, -1, 4};
  const double y[] = {1, 5, 3, 9, -5};
  double b[3];
  // The first column of X is all ones, so b[0] is the constant term. The second row, for example,
  // has a = 1 and b = 0 and gives 2 + 3 - 0 = 5.
  ASSERT_EQ(mm.multiple_regression_analysis(X, 5, 3, y, b), 0);
  EXPECT_NEAR(b[0], 2, 1e-12);
  EXPECT_NEAR(b[1], 3, 1e-12);
  EXPECT_NEAR(b[2], -1, 1e-12);

  // Two identical columns: singular, b holds X'y.
  const double same[] = {1, 1, 2, 2, 3, 3};
  const double z[] = {1, 1, 1};
  // X'X holds 14 in all four places and has no inverse. X'y is 1 + 2 + 3 = 6 for both columns.
  ASSERT_EQ(mm.multiple_regression_analysis(same, 3, 2, z, b), -1);
  EXPECT_EQ(b[0], 6);
  EXPECT_EQ(b[1], 6);

  // A single regressor: the slope through the origin, sum(xy) / sum(x^2).
  const double one[] = {1, 2, 3};
  const double w[] = {2, 3, 7};
  ASSERT_EQ(mm.multiple_regression_analysis(one, 3, 1, w, b), 0);
  EXPECT_NEAR(b[0], 29.0 / 14, 1e-12);
  const double zeros[] = {0, 0, 0};
  // The sum of squares is 0, so there is nothing to divide by and the single regressor is refused
  // as well.
  EXPECT_EQ(mm.multiple_regression_analysis(zeros, 3, 1, w, b), -1);
}

TEST(MathMethod, WeightedMatrixByRowsOrColumns) {
  struct Case {
    int r, c, wn, mode, status;
    std::vector<double> expected;
  };
  const double A[] = {1, 2, 3, 4};
  const double w[] = {10, 100};
  // Mode 0 gives each row its weight and mode 1 each column: the 3 in row 1, column 0 becomes 300
  // or 30. A weight count that does not fit returns -1, an unknown mode -2.
  const Case cases[] = {
      {2, 2, 2, 0, 0, {10, 20, 300, 400}},
      {2, 2, 2, 1, 0, {10, 200, 30, 400}},
      {2, 2, 1, 0, -1, {}},
      {2, 2, 3, 1, -1, {}},
      {2, 2, 2, 2, -2, {}},
  };
  const math_method mm;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.wn);
    double out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(mm.weighted_matrix(A, c.r, c.c, w, c.wn, c.mode, out), c.status);
    if (c.status == 0) EXPECT_EQ(std::vector<double>(out, out + 4), c.expected);
    else EXPECT_EQ(out[0], -1);  // nothing written
  }
}

TEST(MathMethod, NormalDistributionApproximation) {
  const math_method mm;
  double out;
  mm.S_N_cumulative_distribution(0, out);
  EXPECT_NEAR(out, 0.50000005, 1e-7);
  mm.S_N_cumulative_distribution(1, out);
  // The exact value is about 0.841345, outside this tolerance, so replacing the approximation with
  // an exact function would fail here.
  EXPECT_NEAR(out, 0.841351, 1e-6);
  mm.S_N_cumulative_distribution(-1, out);
  EXPECT_NEAR(out, 0.158649, 1e-6);
  // Against the exact function: the approximation is good to about 1e-5, and
  // the values at x and -x sum to 1.
  for (double x : {-4.0, -2.5, -0.3, 0.7, 1.96, 3.0, 6.0}) {
    SCOPED_TRACE(x);
    double p, q;
    mm.S_N_cumulative_distribution(x, p);
    mm.S_N_cumulative_distribution(-x, q);
    EXPECT_NEAR(p, 0.5 * std::erfc(-x / std::sqrt(2.0)), 2e-5);
    EXPECT_NEAR(p + q, 1, 1e-15);
  }
}

TEST(MathMethod, MyPower) {
  struct Case {
    double x, y;
    int status;
    double expected;
  };
  const Case cases[] = {{0, 0, -1, 0}, {0, 2, 0, 0}, {5, 0, 0, 1}, {2, 10, 0, 1024}, {9, 0.5, 0, 3}, {4, -1, 0, 0.25}};
  const math_method mm;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 100 + c.y);
    // For 0 to the power 0 the status is -1, yet out is still overwritten with 0; this preset
    // would show if it were left alone.
    double out = -7;
    EXPECT_EQ(mm.myPower(c.x, c.y, out), c.status);
    EXPECT_NEAR(out, c.expected, 1e-12);
  }
}

TEST(MathMethod, SplineBasisByCases) {
  struct Case {
    double t;
    std::vector<double> basis;
  };
  // Knots 1 and 3.
  const Case cases[] = {
      {0.5, {0.5, 0.25, 0.125, 0, 0}},
      {1, {1, 1, 1, 0, 0}},
      {2, {2, 4, 8 - 1, 1, 0}},
      {3, {3, 9, 27 - 8, 8, 0}},
      {4, {4, 16, 64 - 27, 27 - 1, 1}},
  };
  const math_method mm;
  const double coef[] = {1, 2, 3, 4, 5};
  // Let p = t - 1 and q = t - 3, with a negative difference counted as 0. The basis is then t,
  // t^2, t^3 - p^3, p^3 - q^3 and q^3; for t = 4 that is 4, 16, 64 - 27, 27 - 1 and 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    double basis[5];
    EXPECT_EQ(mm.cac_discount_of_bond(c.t, 1, 3, basis), 0);
    EXPECT_EQ(std::vector<double>(basis, basis + 5), c.basis);
    double value;
    EXPECT_EQ(mm.access_regressed_value(coef, 1, 3, c.t, value, 0.5), 0);
    // The last argument of access_regressed_value is a constant added to the weighted sum of the
    // basis.
    double expected = 0.5;
    for (int j = 0; j < 5; ++j) expected += coef[j] * c.basis[j];
    EXPECT_DOUBLE_EQ(value, expected);
  }
  // Without knots the curve is the cubic of the first three coefficients.
  double value;
  // Knots of -1 switch the spline terms off: the result is 0.5 + 2 + 8 + 24 = 34.5, and the last
  // two coefficients have no part in it.
  mm.access_regressed_value(coef, -1, -1, 2, value, 0.5);
  EXPECT_DOUBLE_EQ(value, 0.5 + 1 * 2 + 2 * 4 + 3 * 8);
}
