#pragma once
// Determinants by cofactor expansion along the first row, the method of both
// matrix toolkits. The minors are walked through row and column index lists
// instead of being copied, so no term allocates.

namespace Qn::Core {

// Determinant of the square submatrix of the row-major matrix a (row length
// stride) on the k rows and k columns listed, in list order. cols is
// reordered during the walk and restored before returning. k = 0 gives 0.
double CofactorExpansion(const double* a, int stride, const int* rows, int* cols, int k);

// Determinant of the n by n row-major matrix a; n <= 0 gives 0.
double LaplaceDeterminant(const double* a, int n);

}  // namespace Qn::Core
