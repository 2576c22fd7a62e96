/*
 * Implements dense matrix arithmetic on a row-major array, with results returned as new matrices
 * and the operands left unchanged. Inversion takes the adjugate over the determinant, both built
 * on the cofactor expansion helpers, which read the raw array and therefore need the element count
 * tested first.
 */
#include "core/math/CArrayMatrix.h"

#include <numeric>
#include <vector>

#include "core/math/CofactorExpansion.h"

namespace Qn::Core {

// Schema 1 with dynamic creation.
CObject* CArrayMatrix::CreateObject() { return new CArrayMatrix; }
QN_IMPLEMENT_RUNTIMECLASS(CArrayMatrix, CObject, 1, CArrayMatrix::CreateObject)

CArrayMatrix& CArrayMatrix::operator=(const CArrayMatrix& other) {
  m_nRow = other.m_nRow;
  m_nCol = other.m_nCol;
  m_arrData = other.m_arrData;
  return *this;
}

void CArrayMatrix::SetSize(int rows, int cols) {
  // Resizing does not rearrange: a 2 by 2 matrix 1, 2, 3, 4 made 2 by 3 reads 1, 2, 3 and then 4,
  // 0, 0.
  m_arrData.SetSize(rows * cols);
  m_nRow = rows;
  m_nCol = cols;
}

double CArrayMatrix::GetAt(int row, int col) const {
  // The column needs its own test, because col == m_nCol would otherwise address the first element
  // of the next row.
  if (row < 0 || row >= m_nRow || col < 0 || col >= m_nCol) return 0;
  return Element(row * m_nCol + col);
}

void CArrayMatrix::SetAt(int row, int col, double value) {
  if (row < 0 || row >= m_nRow || col < 0 || col >= m_nCol) return;
  m_arrData.SetAt(row * m_nCol + col, value);
}

CArrayMatrix CArrayMatrix::Transpose() const {
  CArrayMatrix result;
  if (m_nRow <= 0 || m_nCol <= 0) return result;
  if (m_nRow == 1 && m_nCol == 1) return *this;
  result.SetSize(m_nCol, m_nRow);
  for (int i = 0; i < m_nRow; ++i)
    for (int j = 0; j < m_nCol; ++j) result.m_arrData[j * m_nRow + i] = Element(i * m_nCol + j);
  return result;
}

CArrayMatrix CArrayMatrix::operator*(const CArrayMatrix& other) const {
  // The scalar cases come before the general product, so a 1 by 1 operand fits a matrix of any
  // shape; Inverse relies on this for its scale.
  if (m_nRow == 1 && m_nCol == 1) return other * Element(0);
  if (other.m_nRow == 1 && other.m_nCol == 1) return *this * other.Element(0);
  CArrayMatrix result;
  result.SetSize(m_nRow, other.m_nCol);
  for (int k = 0; k < m_nRow; ++k) {
    for (int l = 0; l < other.m_nCol; ++l) {
      double sum = 0;
      for (int m = 0; m < m_nCol; ++m) sum += Element(k * m_nCol + m) * other.Element(m * other.m_nCol + l);
      result.m_arrData[k * other.m_nCol + l] = sum;
    }
  }
  return result;
}

CArrayMatrix CArrayMatrix::operator*(double factor) const {
  CArrayMatrix result;
  result.SetSize(m_nRow, m_nCol);
  for (int i = 0; i < m_nRow * m_nCol; ++i) result.m_arrData[i] = Element(i) * factor;
  return result;
}

CArrayMatrix CArrayMatrix::operator-(const CArrayMatrix& other) const {
  CArrayMatrix result;
  result.SetSize(m_nRow, m_nCol);
  for (int i = 0; i < m_nRow * m_nCol; ++i) result.m_arrData[i] = Element(i) - other.Element(i);
  return result;
}

CArrayMatrix CArrayMatrix::Minor(int row, int col) const {
  CArrayMatrix result;
  result.SetSize(m_nRow - 1, m_nCol - 1);
  // One running index packs the kept elements in row-major order, which matches the smaller
  // matrix's own layout.
  int index = 0;
  for (int i = 0; i < m_nRow; ++i) {
    if (i == row) continue;
    for (int j = 0; j < m_nCol; ++j) {
      if (j != col) result.m_arrData[index++] = Element(i * m_nCol + j);
    }
  }
  return result;
}

// Expanding a matrix that is not square along its first row ends in minors
// without rows or columns, so its determinant is 0.
double CArrayMatrix::Determinant() const {
  if (m_nRow <= 0 || m_nRow != m_nCol) return 0;
  RequireElements();
  return LaplaceDeterminant(m_arrData.GetData(), m_nRow);
}

CArrayMatrix CArrayMatrix::Adjugate() const {
  CArrayMatrix result;
  result.SetSize(m_nCol, m_nRow);
  if (m_nRow != m_nCol || m_nRow <= 1) return result;
  RequireElements();
  const int n = m_nRow;
  // The rows and columns of each minor, listed without copying the minor.
  std::vector<int> rows(static_cast<size_t>(n) - 1);
  std::vector<int> cols(static_cast<size_t>(n) - 1);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Lists the indices other than i and j in ascending order: for n = 3 and i = 1, rows becomes
      // 0, 2.
      for (int k = 0, r = 0, c = 0; k < n; ++k) {
        if (k != i) rows[r++] = k;
        if (k != j) cols[c++] = k;
      }
      const double minor = CofactorExpansion(m_arrData.GetData(), n, rows.data(), cols.data(), n - 1);
      // Writing to (j, i) transposes the cofactors as they are made. The sign is positive where i
      // + j is even.
      result.m_arrData[j * n + i] = ((i + j) % 2 == 0 ? 1.0 : -1.0) * minor;
    }
  }
  return result;
}

CArrayMatrix CArrayMatrix::Inverse() const {
  // Adjugate leaves a 1 by 1 matrix at 0, so the reciprocal has to be formed directly.
  if (m_nRow == 1 && m_nCol == 1) {
    CArrayMatrix result;
    result.SetSize(1, 1);
    result.m_arrData[0] = 1 / Element(0);
    return result;
  }
  CArrayMatrix scale;
  scale.SetSize(1, 1);
  // For 1, 2, 3, 4 the determinant is -2 and the adjugate 4, -2, -3, 1, so scaling by -0.5 gives
  // -2, 1, 1.5, -0.5.
  scale.m_arrData[0] = 1 / Determinant();
  return Adjugate() * scale;
}

}  // namespace Qn::Core
