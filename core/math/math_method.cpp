/*
 * Supplies dense row-major matrix routines, least squares and two scalar functions to the pricing
 * and curve classes. The regression ties the matrix part together: it transposes X, forms the
 * normal equations with matrix_muti, checks their determinant and lets gauss solve them. Both
 * gauss and reverse_matrix run the same RowSteps, which overwrites its input. Callers own the
 * arrays and must size them, since no routine checks lengths beyond the dimensions passed.
 */
#include "core/math/math_method.h"

#include <cmath>
#include <vector>

#include "core/math/CofactorExpansion.h"

namespace Qn::Core {

namespace {

// The Gauss-Jordan steps shared by gauss and reverse_matrix: elimination of
// the n columns of M (rows of width values) without choosing pivots by
// magnitude, then back substitution. Every row operation is applied to R
// (n by n) as well when it is given. -1 when a column has no non-zero entry
// at or below the diagonal.
class RowSteps {
 public:
  RowSteps(double* M, int n, int width, double* R) : m_M(M), m_n(n), m_width(width), m_R(R) {}

  // Example with rows (0, 2, 4) and (1, 1, 3): the zero pivot turns row 0 into (-1, 1, 1), then
  // (1, -1, -1); row 1 becomes (0, 1, 2); back substitution gives (1, 0, 1), so the solution is 1,
  // 2.
  int Run() {
    for (int i = 0; i < m_n; ++i) {
      if (At(i, i) == 0) {
        int j = i + 1;
        while (j < m_n && At(j, i) == 0) ++j;
        if (j == m_n) return -1;
        // Row i has a zero here and row j does not, so subtracting makes the pivot non-zero
        // without swapping rows.
        SubtractScaled(i, j, 1);
      }
      Divide(i, At(i, i));
      for (int j = i + 1; j < m_n; ++j) {
        if (At(j, i) == 0) continue;
        // Scaling the row to a leading 1 first lets a plain subtraction of the pivot row clear the
        // entry.
        Divide(j, At(j, i));
        SubtractScaled(j, i, 1);
      }
    }
    // Going from the last column to the left, row c is already cleared right of its diagonal
    // within the n columns, so earlier zeros survive.
    for (int c = m_n - 1; c >= 1; --c) {
      for (int i = c - 1; i >= 0; --i) {
        if (At(i, c) != 0) SubtractScaled(i, c, At(i, c));
      }
    }
    return 0;
  }

 private:
  double At(int row, int col) const { return m_M[row * m_width + col]; }

  // The divisor must be passed by value, as the loop overwrites the entry it was read from.
  void Divide(int row, double divisor) {
    for (int c = 0; c < m_width; ++c) m_M[row * m_width + c] /= divisor;
    if (m_R)
      for (int c = 0; c < m_n; ++c) m_R[row * m_n + c] /= divisor;
  }

  // row target -= factor * row source
  void SubtractScaled(int target, int source, double factor) {
    for (int c = 0; c < m_width; ++c) m_M[target * m_width + c] -= factor * m_M[source * m_width + c];
    if (m_R)
      for (int c = 0; c < m_n; ++c) m_R[target * m_n + c] -= factor * m_R[source * m_n + c];
  }

  double* m_M;
  int m_n;
  int m_width;
  double* m_R;
};

}  // namespace

// C must not overlap A or B, which are still being read while it is written.
int math_method::matrix_muti(const double* A, const double* B, double* C, int m, int k, int n) const {
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      double sum = 0;
      for (int l = 0; l < k; ++l) sum += A[i * k + l] * B[l * n + j];
      C[i * n + j] = sum;
    }
  }
  return 0;
}

int math_method::convert_matrix(const double* S, int r, int c, double* D) const {
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) D[j * r + i] = S[i * c + j];
  return 0;
}

// Packs the remaining (n - 1) * (n - 1) entries row by row, without gaps.
int math_method::cofactor_of_determinant(const double* S, int n, int row, int col, double* D) const {
  for (int i = 0; i < n; ++i) {
    if (i == row) continue;
    for (int j = 0; j < n; ++j) {
      if (j != col) *D++ = S[i * n + j];
    }
  }
  return 0;
}

int math_method::determinant_of_matrix(const double* S, int n, double& out) const {
  if (n < 2) return -1;
  out = LaplaceDeterminant(S, n);
  return 0;
}

// The extra column holds the right-hand side on entry and the solution on success.
int math_method::gauss(double* M, int n) const { return RowSteps(M, n, n + 1, nullptr).Run(); }

// R starts as the identity and undergoes the same row operations that reduce A to it, ending as
// the inverse; A is lost.
int math_method::reverse_matrix(double* A, double* R, int n) const {
  if (n < 1) return -2;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) R[i * n + j] = i == j ? 1 : 0;
  return RowSteps(A, n, n, R).Run();
}

int math_method::multiple_regression_analysis(const double* X, int n, int p, const double* y, double* b) const {
  std::vector<double> Xt(static_cast<size_t>(p) * n);
  std::vector<double> N(static_cast<size_t>(p) * p);
  convert_matrix(X, n, p, Xt.data());
  matrix_muti(Xt.data(), X, N.data(), p, n, p);
  // b serves as working space for X'y until the solution replaces it.
  matrix_muti(Xt.data(), y, b, p, n, 1);
  // A single regressor has the 1 by 1 normal matrix as its determinant.
  if (LaplaceDeterminant(N.data(), p) == 0) return -1;
  std::vector<double> augmented(static_cast<size_t>(p) * (p + 1));
  for (int i = 0; i < p; ++i) {
    for (int j = 0; j < p; ++j) augmented[i * (p + 1) + j] = N[i * p + j];
    augmented[i * (p + 1) + p] = b[i];
  }
  gauss(augmented.data(), p);
  for (int i = 0; i < p; ++i) b[i] = augmented[i * (p + 1) + p];
  return 0;
}

int math_method::weighted_matrix(const double* A, int r, int c, const double* w, int wn, int mode,
                                 double* out) const {
  if (mode == 0) {
    if (wn != r) return -1;
    // Mode 0 scales row i by w[i], hence one weight per row.
    for (int i = 0; i < r; ++i)
      for (int j = 0; j < c; ++j) out[i * c + j] = A[i * c + j] * w[i];
    return 0;
  }
  if (mode == 1) {
    if (wn != c) return -1;
    for (int j = 0; j < c; ++j)
      for (int i = 0; i < c; ++i) out[j * c + i] = A[j * c + i] * w[i];
    return 0;
  }
  return -2;
}

int math_method::S_N_cumulative_distribution(double x, double& out) const {
  // The polynomial is evaluated for |x| and reflected for negative x. At 0, t is 1 and P is 1 -
  // 1.253314 / 2.506628, about 0.5.
  const double t = 1 / (1 + 0.33267 * std::fabs(x));
  const double P =
      1 - std::exp(-x * x / 2) * (0.4361836 * t - 0.1201676 * t * t + 0.937298 * t * t * t) / std::sqrt(6.2831853072);
  out = x >= 0 ? P : 1 - P;
  return 0;
}

int math_method::myPower(double x, double y, double& out) const {
  out = 0;
  if (x == 0 && y == 0) return -1;
  // Zero is answered before the logarithm, which has no finite value there.
  if (x == 0) return 0;
  out = y == 0 ? 1 : std::exp(y * std::log(x));
  return 0;
}

}  // namespace Qn::Core
