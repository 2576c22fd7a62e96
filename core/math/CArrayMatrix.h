#pragma once
// CArrayMatrix: a matrix with value semantics over a growable array of
// double, row-major (element (i, j) at index i * m_nCol + j). Elements are
// read through the array's bounds-tested access, so an operand whose size
// does not fit an operation throws CInvalidArgException. A singular matrix
// is not detected: its inverse has non-finite elements.
#include "platform/base/CArray.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Core {

class CArrayMatrix : public CObject {
  DECLARE_DYNCREATE(CArrayMatrix)

 public:
  CArrayMatrix() = default;
  CArrayMatrix(const CArrayMatrix& other) = default;
  // Copies dimensions and elements, not the name.
  CArrayMatrix& operator=(const CArrayMatrix& other);
  ~CArrayMatrix() override = default;

  // New elements are 0; existing elements keep their linear positions.
  void SetSize(int rows, int cols);
  // 0 outside the dimensions.
  double GetAt(int row, int col) const;
  // Ignored outside the dimensions.
  void SetAt(int row, int col, double value);

  CArrayMatrix Transpose() const;
  // A 1 by 1 operand scales the other; otherwise the product over this
  // matrix's columns.
  CArrayMatrix operator*(const CArrayMatrix& other) const;
  CArrayMatrix operator*(double factor) const;
  // Element-wise by linear index, with this matrix's dimensions.
  CArrayMatrix operator-(const CArrayMatrix& other) const;
  CArrayMatrix Minor(int row, int col) const;
  double Determinant() const;
  CArrayMatrix Adjugate() const;
  CArrayMatrix Inverse() const;

  CString m_strName;
  int m_nRow = 0;
  int m_nCol = 0;
  CArray<double, double> m_arrData;

 private:
  double Element(int index) const { return m_arrData.GetAt(index); }
  // The expansions read the array directly: an array shorter than the
  // dimensions throws as the bounds-tested access would.
  void RequireElements() const {
    if (m_arrData.GetSize() < m_nRow * m_nCol) throw CInvalidArgException();
  }
};

}  // namespace Qn::Core
