/*
 * Checks CArrayMatrix, which keeps its elements row by row in one flat array, m_arrData, beside
 * the dimensions m_nRow and m_nCol. Make builds an operand by filling that array, an operation
 * returns a new matrix, and ExpectMatrix compares its shape and elements. Because array and
 * dimensions are separate public members they can disagree, so the tests also cover reshaping,
 * operands that do not fit and a matrix whose array was resized on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/CArrayMatrix.h"

using namespace Qn::Core;

namespace {

// The values are given row by row and must number at least rows * cols, since they are indexed
// without a check.
CArrayMatrix Make(int rows, int cols, const std::vector<double>& values) {
  CArrayMatrix m;
  m.SetSize(rows, cols);
  for (int i = 0; i < rows * cols; ++i) m.m_arrData[i] = values[i];
  return m;
}

std::vector<double> MatrixValues(const CArrayMatrix& m) {
  return std::vector<double>(m.m_arrData.GetData(), m.m_arrData.GetData() + m.m_arrData.GetSize());
}

void ExpectMatrix(const CArrayMatrix& m, int rows, int cols, const std::vector<double>& values) {
  EXPECT_EQ(m.m_nRow, rows);
  EXPECT_EQ(m.m_nCol, cols);
  // The size is asserted before the loop so that no element is read beyond a shorter array.
  ASSERT_EQ(m.m_arrData.GetSize(), rows * cols);
  for (int i = 0; i < rows * cols; ++i) EXPECT_NEAR(m.m_arrData[i], values[i], 1e-12) << i;
}

}  // namespace

TEST(CArrayMatrix, ElementsKeepTheirLinearPositions) {
  CArrayMatrix m = Make(2, 2, {1, 2, 3, 4});
  m.SetSize(3, 2);
  ExpectMatrix(m, 3, 2, {1, 2, 3, 4, 0, 0});
  m.SetSize(2, 3);
  ExpectMatrix(m, 2, 3, {1, 2, 3, 4, 0, 0});
  // Reshaping keeps linear indices, not rows and columns: the 4 has index 3, which was (1, 1) with
  // two columns and is 1 * 3 + 0, or (1, 0), with three.
  EXPECT_EQ(m.GetAt(1, 0), 4);

  struct Place {
    int row, col;
  };
  // Each place lies just outside the 2 by 3 matrix. (0, 3) would compute to linear index 3, which
  // exists and holds 4, so the column needs a check of its own.
  for (Place p : {Place{-1, 0}, Place{0, -1}, Place{2, 0}, Place{0, 3}}) {
    SCOPED_TRACE(p.row * 10 + p.col);
    EXPECT_EQ(m.GetAt(p.row, p.col), 0);
    m.SetAt(p.row, p.col, 9);
    EXPECT_EQ(MatrixValues(m), (std::vector<double>{1, 2, 3, 4, 0, 0}));
  }
}

TEST(CArrayMatrix, CopyKeepsTheNameAssignmentDoesNot) {
  CArrayMatrix a = Make(1, 2, {5, 6});
  a.m_strName = u"a";
  CArrayMatrix copy(a);
  EXPECT_EQ(copy.m_strName, CString(u"a"));
  CArrayMatrix assigned;
  assigned.m_strName = u"b";
  assigned = a;
  EXPECT_EQ(assigned.m_strName, CString(u"b"));
  ExpectMatrix(assigned, 1, 2, {5, 6});
}

TEST(CArrayMatrix, TransposeAndMinor) {
  ExpectMatrix(Make(2, 3, {1, 2, 3, 4, 5, 6}).Transpose(), 3, 2, {1, 4, 2, 5, 3, 6});
  ExpectMatrix(Make(1, 1, {7}).Transpose(), 1, 1, {7});
  ExpectMatrix(CArrayMatrix().Transpose(), 0, 0, {});
  // Indices count from 0: dropping row 1 and column 2 leaves 1, 2 and 7, 8.
  ExpectMatrix(Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}).Minor(1, 2), 2, 2, {1, 2, 7, 8});
}

TEST(CArrayMatrix, ProductsAndDifference) {
  const CArrayMatrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
  const CArrayMatrix b = Make(3, 2, {1, 0, 0, 1, 2, 2});
  const CArrayMatrix scalar = Make(1, 1, {2});
  // The first element is 1 * 1 + 2 * 0 + 3 * 2 = 7.
  ExpectMatrix(a * b, 2, 2, {7, 8, 16, 17});
  // A 1 by 1 operand on either side scales the other.
  ExpectMatrix(scalar * a, 2, 3, {2, 4, 6, 8, 10, 12});
  ExpectMatrix(a * scalar, 2, 3, {2, 4, 6, 8, 10, 12});
  ExpectMatrix(a * 0.5, 2, 3, {0.5, 1, 1.5, 2, 2.5, 3});
  // Elements pair by linear index; the left operand gives the dimensions.
  ExpectMatrix(a - b, 2, 3, {0, 2, 3, 3, 3, 4});
  ExpectMatrix(a, 2, 3, {1, 2, 3, 4, 5, 6});  // operands unchanged
}

TEST(CArrayMatrix, OperandsThatDoNotFitThrow) {
  const CArrayMatrix a = Make(2, 3, {1, 2, 3, 4, 5, 6});
  const CArrayMatrix small = Make(2, 2, {1, 2, 3, 4});
  // Subtraction needs equal element counts, here 6 against 4; equal shapes are not required, as
  // the 2 by 3 less 3 by 2 case above shows.
  EXPECT_THROW(a - small, CInvalidArgException);
  EXPECT_THROW(a * small, CInvalidArgException);  // a's 3 columns, small's 2 rows
  CArrayMatrix torn = small;
  torn.m_arrData.SetSize(3);  // dimensions no longer fit the elements
  EXPECT_THROW(torn.Determinant(), CInvalidArgException);
  EXPECT_THROW(torn.Inverse(), CInvalidArgException);
}

TEST(CArrayMatrix, Determinant) {
  struct Case {
    CArrayMatrix m;
    double expected;
  };
  // The order-3 case, expanded along its first row, is 2 * (3 * 2 - 2 * 1) + 1 * (1 * 1 - 3 * 1) =
  // 8 - 2 = 6. An empty matrix counts as 0, not as the usual 1.
  const Case cases[] = {
      {CArrayMatrix(), 0},
      {Make(1, 1, {-3}), -3},
      {Make(2, 2, {3, 8, 4, 6}), -14},
      {Make(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 2}), 6},
      {Make(4, 4, {2, 0, 1, 3, 1, 3, 2, 0, 1, 1, 2, 1, 0, 2, 1, 4}), 30},
      // Expanding a matrix that is not square ends in empty minors.
      {Make(2, 3, {1, 2, 3, 4, 5, 6}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m.m_nRow * 10 + c.m.m_nCol);
    EXPECT_DOUBLE_EQ(c.m.Determinant(), c.expected);
  }
}

TEST(CArrayMatrix, AdjugateAndInverse) {
  const CArrayMatrix a = Make(2, 2, {4, 7, 2, 6});
  ExpectMatrix(a.Adjugate(), 2, 2, {6, -7, -2, 4});
  // The determinant is 4 * 6 - 7 * 2 = 10, so each element of the adjugate is divided by 10.
  ExpectMatrix(a.Inverse(), 2, 2, {0.6, -0.7, -0.2, 0.4});
  // The only minor of an order-1 matrix is empty and has determinant 0 here, yet the inverse must
  // still be 1 / 4.
  ExpectMatrix(Make(1, 1, {4}).Inverse(), 1, 1, {0.25});

  // The inverse of an order-5 matrix times the matrix is the identity.
  const CArrayMatrix five =
      Make(5, 5, {2, 0, 1, 3, 1, 1, 3, 2, 0, 2, 1, 1, 2, 1, 0, 0, 2, 1, 4, 1, 3, 1, 0, 1, 2});
  const CArrayMatrix identity = five.Inverse() * five;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(identity.GetAt(i, j), i == j ? 1 : 0, 1e-12);

  // A singular matrix is not detected: its inverse is not finite.
  const CArrayMatrix singular = Make(2, 2, {1, 2, 2, 4});
  // The determinant is 1 * 4 - 2 * 2 = 0. Testing for not finite accepts both an infinity and a
  // NaN.
  EXPECT_FALSE(std::isfinite(singular.Inverse().GetAt(0, 0)));
}

TEST(CArrayMatrix, RunTimeClass) {
  const CRuntimeClass* info = RUNTIME_CLASS(CArrayMatrix);
  EXPECT_STREQ(info->m_lpszClassName, "CArrayMatrix");
  EXPECT_EQ(info->m_wSchema, 1u);
  // CreateObject returns a new object that the caller owns, so the unique_ptr has to delete it.
  std::unique_ptr<CObject> created(info->CreateObject());
  ASSERT_TRUE(created);
  EXPECT_EQ(created->GetRuntimeClass(), info);
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CObject)));
  // The cast to a reference throws if the created object is of another class, which fails the
  // test.
  ExpectMatrix(dynamic_cast<CArrayMatrix&>(*created), 0, 0, {});
}
