// The indicator table: building columns, ids from the data engine, lookups,
// typed cells, cell texts, sharing, copying and the column sorts.
#include "driver/tables/Table_Indicator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "core/datetime/Date.h"
#include "driver/tests/PieceFolder.h"

namespace {

using namespace Qn::Core;

// Marks a missing entry in the map lookups, in the file and table ids of an unlisted indicator,
// and in a parameter index that names no column. GetColIndex differs and answers -1.
constexpr uint32_t kNone = Table_Indicator::NO_ENTRY;

// A table of one int parameter column and `rows` rows.
struct KeyedTable : Table_Indicator {
  explicit KeyedTable(uint32_t rows) {
    AddParameterColumn(dtype_int4, false);
    AddRow(rows);
  }
  // The one parameter index, 0, names the int column the constructor added, so the indicators of a
  // KeyedTable start at column 1.
  void AddIndicator(uint32_t iid, tagDataType type) {
    const uint32_t params[] = {0};
    AddIndicatorColumn(iid, type, params, 1);
  }
};

TEST(Table_Indicator, CountsParameterAndIndicatorColumns) {
  PieceFolder folder;
  Table_Indicator table;
  for (int i = 0; i < 3; ++i) table.AddParameterColumn(dtype_int4, false);
  const uint32_t params[] = {0, 1, 2};
  for (uint32_t iid = 1; iid <= 8; ++iid) table.AddIndicatorColumn(100 + iid, dtype_double, params, 3);
  EXPECT_EQ(table.GetParameterCount(), 3u);
  EXPECT_EQ(table.GetIndicatorCount(), 8u);
  EXPECT_EQ(table.GetColumn(5)->GetParaCount(), 3u);
  EXPECT_EQ(table.GetColumn(5)->GetParaIndex(2), 2u);
  // Parameter columns carry indicator id 0, so a search for 0 stops at the first of them.
  EXPECT_EQ(table.GetColIndex(0), 0);
  // Ids 101 to 108 follow three parameter columns, so 105, the fifth, is at 3 + 4 = 7.
  EXPECT_EQ(table.GetColIndex(105), 7);
  EXPECT_EQ(table.GetColIndex(99), -1);
}

TEST(Table_Indicator, TakesIdsFromTheDataEngine) {
  PieceFolder folder;
  // The arguments are indicator id, file id and table id. The ids are listed before the column is
  // added, which is when the table takes them over.
  folder.List(30000063, 1009, 1);
  KeyedTable table(0);
  table.AddIndicator(30000063, dtype_double);
  table.AddIndicator(777, dtype_double);  // not listed
  EXPECT_EQ(table.GetIID(1), 30000063u);
  EXPECT_EQ(table.GetFileID(1), 1009u);
  EXPECT_EQ(table.GetTableID(1), 1u);
  EXPECT_EQ(table.GetFileID(2), kNone);
  EXPECT_EQ(table.GetTableID(2), kNone);
  // A parameter column has 0 for its ids, while an indicator the engine does not list has kNone
  // for file and table. The two cases must stay apart.
  EXPECT_EQ(table.GetIID(0), 0u);
  EXPECT_EQ(table.GetFileID(0), 0u);
  // The table has columns 0 to 2, so 3 is the first index past the end. Column access by index
  // throws there, unlike the lookups by id, which return a marker.
  EXPECT_THROW(table.GetIID(3), std::out_of_range);
  EXPECT_THROW(table.SetColumnParameter(3, true), std::out_of_range);
}

TEST(Table_Indicator, TheFirstColumnOfAnIndicatorKeepsTheMapEntry) {
  PieceFolder folder;
  KeyedTable table(0);
  table.AddIndicator(5, dtype_int4);
  table.AddIndicator(5, dtype_int4);
  // Both columns 1 and 2 have id 5. The second add does not overwrite the entry, so column 2 can
  // be reached by its index but not through the map.
  EXPECT_EQ(table.FindIndicatorIndex(5), 1u);
  EXPECT_EQ(table.FindIndicatorIndex(6), kNone);
  // Changing an id leaves the map as it was.
  const uint32_t params[] = {0};
  table.SetColumnIndicator(1, 9, params, 1);
  EXPECT_EQ(table.GetIID(1), 9u);
  // Map and column now disagree: 5 still leads to column 1, whose own id is 9. After an id is
  // changed, a hit in the map does not prove that the column still has the id searched for.
  EXPECT_EQ(table.FindIndicatorIndex(9), kNone);
  EXPECT_EQ(table.FindIndicatorIndex(5), 1u);
}

TEST(Table_Indicator, MakeReferenceBuildsTheValueMapOnce) {
  PieceFolder folder;
  KeyedTable table(4);
  table.AddParameterColumn(dtype_uint4, false);
  table.AddParameterColumn(dtype_val_string, false);
  const int32_t ids[] = {7, 3, 7, 9};
  for (uint32_t row = 0; row < 4; ++row) {
    table.SetCell(0, row, ids[row]);
    table.SetCell(1, row, uint32_t{100 + row});
  }
  // A refused column builds no map, so the later call for column 0 can still build one.
  EXPECT_FALSE(table.MakeReference(2));  // text
  EXPECT_EQ(table.FindValueIndex(7), kNone);
  ASSERT_TRUE(table.MakeReference(0));
  EXPECT_EQ(table.FindValueIndex(7), 0u);  // the first of two rows
  EXPECT_EQ(table.FindValueIndex(9), 3u);
  EXPECT_EQ(table.FindValueIndex(8), kNone);
  // A second call keeps the first column's map.
  EXPECT_TRUE(table.MakeReference(1));
  // 101 is in row 1 of column 1 and would be found had the second call rebuilt the map. Its true
  // result says that a map exists, not that it covers the column asked for.
  EXPECT_EQ(table.FindValueIndex(101), kNone);
  EXPECT_EQ(table.FindValueIndex(3), 1u);
}

TEST(Table_Indicator, MakeReferenceRefusesSingleCellAndEmptyColumns) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, true);
  table.AddParameterColumn(dtype_int4, false);
  EXPECT_FALSE(table.MakeReference(0));
  EXPECT_FALSE(table.MakeReference(1));  // no stored element yet
  // An index past the last column is refused with false here, where GetIID throws.
  EXPECT_FALSE(table.MakeReference(5));
}

TEST(Table_Indicator, TypedCellsFollowTheColumnType) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_double, false);
  table.AddParameterColumn(dtype_int4, true);
  table.AddParameterColumn(dtype_uint8, false);
  table.AddParameterColumn(dtype_rowversion, false);
  table.AddRow(3);
  table.SetCell(0, 1, 5);  // an int into a double column
  // The start value -1 shows whether a read wrote anything. At row 1 the cell exists but the int
  // was not stored, so the read gives the 0.0 of a new cell; at row 3 there is no cell and d keeps
  // its -1.
  double d = -1;
  table.GetCell(0, 1, d);
  EXPECT_EQ(d, 0.0);
  table.SetCell(1, 99, 42);  // a single-cell column ignores the row
  for (uint32_t row = 0; row < 3; ++row) {
    int32_t v = 0;
    table.GetCell(1, row, v);
    EXPECT_EQ(v, 42) << "row " << row;
  }
  table.SetCell(2, 2, uint64_t{1} << 40);
  // A row version column is written and read as uint64_t, just like a dtype_uint8 column.
  table.SetCell(3, 2, uint64_t{77});
  uint64_t wide = 0;
  table.GetCell(3, 2, wide);
  EXPECT_EQ(wide, 77u);
  table.SetCell(0, 3, 1.5);  // past the last row: nothing
  d = -1;
  table.GetCell(0, 3, d);
  EXPECT_EQ(d, -1);
  // Types no column holds read nothing.
  char c = 'x';
  table.GetCell(1, 0, c);
  EXPECT_EQ(c, 'x');
  MorLib::Date date;
  const MorLib::Date before = date;
  table.GetCell(1, 0, date);
  EXPECT_TRUE(date == before);
}

// Cell access takes layout rows and finds the stored row through the arrangement. The stored
// values are 0, 10, 20; once row 0 has moved to the end, layout row 0 reads stored row 1 and gives
// 10, and layout row 2 reads stored row 0 and gives 0.
TEST(Table_Indicator, TypedCellsGoThroughTheArrangement) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddRow(3);
  for (int32_t row = 0; row < 3; ++row) table.SetCell(0, row, row * 10);
  table.MoveRow(0, 2);  // layout rows: stored 1, 2, 0
  int32_t v = 0;
  table.GetCell(0, 2, v);
  EXPECT_EQ(v, 0);
  table.GetCell(0, 0, v);
  EXPECT_EQ(v, 10);
}

TEST(Table_Indicator, CellsByValueKeepTheirType) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_decimal, false);
  table.AddParameterColumn(dtype_val_string, true);
  table.AddParameterColumn(dtype_int4, false);
  table.AddRow(2);
  // A double variant is accepted by a decimal column, and the variant read back has the column's
  // type, not the type that was written. A typed double read works on the same cell.
  table.SetCell(0, 1, VariantData(2.25));
  table.SetCell(1, 0, VariantData(u"fund"));
  table.SetCell(2, 1, VariantData(2.25));  // a double into an int column: nothing
  VariantData value;
  table.GetCell(0, 1, value);
  EXPECT_EQ(value.GetDataType(), dtype_decimal);
  double d = 0;
  table.GetCell(0, 1, d);
  EXPECT_EQ(d, 2.25);
  // The text was written through row 0 and is read through row 1, since a single-cell column has
  // one value for all rows.
  table.GetCell(1, 1, value);
  EXPECT_EQ(value.GetStringValue(), CString(u"fund"));
  table.GetCell(2, 1, value);
  EXPECT_EQ(value.GetIntValue(), 0);
}

// The value must have a type that the column accepts. SetCell ignores a mismatched variant, and
// the case would then test the text of a new cell.
struct TextCase {
  const char* name;
  tagDataType type;
  VariantData value;
  const char16_t* text;
};

// Each case's value in a one-cell table prints the case's text.
template <size_t N>
void ExpectCellTexts(const TextCase (&cases)[N]) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table_Indicator table;
    table.AddParameterColumn(c.type, false);
    table.AddRow(1);
    table.SetCell(0, 0, c.value);
    // The text starts filled so that a type without a text shows up: GetCellString leaves the
    // string as it was, as the row version case expects.
    CString text(u"before");
    table.GetCellString(0, 0, text);
    EXPECT_EQ(text, CString(c.text));
  }
}

// Most types give up one value to mean "missing": the lowest for signed integers and floating
// types, the highest for unsigned ones, and '-' for a character. Wide unsigned values are printed
// as signed, so 0x80000000 becomes 2147483648 - 4294967296 = -2147483648. The missing value has to
// be recognised before that, or 0xFFFFFFFF would print as -1.
TEST(Table_Indicator, CellTextsByType) {
  const TextCase cases[] = {
      {"bool 1", dtype_bool, VariantData(true), u"true"},
      {"bool 0", dtype_bool, VariantData(false), u"false"},
      {"char", dtype_char, VariantData(WCHAR(u'基')), u"基"},
      {"char no-value", dtype_char, VariantData(WCHAR(u'-')), u"--"},
      {"byte", dtype_byte, VariantData(uint8_t{200}), u"200"},
      {"byte no-value", dtype_byte, VariantData(uint8_t{255}), u"--"},
      {"short no-value", dtype_int2, VariantData(int16_t{-32768}), u"--"},
      {"ushort", dtype_uint2, VariantData(uint16_t{65534}), u"65534"},
      {"int", dtype_int4, VariantData(int32_t{-7}), u"-7"},
      {"int no-value", dtype_int4, VariantData(int32_t{INT32_MIN}), u"--"},
      {"uint prints signed", dtype_uint4, VariantData(uint32_t{0x80000000u}), u"-2147483648"},
      {"uint no-value", dtype_uint4, VariantData(uint32_t{0xFFFFFFFFu}), u"--"},
      {"int64", dtype_int8, VariantData(int64_t{98765432109}), u"98765432109"},
      {"int64 no-value", dtype_int8, VariantData(int64_t{INT64_MIN}), u"--"},
      {"uint64 prints signed", dtype_uint8, VariantData(uint64_t{0xFFFFFFFFFFFFFFFEu}), u"-2"},
      {"uint64 no-value", dtype_uint8, VariantData(uint64_t{UINT64_MAX}), u"--"},
      {"float", dtype_float, VariantData(1.5f), u"1.500000"},
      {"float no-value", dtype_float, VariantData(-FLT_MAX), u"--"},
      {"double", dtype_double, VariantData(2.5), u"2.500000"},
      {"double no-value", dtype_double, VariantData(-DBL_MAX), u"--"},
      {"text", dtype_val_string, VariantData(u"华夏"), u"华夏"},
      {"rowversion keeps the text", dtype_rowversion, VariantData(uint64_t{5}), u"before"},
  };
  ExpectCellTexts(cases);
}

// A comparison with the missing value -DBL_MAX catches none of these: NaN is unequal to
// everything, and both infinities differ from -DBL_MAX.
TEST(Table_Indicator, FiguresThatAreNoNumbersPrintAsEmptyCells) {
  // A statistic the service could not compute (a yield of a fund younger
  // than its period) comes as NaN or an infinity; the cell printed "nan" or
  // "inf" where a missing figure prints "--".
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  const TextCase cases[] = {
      {"double NaN", dtype_double, VariantData(kNaN), u"--"},
      {"double inf", dtype_double, VariantData(kInf), u"--"},
      {"double -inf", dtype_double, VariantData(-kInf), u"--"},
      {"float NaN", dtype_float, VariantData(std::numeric_limits<float>::quiet_NaN()), u"--"},
      {"float inf", dtype_float, VariantData(std::numeric_limits<float>::infinity()), u"--"},
  };
  ExpectCellTexts(cases);
}

TEST(Table_Indicator, DateTimeCellTexts) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_qndatetime, false);
  table.AddRow(2);
  // Row 0 is left as AddRow made it, so the first text below is that of a new cell.
  table.SetCell(0, 1, COleDateTime(2024, 3, 5, 14, 30, 0));
  CString text;
  table.GetCellString(0, 0, text);
  EXPECT_EQ(text, CString(u"--"));  // the zero date-time
  table.GetCellString(0, 1, text);
  EXPECT_EQ(text, CString(u"2024-03-05 14:30:00"));
}

TEST(Table_Indicator, TableTextEndsEveryCellWithItsSeparator) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_val_string, false);
  table.AddParameterColumn(dtype_val_string, false);
  table.AddRow(2);
  table.SetCell(0, 0, CString(u"a"));
  table.SetCell(1, 0, CString(u"b"));
  table.SetCell(0, 1, CString(u"c"));
  table.SetCell(1, 1, CString(u"d"));
  // The last cell of a row has its tab too, and the last row its line end. Code that splits a row
  // at the tabs gets an empty field at the end.
  EXPECT_EQ(table.TableToString(), CString(u"a\tb\t\r\nc\td\t\r\n"));
  EXPECT_EQ(table.ColToString(1, u","), CString(u"b,d,"));
  EXPECT_EQ(table.RowToString(1, u";"), CString(u"c;d;"));
}

TEST(Table_Indicator, EveryRowPrintsItsOwnCells) {
  // An 8-bit text column (type 19) had no text, so RowToString kept the
  // text of the cell before; a row version (13) has none still and prints
  // empty. Two rows show that nothing carries over.
  Table_Indicator table;
  table.AddParameterColumn(dtype_val_string, false);
  table.AddParameterColumn(dtype_val_ansi_string, false);
  table.AddParameterColumn(dtype_rowversion, false);
  table.AddRow(2);
  for (uint32_t row = 0; row < 2; ++row) {
    table.SetCell(0, row, CString(row == 0 ? u"a" : u"c"));
    table.SetCell(1, row, CString(row == 0 ? u"b" : u"d"));
  }
  // Were the text of the cell before kept, this row would read "a;b;b;". The row version cell
  // still writes its separator, so the number of fields stays the same.
  EXPECT_EQ(table.RowToString(0, u";"), CString(u"a;b;;"));
  EXPECT_EQ(table.RowToString(1, u";"), CString(u"c;d;;"));
  EXPECT_EQ(table.ColToString(1, u","), CString(u"b,d,"));
}

TEST(Table_Indicator, SortByFileIdMovesParametersFirstAndRemapsTheLists) {
  PieceFolder folder;
  folder.List(7, 5, 2);
  Table_Indicator table;
  // The list names columns 1 and 2, which are added only after the indicator. Adding an indicator
  // does not require its parameter columns to exist yet.
  const uint32_t params[] = {1, 2};
  table.AddIndicatorColumn(7, dtype_double, params, 2);
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(dtype_int4, false);
  // The indicator moves from column 0 to 2 and the parameters from 1 and 2 to 0 and 1. Its list
  // must follow and become {0, 1}, or it would name itself as a parameter.
  table.SortByFileID();
  EXPECT_EQ(table.GetIID(0), 0u);
  EXPECT_EQ(table.GetIID(1), 0u);
  ASSERT_EQ(table.GetIID(2), 7u);
  EXPECT_EQ(table.GetColumn(2)->GetParaIndex(0), 0u);
  EXPECT_EQ(table.GetColumn(2)->GetParaIndex(1), 1u);
}

TEST(Table_Indicator, SortByTableIdOrdersByTableThenIndicator) {
  PieceFolder folder;
  folder.List(30, 300, 2);
  folder.List(20, 200, 1);
  folder.List(10, 100, 2);
  KeyedTable table(0);
  for (uint32_t iid : {30u, 20u, 10u}) table.AddIndicator(iid, dtype_double);
  const uint32_t stale[] = {0, 9};
  // Index 9 names no column of this four-column table. The sort cannot translate it to a new
  // position and must store kNone.
  table.SetColumnIndicator(3, 10, stale, 2);
  // Indicator 20 is in table 1 and comes first; 10 and 30 share table 2 and follow by id. Sorting
  // by file id would give 10, 20, 30 instead, so the test tells the two sorts apart.
  table.SortByTableID();
  EXPECT_EQ(table.GetIID(0), 0u);
  EXPECT_EQ(table.GetIID(1), 20u);
  EXPECT_EQ(table.GetIID(2), 10u);
  EXPECT_EQ(table.GetIID(3), 30u);
  EXPECT_EQ(table.GetColumn(2)->GetParaIndex(0), 0u);
  EXPECT_EQ(table.GetColumn(2)->GetParaIndex(1), kNone);  // named no column
}

TEST(Table_Indicator, AttachSharesTheColumnObjects) {
  PieceFolder folder;
  // Declared before the view, the owner is also destroyed after it. The view uses the owner's
  // column objects, so this order matters.
  KeyedTable owner(2);
  owner.AddIndicator(5, dtype_double);
  Table_Indicator view;
  view.Attach(owner, false);
  ASSERT_EQ(view.GetColCount(), 2u);
  EXPECT_EQ(view.GetRowCount(), 2u);
  EXPECT_EQ(view.GetColumn(1)->m_pColumn, owner.GetColumn(1)->m_pColumn);
  EXPECT_TRUE(view.GetColumn(1)->m_bBorrowed);
  EXPECT_EQ(view.GetIID(1), 5u);
  view.SetCell(1, 1, 3.5);
  double d = 0;
  owner.GetCell(1, 1, d);
  EXPECT_EQ(d, 3.5);
  view.DetachAllIndicators(1);
  EXPECT_EQ(view.GetColCount(), 1u);
  owner.GetCell(1, 1, d);
  EXPECT_EQ(d, 3.5);  // the data stayed with its owner
}

TEST(Table_Indicator, AttachColumnSharesFirstToBeforeLast) {
  PieceFolder folder;
  KeyedTable owner(3);
  owner.AddIndicator(5, dtype_double);
  owner.AddIndicator(6, dtype_double);
  Table_Indicator group;
  group.AttachColumn(owner, 0, 1, true);  // an empty table takes the rows
  // The end index is not included, so 2 to 3 shares only column 2, with id 6. Indicator 5 at
  // column 1 is skipped.
  group.AttachColumn(owner, 2, 3, true);
  ASSERT_EQ(group.GetColCount(), 2u);
  EXPECT_EQ(group.GetRowCount(), 3u);
  EXPECT_EQ(group.GetIID(1), 6u);
  Table_Indicator shorter;
  shorter.AddParameterColumn(dtype_int4, false);
  shorter.AddRow(1);
  shorter.AttachColumn(owner, 1, 2, true);  // rows differ: nothing
  EXPECT_EQ(shorter.GetColCount(), 1u);
  // Only borrowed indicator columns in a row are detached.
  group.AttachColumn(owner, 0, 1, true);
  // The group now holds a parameter, indicator 6 and a parameter. Only the indicator goes,
  // although all three are borrowed, so the count falls from 3 to 2.
  group.DetachAllIndicators(1);
  EXPECT_EQ(group.GetColCount(), 2u);
}

TEST(Table_Indicator, CopyColumnInfoSkipsBorrowedColumnsAndListsIndicators) {
  PieceFolder folder;
  folder.List(5, 50, 3);
  KeyedTable owner(1);
  owner.AddIndicator(5, dtype_float);
  Table_Indicator source;
  source.AttachColumn(owner, 0, 1, true);  // borrowed parameter
  source.AddParameterColumn(dtype_val_string, true);
  const uint32_t params[] = {1};
  source.AddIndicatorColumn(5, dtype_float, params, 1);
  Table_Indicator copy;
  copy.CopyColumnInfoFrom(source);
  ASSERT_EQ(copy.GetColCount(), 2u);
  EXPECT_EQ(copy.GetColType(0), dtype_val_string);
  EXPECT_TRUE(copy.GetColumn(0)->m_bSingleCell);
  EXPECT_EQ(copy.GetFileID(1), 50u);
  EXPECT_EQ(copy.GetTableID(1), 3u);
  EXPECT_EQ(copy.GetColumn(1)->GetParaIndex(0), 1u);
  EXPECT_FALSE(copy.GetColumn(1)->m_bBorrowed);
  // The source has this indicator at column 2. The copy leaves out the borrowed column before it,
  // so its map must hold the new position, 1.
  EXPECT_EQ(copy.FindIndicatorIndex(5), 1u);
  EXPECT_EQ(copy.GetRowCount(), 0u);
  Table plain;
  plain.AddCol(dtype_int2, false);
  // A second copy replaces the columns of the first instead of adding to them. The columns of a
  // plain Table have no indicator, so they arrive with id 0, as parameter columns.
  copy.CopyColumnInfoFrom(plain);
  ASSERT_EQ(copy.GetColCount(), 1u);
  EXPECT_EQ(copy.GetIID(0), 0u);
  EXPECT_EQ(copy.GetColType(0), dtype_int2);
}

TEST(Table_Indicator, CloneOfATableWithoutRowsCopiesTheColumnDefinitions) {
  PieceFolder folder;
  KeyedTable source(0);
  source.AddIndicator(5, dtype_double);
  Table_Indicator copy;
  // There are no cells to copy, but the columns and their ids must still arrive.
  copy.Clone(source);
  EXPECT_EQ(copy.GetColCount(), 2u);
  EXPECT_EQ(copy.GetRowCount(), 0u);
  EXPECT_EQ(copy.GetIID(1), 5u);
}

TEST(Table_Indicator, CloneOwnsACopyInLayoutOrder) {
  // Clone through a Table reference went to the base table's copy, which
  // rearranges the source; the two ways must give the same owned copy and
  // leave the source alone, here a table that borrows its columns.
  for (const bool throughTable : {false, true}) {
    SCOPED_TRACE(throughTable ? "through a Table" : "as an indicator table");
    PieceFolder folder;
    KeyedTable source(3);
    source.AddIndicator(5, dtype_double);
    for (int32_t row = 0; row < 3; ++row) source.SetCell(0, row, row);
    // A deleted row leaves stored rows past the row count in the arrangement;
    // a copy of the first stored rows would lose row 2's value.
    source.DeleteRow(0, 1);
    Table_Indicator borrower;
    borrower.Attach(source, false);
    const uint32_t firstStored = borrower.GetArrangementAt(0);
    Table_Indicator copy;
    if (throughTable)
      static_cast<Table&>(copy).Clone(borrower);
    else
      copy.Clone(borrower);
    EXPECT_EQ(borrower.GetArrangementAt(0), firstStored) << "the source is not rearranged";
    ASSERT_EQ(copy.GetRowCount(), 2u);
    int32_t v = 0;
    copy.GetCell(0, 1, v);
    // Layout row 1 is stored row 2 after the delete, so the copy's second row must hold 2.
    EXPECT_EQ(v, 2);
    EXPECT_EQ(copy.GetIID(1), 5u);
    // Clone leaves the parameter lists behind. The copy constructor keeps them, as
    // CopiesAreDeepAndKeepTheMaps checks.
    EXPECT_EQ(copy.GetColumn(1)->GetParaCount(), 0u);
    // Compared with the source because the borrower shares the source's column objects.
    EXPECT_NE(copy.GetColumn(0)->m_pColumn, source.GetColumn(0)->m_pColumn);
    copy.AddRow(1);  // the copy's capacity matches its columns
    copy.SetCell(0, 2, 9);
    copy.GetCell(0, 2, v);
    EXPECT_EQ(v, 9);
  }
}

TEST(Table_Indicator, CopiesAreDeepAndKeepTheMaps) {
  PieceFolder folder;
  KeyedTable source(1);
  source.AddIndicator(5, dtype_double);
  source.SetCell(1, 0, 1.25);
  Table_Indicator copy(source);
  copy.SetCell(1, 0, 9.0);
  double d = 0;
  source.GetCell(1, 0, d);
  EXPECT_EQ(d, 1.25);
  EXPECT_EQ(copy.FindIndicatorIndex(5), 1u);
  EXPECT_EQ(copy.GetColumn(1)->GetParaCount(), 1u);
  // Self-assignment must not release the columns before it has copied them.
  copy = copy;
  EXPECT_EQ(copy.GetColCount(), 2u);
}

TEST(Table_Indicator, AppendTableByColumnSharesOrCopies) {
  PieceFolder folder;
  KeyedTable base(2);
  KeyedTable extra(2);
  extra.AddIndicator(5, dtype_double);
  extra.SetCell(1, 1, 4.5);
  Table_Indicator shared;
  shared.Clone(base);
  // All columns of the other table are appended, its parameter column included: 1 + 2 = 3. With
  // true the column objects are shared, with false copied.
  shared.AppendTableByColumn(extra, true);
  ASSERT_EQ(shared.GetColCount(), 3u);
  EXPECT_EQ(shared.GetColumn(2)->m_pColumn, extra.GetColumn(1)->m_pColumn);

  base.AppendTableByColumn(extra, false);
  ASSERT_EQ(base.GetColCount(), 3u);
  EXPECT_NE(base.GetColumn(2)->m_pColumn, extra.GetColumn(1)->m_pColumn);
  double d = 0;
  base.GetCell(2, 1, d);
  EXPECT_EQ(d, 4.5);
  // In extra the indicator names column 0. That column lands behind the one column of base, so the
  // index becomes 0 + 1 = 1.
  EXPECT_EQ(base.GetColumn(2)->GetParaIndex(0), 1u);  // names the appended parameter column
  EXPECT_EQ(base.FindIndicatorIndex(5), 2u);
}

}  // namespace
