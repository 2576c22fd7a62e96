#include "core/math/CofactorExpansion.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace Qn::Core {

double CofactorExpansion(const double* a, int stride, const int* rows, int* cols, int k) {
  auto at = [&](int r, int c) { return a[rows[r] * stride + cols[c]]; };
  if (k <= 0) return 0;
  if (k == 1) return at(0, 0);
  if (k == 2) return at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0);
  double det = 0;
  for (int j = 0; j < k; ++j) {
    const double element = at(0, j);
    // Move column j to the end so that the first k - 1 columns are the minor's.
    std::rotate(cols + j, cols + j + 1, cols + k);
    const double minor = CofactorExpansion(a, stride, rows + 1, cols, k - 1);
    std::rotate(cols + j, cols + k - 1, cols + k);
    det += (j % 2 == 0 ? 1.0 : -1.0) * element * minor;
  }
  return det;
}

double LaplaceDeterminant(const double* a, int n) {
  if (n <= 0) return 0;
  // Rows 0..n-1, then columns 0..n-1.
  std::vector<int> indexes(2 * static_cast<size_t>(n));
  std::iota(indexes.begin(), indexes.begin() + n, 0);
  std::iota(indexes.begin() + n, indexes.end(), 0);
  return CofactorExpansion(a, n, indexes.data(), indexes.data() + n, n);
}

}  // namespace Qn::Core
