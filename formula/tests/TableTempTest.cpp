/*
 * Exercises an in-memory table of typed columns, from editing rows and columns through validity
 * marks and print formats to sorting and text output. Stored rows and displayed rows are separate:
 * sorting rearranges m_displayOrder and leaves the cells in place, so the sorting tests check that
 * list or read cells through DisplayRow. Cells start out invalid, so tests that print or sort
 * usually mark them first and then clear the marks. Refused calls are checked both for their
 * result and, in many cases, for leaving the table as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "formula/table/TableTemp.h"

namespace {

// Columns whose titles are their letters, so that an arrangement reads as a word.
CString TitlesOf(const TableTemp& table) {
  CString titles;
  for (int col = 0; col < table.GetColCount(); ++col) titles += table.GetColTitle(col);
  return titles;
}

// Appending puts the new column last, so its index is the column count less one. The loop relies
// on the terminating zero of the letters.
void MakeLetterColumns(TableTemp& table, const char16_t* letters) {
  for (const char16_t* letter = letters; *letter; ++letter) {
    table.AppendCol(kTypeInteger, 1);
    table.SetColTitle(table.GetColCount() - 1, CString(*letter));
  }
}

// A table whose every cell holds a valid value: rows of (integer, real, text).
struct ValidRow {
  int integer;
  double real;
  const char16_t* text;
};

// The order matters: columns and rows must exist before values can be stored, and the marks must
// exist before they can be cleared.
void FillValid(TableTemp& table, const std::vector<ValidRow>& rows) {
  table.AppendCol(kTypeInteger, 1);
  table.AppendCol(kTypeReal, 1);
  table.AppendCol(kTypeText, 1);
  table.AppendRow(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    table.SetCell(row, 0, rows[row].integer);
    table.SetCell(row, 1, rows[row].real);
    table.SetCell(row, 2, CString(rows[row].text));
  }
  // A new cell has no record and counts as invalid, and clearing skips cells without one. Marking
  // whole columns with an empty reason creates the records, which ClearCellInvalid then turns
  // valid.
  table.SetColInvalid(0, u"");
  table.SetColInvalid(1, u"");
  table.SetColInvalid(2, u"");
  table.ClearCellInvalid();
}

TEST(TableTempTest, RowsAreInsertedAndRemovedWithClamping) {
  TableTemp table;
  table.AppendCol(kTypeInteger, 1);
  table.AppendCol(kTypeBool, 1);
  ASSERT_TRUE(table.AppendRow(3));
  for (int row = 0; row < 3; ++row) {
    table.SetCell(row, 0, row + 10);
    table.SetRowData(row, row + 100);
  }
  // A count of zero is refused, whereas a position out of range is merely clamped.
  EXPECT_FALSE(table.InsertRow(0, 0));
  ASSERT_TRUE(table.InsertRow(-5, 2));  // at the top
  ASSERT_TRUE(table.InsertRow(99, 1));  // appended
  ASSERT_EQ(table.GetRowCount(), 6);
  // Position -5 becomes 0 and puts two rows on top; 99 becomes 5, the count by then, and adds one
  // at the end. New rows read 0 both in their cells and in their row data.
  const int integers[] = {0, 0, 10, 11, 12, 0};
  const uintptr_t data[] = {0, 0, 100, 101, 102, 0};
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(table.GetCellAsInteger(row, 0), integers[row]);
    EXPECT_EQ(table.GetRowData(row), data[row]);
  }
  // Removal does not clamp: rows 5 and 6 are asked for but the last row is 5, and a start of -1 is
  // refused too.
  EXPECT_FALSE(table.RemoveRow(5, 2));
  EXPECT_FALSE(table.RemoveRow(-1, 1));
  ASSERT_TRUE(table.RemoveRow(5, 1));
  // With the bottom row and the two top ones gone, the three first rows are back at their old
  // numbers, so row 2 holds 12 and 102 again.
  ASSERT_TRUE(table.RemoveRow(0, 2));
  EXPECT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.GetCellAsInteger(2, 0), 12);
  EXPECT_EQ(table.GetRowData(2), 102u);
  // Every column, the boolean one included, holds as many cells as rows.
  EXPECT_TRUE(table.SetCell(2, 1, 1));
  EXPECT_FALSE(table.SetCell(3, 1, 1));
  // Row data past the end reads as 0.
  EXPECT_EQ(table.GetRowData(3), 0u);
}

TEST(TableTempTest, ListedRowsGoInOnePassKeepingTheOthersWithTheirRecords) {
  const struct {
    const char* name;
    std::vector<int> rows;
    bool removed;
    std::vector<int> left;  // the integers of the rows left
  } cases[] = {
      {"scattered, unsorted, one repeated", {4, 0, 2, 4}, true, {11, 13, 15}},
      {"out of range ignored", {-1, 6, 5}, true, {10, 11, 12, 13, 14}},
      {"all", {0, 1, 2, 3, 4, 5}, true, {}},
      {"none in range", {6, -2}, false, {10, 11, 12, 13, 14, 15}},
      {"empty", {}, false, {10, 11, 12, 13, 14, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableTemp table;
    FillValid(table, {{10, 1.0, u"a"}, {11, 1.1, u"b"}, {12, 1.2, u"c"}, {13, 1.3, u"d"}, {14, 1.4, u"e"},
                      {15, 1.5, u"f"}});
    for (int row = 0; row < 6; ++row) table.SetRowData(row, 100 + row);
    // Only row 3 is marked, so its mark can be followed to whatever row number it gets once rows
    // above it are gone.
    table.SetCellInvalid(3, 1, u"gone");
    EXPECT_EQ(table.RemoveRows(c.rows), c.removed);
    ASSERT_EQ(table.GetRowCount(), static_cast<int>(c.left.size()));
    for (int row = 0; row < table.GetRowCount(); ++row) {
      // Integers start at 10, so the value gives the row number before removal: 13 was row 3, with
      // text "d" and row data 103.
      const int original = c.left[row] - 10;
      EXPECT_EQ(table.GetCellAsInteger(row, 0), c.left[row]);
      EXPECT_EQ(table.GetCellAsString(row, 2), CString(std::u16string(1, static_cast<char16_t>(u'a' + original))));
      EXPECT_EQ(table.GetRowData(row), static_cast<uintptr_t>(100 + original));
      CString reason;
      EXPECT_EQ(table.IsCellInvalid(row, 1, reason), original == 3) << "the marks move with their rows";
    }
  }
}

TEST(TableTempTest, ColumnsAreInsertedWithTheirPositionClampedAndWrittenBack) {
  TableTemp table;
  // The rows come before any column, so each inserted column has to arrive with two cells.
  table.AppendRow(2);
  // The position is passed by reference. A table without columns only has position 0, so 7 is
  // brought down to 0 and the caller sees that.
  int pos = 7;
  ASSERT_TRUE(table.InsertCol(pos, kTypeText, 2));
  EXPECT_EQ(pos, 0);
  pos = -3;
  ASSERT_TRUE(table.InsertCol(pos, kTypeReal, 1));
  EXPECT_EQ(pos, 0);
  // The real column went in front, which moved the two text columns to 1 and 2.
  EXPECT_EQ(table.GetColDataType(0), kTypeReal);
  EXPECT_EQ(table.GetColDataType(2), kTypeText);
  // No type, the type value 6 and a column count of 0 are each refused.
  EXPECT_FALSE(table.InsertCol(pos, kTypeNone, 1));
  EXPECT_FALSE(table.InsertCol(pos, 6, 1));
  EXPECT_FALSE(table.InsertCol(pos, kTypeInteger, 0));

  // A given column is refilled with the table's rows; a boolean one or a plain TColInfo is refused.
  auto* dates = new TColInfo_date_vector;
  // Five cells of its own, so that a size of 2 afterwards shows they were replaced to match the
  // table's rows.
  dates->Insert(0, 5);
  pos = 1;
  ASSERT_TRUE(table.InsertCol(pos, dates));
  EXPECT_EQ(dates->Size(), 2);
  EXPECT_TRUE(table.SetCell(1, 1, 20240105));
  // A refused column stays with the caller, which is why objects on the stack can be offered here
  // and for the plain record below.
  TColInfo_bool_vector booleans;
  EXPECT_FALSE(table.InsertCol(pos, &booleans));
  TColInfo plain;
  EXPECT_FALSE(table.AppendCol(&plain));
  EXPECT_FALSE(table.AppendCol(nullptr));
  EXPECT_EQ(table.GetColCount(), 4);

  // Columns 3 and 4 are asked for but the last of the four is 3; a count of 0 is refused as well.
  EXPECT_FALSE(table.RemoveCol(3, 2));
  EXPECT_FALSE(table.RemoveCol(0, 0));
  ASSERT_TRUE(table.RemoveCol(0, 1));
  EXPECT_EQ(table.GetColDataType(0), kTypeDate);
  // One bad entry refuses the whole list, unlike RemoveRows, which skips repeated and outside
  // rows. Three columns are left here, so 3 is outside.
  std::vector<int> duplicate = {0, 0};
  std::vector<int> outside = {0, 3};
  std::vector<int> empty;
  EXPECT_FALSE(table.RemoveCol(duplicate));
  EXPECT_FALSE(table.RemoveCol(outside));
  EXPECT_FALSE(table.RemoveCol(empty));
  // The list need not be sorted. Columns 2 and 0 go, leaving the text column that stood between
  // them.
  std::vector<int> listed = {2, 0};
  ASSERT_TRUE(table.RemoveCol(listed));
  EXPECT_EQ(table.GetColCount(), 1);
  EXPECT_EQ(table.GetColDataType(0), kTypeText);
}

TEST(TableTempTest, ColumnsMoveAndRearrange) {
  struct Move {
    int to, from, count;
    const char16_t* result;  // null: refused
  };
  // Moving right, the block ends up just after the target column: A and B moved to 3 follow D,
  // giving CDABE. Moving left, it starts at the target: D and E moved to 0 give DEABC. Targets 9
  // and -4 are clamped to the ends. Refused are a target inside the block, a block running past
  // the last column, a negative start and a count of 0.
  const Move moves[] = {
      {3, 0, 2, u"CDABE"}, {0, 3, 2, u"DEABC"}, {1, 0, 2, nullptr}, {9, 0, 1, u"BCDEA"},
      {-4, 4, 1, u"EABCD"}, {2, 4, 2, nullptr}, {2, -1, 1, nullptr}, {2, 0, 0, nullptr},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(testing::Message() << move.to << "," << move.from << "," << move.count);
    TableTemp table;
    MakeLetterColumns(table, u"ABCDE");
    EXPECT_EQ(table.MoveCol(move.to, move.from, move.count), move.result != nullptr);
    // A refused move must leave the columns in their first order.
    EXPECT_EQ(TitlesOf(table), CString(move.result ? move.result : u"ABCDE"));
  }
  TableTemp empty;
  EXPECT_FALSE(empty.MoveCol(0, 0, 1));

  struct Arrangement {
    std::vector<int> order;
    const char16_t* result;
  };
  // Entry i names the old column that comes to stand at i, so {2, 0, 1} turns ABC into CAB. The
  // list must name every column exactly once: repeats, short or empty lists and numbers out of
  // range are refused.
  const Arrangement arrangements[] = {
      {{2, 0, 1}, u"CAB"}, {{1, 1, 0}, nullptr}, {{0, 1}, nullptr}, {{}, nullptr}, {{1, 2, 3}, nullptr},
  };
  for (const Arrangement& arrangement : arrangements) {
    TableTemp table;
    MakeLetterColumns(table, u"ABC");
    std::vector<int> order = arrangement.order;
    EXPECT_EQ(table.AdjustCol(order), arrangement.result != nullptr);
    EXPECT_EQ(TitlesOf(table), CString(arrangement.result ? arrangement.result : u"ABC"));
  }
}

TEST(TableTempTest, CellsStayInvalidUntilTheirMarksAreCleared) {
  TableTemp table;
  table.AppendCol(kTypeInteger, 1);
  table.AppendCol(kTypeReal, 1);
  table.AppendRow(2);
  table.SetCell(0, 0, 42);
  table.SetCell(0, 1, 1.5);
  // A new cell has no record: it is invalid with an empty reason.
  CString reason = u"old";
  EXPECT_TRUE(table.IsCellInvalid(0, 1, reason));
  EXPECT_TRUE(reason.IsEmpty());
  // The value 42 is stored, yet an invalid cell prints its reason, which is empty here.
  EXPECT_EQ(table.GetCellString(0, 0), CString());
  EXPECT_EQ(table.GetCellAsDouble(0, 1), kInvalidReal);
  EXPECT_EQ(table.GetCellAsInteger(0, 0), 42);  // integers are read whatever their mark
  // Clearing marks that do not exist leaves the cells invalid.
  table.ClearCellInvalid();
  EXPECT_TRUE(table.IsRowInvalid(0));

  // Marking the column gives both of its cells a record, which is what lets the next clearing take
  // effect.
  table.SetColInvalid(1, u"无数据");
  EXPECT_EQ(table.GetCellString(1, 1), CString(u"无数据"));
  EXPECT_TRUE(table.IsCellInvalid(1, 1, reason));
  EXPECT_EQ(reason, CString(u"无数据"));
  table.ClearCellInvalid(0, 1);
  EXPECT_FALSE(table.IsCellInvalid(0, 1, reason));
  // A row or column counts as invalid only when all its cells are. Cell (0, 1) is now valid, which
  // frees row 0, and column 1 too although (1, 1) keeps its mark. Column 0 still has no records at
  // all.
  EXPECT_FALSE(table.IsRowInvalid(0));
  EXPECT_FALSE(table.IsColInvalid(1));
  EXPECT_TRUE(table.IsColInvalid(0));
  // Marking and clearing did not touch the value: the 1.5 stored at the start is printed with two
  // decimals.
  EXPECT_EQ(table.GetCellString(0, 1), CString(u"1.50"));

  // This gives cell (0, 0) its first record, so the clearing below can make it valid and its 42
  // can print.
  table.SetRowInvalid(0, u"停牌");
  EXPECT_TRUE(table.IsRowInvalid(0));
  table.SetTableInvalid(true);
  table.ClearInvalid();
  EXPECT_FALSE(table.IsTableInvalid());
  EXPECT_EQ(table.GetCellString(0, 0), CString(u"42"));
  // Nothing was ever stored in this cell, so once valid it prints the zero it was created with.
  EXPECT_EQ(table.GetCellString(1, 1), CString(u"0.00"));

  // Indices out of range answer neutrally and change nothing.
  EXPECT_TRUE(table.IsCellInvalid(0, 5, reason));
  table.SetCellInvalid(5, 0, u"x");
  table.SetCellInvalid(0, -1, u"x");
  EXPECT_EQ(table.GetCellString(5, 0), CString());
  EXPECT_EQ(table.GetCellString(0, 2), CString());
  EXPECT_TRUE(table.IsRowInvalid(7));
  auto* orphan = new TCellInfo;
  // SetCellInfo returns the record the caller must dispose of. With row 9 out of range that is the
  // very record passed in, so it is deleted here.
  EXPECT_EQ(table.SetCellInfo(9, 0, orphan), orphan);
  delete orphan;
}

TEST(TableTempTest, TypedAccessAnswersWrongTypesNeutrally) {
  TableTemp table;
  FillValid(table, {{7, 2.5, u"基金"}});
  int integer = -1;
  double real = -1;
  CString text = u"kept";
  // Types must match exactly, with no conversion even from integer to real, and a refused read
  // leaves its output as it was.
  EXPECT_FALSE(table.GetCell(0, 1, integer));
  EXPECT_FALSE(table.GetCell(0, 0, real));
  EXPECT_FALSE(table.GetCell(0, 0, text));
  EXPECT_FALSE(table.GetCell(1, 2, text));
  EXPECT_EQ(integer, -1);
  EXPECT_EQ(text, CString(u"kept"));
  EXPECT_FALSE(table.SetCell(0, 2, 3));
  EXPECT_FALSE(table.SetCell(0, 0, 3.0));
  EXPECT_FALSE(table.SetCell(0, 1, CString(u"x")));
  // The cell is valid but of another type, so the answer is 0.0 and not kInvalidReal.
  EXPECT_EQ(table.GetCellAsDouble(0, 0), 0.0);
  EXPECT_EQ(table.GetCellAsString(0, 1), CString());
  EXPECT_EQ(table.GetColDataType(3), kTypeNone);
  EXPECT_EQ(table.GetColDataType(-1), kTypeNone);
  EXPECT_EQ(table.GetCellAsString(0, 2), CString(u"基金"));
}

TEST(TableTempTest, CellsPrintThroughTheirColumnFormatOrTheSharedOne) {
  TableTemp table;
  table.AppendCol(kTypeInteger, 1);
  table.AppendCol(kTypeReal, 1);
  table.AppendCol(kTypeDate, 1);
  table.AppendCol(kTypeBool, 1);
  table.AppendRow(1);
  table.SetCell(0, 0, 123456);
  table.SetCell(0, 1, 1234.567);
  // Dates are stored as an integer of year, month and day digits, which the shared format splits
  // with slashes.
  table.SetCell(0, 2, 20240105);
  table.SetCell(0, 3, 1);
  // The cells have no records yet. Marking the row creates them so that the clearing can make all
  // four cells valid.
  table.SetRowInvalid(0, u"");
  table.ClearCellInvalid();
  EXPECT_EQ(table.GetCellString(0, 0), CString(u"123456"));
  EXPECT_EQ(table.GetCellString(0, 1), CString(u"1234.57"));
  EXPECT_EQ(table.GetCellString(0, 2), CString(u"2024/01/05"));
  EXPECT_EQ(table.GetCellString(0, 3), CString());  // booleans have no shared format
  EXPECT_EQ(table.GetCellFormat(0, 3), nullptr);

  // SetColFormat returns the format it replaces, null the first time. The third argument scales
  // the value: 1234.567 times 100 is 123456.7, printed with one decimal and grouped thousands.
  EXPECT_EQ(table.SetColFormat(1, new NumberFormat(1, true, 100)), nullptr);
  EXPECT_EQ(table.GetCellString(0, 1), CString(u"123,456.7"));
  // The replaced format now belongs to the caller, so a unique_ptr catches it. Without decimals
  // 1234.567 rounds up to 1235.
  std::unique_ptr<NumberFormat> previous(table.SetColFormat(1, new NumberFormat(0, false, 1)));
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(table.GetCellString(0, 1), CString(u"1235"));
  // For a column out of range the new format comes straight back and the caller still has to
  // delete it.
  auto* refused = new NumberFormat(0, false, 1);
  EXPECT_EQ(table.SetColFormat(-1, refused), refused);
  delete refused;
}

TEST(TableTempTest, AClonedColumnCopiesItsFormatAndExtensionRecords) {
  // The id is the key under which a column keeps the record, and Clone must carry it over or the
  // copy could not be found by it.
  struct Tagged : TExtData {
    explicit Tagged(int id) : id(id) {}
    int GetDataId() const override { return id; }
    TExtData* Clone() const override { return new Tagged(id); }
    int id;
  };
  TColInfo_double_vector col;
  col.m_title = u"净值";
  col.m_colData = 9;
  col.m_format = std::make_unique<NumberFormatAutoRatio>();
  EXPECT_EQ(col.SetExtData(new Tagged(101)), nullptr);
  // A second record with the same id takes the place of the first, which is handed back for the
  // caller to free.
  std::unique_ptr<TExtData> replaced(col.SetExtData(new Tagged(101)));
  EXPECT_NE(replaced, nullptr);
  EXPECT_EQ(col.SetExtData(nullptr), nullptr);

  std::unique_ptr<TColInfo> clone(col.Clone());
  // The copy of a double column reports no type, while its title, data, format and extension
  // records are carried over.
  EXPECT_EQ(clone->GetColDataType(), kTypeNone);
  EXPECT_EQ(clone->m_title, CString(u"净值"));
  EXPECT_EQ(clone->m_colData, 9u);
  ASSERT_NE(clone->m_format, nullptr);
  // Different pointers show a deep copy, so each column can free its own format; the extension
  // records are checked the same way below.
  EXPECT_NE(clone->m_format.get(), col.m_format.get());
  // 250000000 divided by 100000000, the value of 亿, is 2.5, shown with six decimals.
  EXPECT_EQ(clone->m_format->GetFormatString(250000000.0), CString(u"2.500000亿"));
  ASSERT_NE(clone->GetExtData(101), nullptr);
  EXPECT_NE(clone->GetExtData(101), col.GetExtData(101));
  EXPECT_EQ(clone->GetExtData(102), nullptr);
}

TEST(TableTempTest, TheTextListsTitlesThenRowsInDisplayOrder) {
  TableTemp table;
  table.AppendCol(kTypeText, 2);
  table.SetColTitle(0, u"T1");
  table.SetColTitle(1, u"T2");
  table.AppendRow(1);
  table.SetCell(0, 0, CString(u"a"));
  table.SetCell(0, 1, CString(u"b"));
  table.SetRowInvalid(0, u"");
  table.ClearCellInvalid();
  // With the sort undone the display order is simply the stored order, which here covers the
  // single row.
  table.UnSort();
  CString text;
  table.GetTableString(text, u",", u"\n", u"");
  // The separator comes before each cell, not between cells, so every line starts with one. The
  // line end also follows the last row.
  EXPECT_EQ(text, CString(u",T1,T2\n,a,b\n"));

  // Nothing is escaped; a row added after the last sort prints in stored order.
  table.SetCell(0, 0, CString(u"x\"y"));
  table.AppendRow(1);
  table.GetTableString(text, u"\t", u"\r\n", u"\"");
  EXPECT_EQ(text, CString(u"\t\"T1\"\t\"T2\"\r\n\t\"x\"y\"\t\"b\"\r\n\t\"\"\t\"\"\r\n"));
  // A display order that names rows removed since prints the rows that remain.
  table.UnSort();
  // Row 0 held the texts. What remains is the appended row, whose cells have no records and print
  // empty, hence two bare separators and a line end.
  table.RemoveRow(0, 1);
  table.GetTableString(text, u",", u";", u"");
  EXPECT_EQ(text, CString(u",T1,T2;,,;"));
}

TEST(TableTempTest, KeysSortByColumnsInTurnWithinRunsOfEqualValues) {
  TableTemp table;
  FillValid(table, {{2, 1.000001, u"乙"}, {1, 5.0, u"丙"}, {2, 1.000004, u"甲"}, {1, 7.0, u"丁"}, {2, 3.0, u"甲"}});
  // Keys are column numbers counted from 1, and a minus sign means descending. Integer 1 is held
  // by rows 1 (5.0) and 3 (7.0), giving 3, 1; integer 2 by rows 4, 2 and 0, with reals falling in
  // that order.
  table.Sort(std::vector<int>{1, -2});
  // Column 0 ascending; within equal integers column 1 descending.
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{3, 1, 4, 2, 0}));
  // 1.000001 and 1.000004 count as equal when runs are cut, so the text
  // orders them: 甲 (jia) before 乙 (yi).
  table.Sort(std::vector<int>{-1, 2, 3});
  // Only the rows with integer 2 are compared. Row 2 comes before row 0 by its text, and row 4
  // with 3.0 follows both.
  EXPECT_EQ(std::vector<int>(table.m_displayOrder.begin(), table.m_displayOrder.begin() + 3),
            (std::vector<int>{2, 0, 4}));
  // This form takes a column counted from 0 and a flag for ascending. The two 甲 rows tie, so
  // positions 2 and 3 are left unchecked.
  table.Sort(2, true);  // pinyin order: 丙 丁 甲 甲 乙
  EXPECT_EQ(table.m_displayOrder[0], 1);
  EXPECT_EQ(table.m_displayOrder[1], 3);
  EXPECT_EQ(table.m_displayOrder[4], 0);
  table.UnSort();
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Removing rows left the display order naming rows by their old numbers, so
// a caller other than the grid (which sorts again) printed or walked wrong
// rows, or past the end. Five rows sorted descending by their integer,
// removed singly, in a block and as a list, at both ends of the order.
TEST(TableTempTest, RemovingRowsKeepsTheOthersInTheirDisplayOrder) {
  const struct {
    const char* name;
    std::function<bool(TableTemp&)> remove;
    std::vector<int> order;  // the remaining integers as displayed
  } rows[] = {
      {"the top row", [](TableTemp& t) { return t.RemoveRow(4, 1); }, {3, 2, 1, 0}},
      {"the bottom row", [](TableTemp& t) { return t.RemoveRow(0, 1); }, {4, 3, 2, 1}},
      {"a block", [](TableTemp& t) { return t.RemoveRow(1, 3); }, {4, 0}},
      {"a list", [](TableTemp& t) { return t.RemoveRows({3, 0, 3, 9}); }, {4, 2, 1}},
      {"all rows", [](TableTemp& t) { return t.RemoveRows({0, 1, 2, 3, 4}); }, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TableTemp table;
    FillValid(table, {{0, 0, u""}, {1, 0, u""}, {2, 0, u""}, {3, 0, u""}, {4, 0, u""}});
    // Each integer equals its row number, so the descending order is 4, 3, 2, 1, 0 and the
    // integers tell later which rows survived.
    table.Sort(0, false);
    ASSERT_EQ(table.m_displayOrder, (std::vector<int>{4, 3, 2, 1, 0}));
    ASSERT_TRUE(row.remove(table));
    // Entries of removed rows must go and the rest be renumbered. After the block goes, old rows 4
    // and 0 are stored as 1 and 0, so the order has to read 1, 0 to show 4 and then 0.
    ASSERT_EQ(table.m_displayOrder.size(), row.order.size());
    std::vector<int> shown;
    for (int position = 0; position < table.GetRowCount(); ++position)
      shown.push_back(table.GetCellAsInteger(table.DisplayRow(position), 0));
    EXPECT_EQ(shown, row.order);
  }
}

// Inserting rows into a sorted table left the display order naming the old row numbers, so a shifted row
// showed twice and a new row never; the new rows now show after the sorted ones, every row once.
TEST(TableTempTest, InsertedRowsShowAfterTheSortedOnesAndEveryRowOnce) {
  const struct {
    const char* name;
    int pos, count;
    std::vector<int> order;  // the integers as displayed; new rows hold 0
  } rows[] = {
      {"at the top", 0, 2, {5, 4, 3, 2, 1, 0, 0}},
      {"in the middle", 2, 1, {5, 4, 3, 2, 1, 0}},
      {"appended", 5, 1, {5, 4, 3, 2, 1, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TableTemp table;
    FillValid(table, {{1, 0, u""}, {2, 0, u""}, {3, 0, u""}, {4, 0, u""}, {5, 0, u""}});
    table.Sort(0, false);
    // With two rows put on top, the sorted rows move from 4, 3, 2, 1, 0 to 6, 5, 4, 3, 2, and the
    // new rows 0 and 1 come after them.
    ASSERT_TRUE(table.InsertRow(row.pos, row.count));
    std::vector<int> shown, displayed;
    for (int position = 0; position < table.GetRowCount(); ++position) {
      displayed.push_back(table.DisplayRow(position));
      shown.push_back(table.GetCellAsInteger(table.DisplayRow(position), 0));
    }
    EXPECT_EQ(shown, row.order);
    // New rows all hold 0, so their integers cannot show a repeated row. Sorted row numbers equal
    // to 0, 1, 2 and so on prove that each row is displayed once.
    std::sort(displayed.begin(), displayed.end());
    std::vector<int> all(table.GetRowCount());
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(displayed, all);
  }
}

TEST(TableTempTest, KeyZeroReversesAndInvalidRealsSortLast) {
  TableTemp table;
  FillValid(table, {{1, 3.0, u""}, {2, 1.0, u""}, {3, 2.0, u""}, {4, 9.0, u""}});
  // Row 3 has the largest real, 9.0, and would lead a descending sort if it were valid; its mark
  // sends it to the end.
  table.SetCellInvalid(3, 1, u"无");
  table.Sort(1, false);
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{0, 2, 1, 3}));
  table.Sort(-1, true);  // key 0: column -1, no type, reversed
  // The stored order is what gets reversed, not the previous sort, which would give 3, 1, 2, 0.
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{3, 2, 1, 0}));

  TableTemp one;
  FillValid(one, {{1, 1.0, u""}});
  // With a single row there is nothing to sort and the display order is left alone: an empty one
  // stays empty, and {0} stays {0}.
  one.Sort(std::vector<int>{1});
  EXPECT_TRUE(one.m_displayOrder.empty());
  one.m_displayOrder = {0};
  one.Sort(std::vector<int>{-1});
  EXPECT_EQ(one.m_displayOrder, (std::vector<int>{0}));
  // No keys means no sort, so the order from the call before remains.
  table.Sort(std::vector<int>{});
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{3, 2, 1, 0}));
}

// A table with one hidden text column right after the visible ones, as the
// sample table serves its codes.
class HiddenCodeTable : public TableTemp {
 public:
  explicit HiddenCodeTable(std::vector<CString> codes) : m_codes(std::move(codes)) {}
  // The hidden index is the visible column count, so it shifts when columns are added. With one
  // visible column it is 1, which is sort key 2.
  int GetHideColDataType(int col) const override { return col == GetColCount() ? kTypeText : kTypeNone; }
  // Other columns and rows without a code read as empty text.
  CString GetHideCellAsString(int row, int col) override {
    return col == GetColCount() && row >= 0 && row < static_cast<int>(m_codes.size()) ? m_codes[row] : CString();
  }

 private:
  std::vector<CString> m_codes;
};

TEST(TableTempTest, HiddenColumnsServeAsSortKeysButDoNotPrint) {
  HiddenCodeTable table({u"519002", u"000001", u"160105"});
  table.AppendCol(kTypeInteger, 1);
  table.AppendRow(3);
  // Equal integers keep all three rows in one run, so the first sort below is decided by the
  // hidden key alone.
  for (int row = 0; row < 3; ++row) table.SetCell(row, 0, 5);
  // Type and text lookups reach past the visible columns to the hidden one, while the printed
  // string stays empty.
  EXPECT_EQ(table.GetColDataType(1), kTypeText);
  EXPECT_EQ(table.GetCellAsString(0, 1), CString(u"519002"));
  EXPECT_EQ(table.GetCellString(0, 1), CString());
  table.Sort(std::vector<int>{1, -2});
  // Descending by code: 519002, 160105, 000001, which are rows 0, 2 and 1. The hidden column alone
  // as ascending key gives the reverse.
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{0, 2, 1}));
  table.Sort(std::vector<int>{2});
  EXPECT_EQ(table.m_displayOrder, (std::vector<int>{1, 2, 0}));
}

}  // namespace
