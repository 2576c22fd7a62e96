#pragma once
// math_method: stateless numeric routines over row-major arrays of double
// (element (i, j) of an r by c matrix at index i * c + j). Each writes only
// the output its caller supplies and returns 0 for success, -1 for a singular
// system or too small an order, -2 for an invalid argument.

namespace Qn::Core {

class math_method {
 public:
  // C (m by n) = A (m by k) times B (k by n).
  int matrix_muti(const double* A, const double* B, double* C, int m, int k, int n) const;
  // D (c by r) = transpose of S (r by c).
  int convert_matrix(const double* S, int r, int c, double* D) const;
  // D ((n-1) by (n-1)) = S (n by n) without row and col.
  int cofactor_of_determinant(const double* S, int n, int row, int col, double* D) const;
  // Cofactor expansion; -1 when n < 2 (out untouched).
  int determinant_of_matrix(const double* S, int n, double& out) const;
  // Solves the n by (n + 1) augmented system M in place (solution in the last
  // column); -1 when singular. Pivots are not chosen by magnitude.
  int gauss(double* M, int n) const;
  // R = inverse of A (n by n) by the steps of gauss; A is overwritten.
  int reverse_matrix(double* A, double* R, int n) const;
  // Least-squares coefficients b (p values) of y (n values) on the columns of
  // X (n by p) by the normal equations; -1 with b = X'y when X'X is singular.
  int multiple_regression_analysis(const double* X, int n, int p, const double* y, double* b) const;
  // Weights the rows (mode 0, wn = r) or, of the square order-c matrix, the
  // columns (mode 1, wn = c) of A by w into out.
  int weighted_matrix(const double* A, int r, int c, const double* w, int wn, int mode, double* out) const;
  // Standard normal distribution function (Abramowitz and Stegun 26.2.16).
  int S_N_cumulative_distribution(double x, double& out) const;
  // out = x to the power y; -1 (out 0) when both are 0.
  int myPower(double x, double y, double& out) const;

  // The spline basis with knots k1 < k2 at t: b1 .. b5 into out[0..4].
  int cac_discount_of_bond(double t, double k1, double k2, double* out) const;
  // The curve c0 + sum of coef[j-1] * bj(t); with k1 <= 0 the cubic
  // c0 + coef[0] t + coef[1] t^2 + coef[2] t^3.
  int access_regressed_value(const double* coef, double k1, double k2, double t, double& out, double c0) const;
};

}  // namespace Qn::Core
