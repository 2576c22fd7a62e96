#include <gtest/gtest.h>

#include "core/tests/cell_access/CellAccess.h"

using namespace Qn::Core;

// The typed access of another library must recognise the column classes of
// this one and the other way round.
TEST(CrossLibraryCell, TypedAccessWorksAcrossLibraries) {
  Table table;
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_val_string, true);
  table.AddRow(3);

  CellAccess::WriteCells(table, 1, 42, 2.5, u"基金");
  int32_t number = 0;
  double figure = 0;
  CString text;
  table.GetCell(0, 1, number);
  table.GetCell(1, 1, figure);
  table.GetCell(2, 0, text);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(figure, 2.5);
  EXPECT_EQ(text, u"基金");

  table.SetCell(0, 2, int32_t{7});
  table.SetCell(1, 2, 0.25);
  ASSERT_TRUE(CellAccess::ReadCells(table, 2, number, figure, text));
  EXPECT_EQ(number, 7);
  EXPECT_EQ(figure, 0.25);
  EXPECT_EQ(text, u"基金");
}
