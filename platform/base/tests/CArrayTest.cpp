#include <gtest/gtest.h>

#include "platform/base/CArray.h"

TEST(CArray, GrowsWithZerosAndTestsEveryIndex) {
  CArray<double, double> a;
  a.SetSize(2);
  a[1] = 5;
  a.SetSize(4);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a.GetAt(1), 5);
  EXPECT_EQ(a.GetAt(3), 0);
  a.SetAt(3, 7);
  EXPECT_EQ(a.GetData()[3], 7);
  a.SetSize(1);
  EXPECT_EQ(a.GetSize(), 1);
  for (int index : {-1, 1, 100}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(a.GetAt(index), CInvalidArgException);
    EXPECT_THROW(a.SetAt(index, 1), CInvalidArgException);
    EXPECT_THROW(a[index], CInvalidArgException);
  }
  EXPECT_THROW(a.SetSize(-1), CInvalidArgException);
  EXPECT_EQ(a.GetSize(), 1);
}
