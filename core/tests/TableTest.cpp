/*
 * Checks the basic table: row and column edits, typed cell access, column creation, layout
 * lookups, Arrange and copying. Cells are reached through an arrangement that maps layout rows to
 * stored rows, so moving or deleting a row changes the arrangement first, and Arrange later brings
 * the stored columns into the order shown. RecordingTable collects the notifications and exposes
 * the arrangement, which lets the tests compare stored and shown state. Tests with a lender also
 * confirm that its storage is untouched by what a borrower does.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "core/table/NoValue.h"
#include "core/tests/TableFixtures.h"
#include "platform/base/BadCast.h"

using namespace Qn::Core;
using Qn::Core::Testing::ColumnValues;
using Qn::Core::Testing::FillInts;
using Qn::Core::Testing::RecordingTable;
using Note = Table::tag_struct_notify_data;

namespace {

// Found by ordinary lookup from the tests in this file. The EXPECT_EQ templates would search the
// namespace of Note instead, so the tests compare inside EXPECT_TRUE.
bool operator==(const Note& a, const Note& b) {
  return a.kind == b.kind && a.first == b.first && a.second == b.second;
}

}  // namespace

// Deleting moves the entry of stored row 0 behind the live ones, giving {1, 2, 0}, and lowers the
// row count to 2. The stored value itself stays until Arrange shrinks the column.
TEST(Table, DeleteRowKeepsRemovedRowsUntilArrange) {
  RecordingTable table;
  FillInts(table, {10, 11, 12});
  table.notes.clear();

  table.DeleteRow(0, 1);
  EXPECT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(table.Arrangement(), (std::vector<uint32_t>{1, 2, 0}));
  ASSERT_EQ(table.notes.size(), 1u);
  // A row notification has kind 1 and carries the new row count, then the old one.
  EXPECT_TRUE((table.notes[0] == Note{1, 2, 3}));

  table.Arrange();
  EXPECT_EQ(table.Arrangement(), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(table.GetExceptSize(), 2u);
  EXPECT_EQ(table.Info(0).m_pColumn->Size(), 2u);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{11, 12}));

  // The count is cut to the rows that exist, so asking for 10 removes the remaining two.
  table.DeleteRow(0, 10);
  EXPECT_EQ(table.GetRowCount(), 0u);
  table.DeleteRow(0, 1);  // empty table: nothing
  // The two deleted rows still have their entries, because nothing has arranged the table since.
  EXPECT_EQ(table.Arrangement().size(), 2u);
}

// Both tables still hold the entry of a deleted row when the new row arrives. If the new row
// shared a stored row with a live one, setting its cell would overwrite a value that is checked
// here.
TEST(Table, RowsAddedAfterDeleteWithoutArrangeGetTheirOwnStoredRows) {
  Table added;
  FillInts(added, {10, 11, 12});
  added.DeleteRow(0, 1);
  added.AddRow(1);
  added.SetCell(0, 2, int32_t{13});
  EXPECT_EQ(ColumnValues<int32_t>(added, 0), (std::vector<int32_t>{11, 12, 13}));

  Table inserted;
  FillInts(inserted, {10, 11, 12});
  inserted.DeleteRow(2, 1);
  inserted.InsertRow(0, 1);
  inserted.SetCell(0, 0, int32_t{9});
  EXPECT_EQ(ColumnValues<int32_t>(inserted, 0), (std::vector<int32_t>{9, 10, 11}));
}

// Position 4 is past the end of a three-row table and is refused, while position 3 equals the row
// count and appends. New int cells read 0.
TEST(Table, InsertRowAtOrInsideTheTable) {
  Table table;
  FillInts(table, {1, 2, 3});
  table.InsertRow(4, 2);
  EXPECT_EQ(table.GetRowCount(), 3u);
  table.InsertRow(3, 2);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{1, 2, 3, 0, 0}));
  table.InsertRow(1, 1);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{1, 0, 2, 3, 0, 0}));
  EXPECT_EQ(table.GetExceptSize(), 6u);
}

// The moved row ends up at index "to" and the rows in between shift by one. A target equal to the
// row count is refused, as {0, 3} shows.
TEST(Table, MoveRowShiftsTheRowsBetween) {
  struct Case {
    uint32_t from, to;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {0, 2, {2, 3, 1}},
      {2, 0, {3, 1, 2}},
      {1, 1, {1, 2, 3}},
      {0, 3, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Table table;
    FillInts(table, {1, 2, 3});
    table.MoveRow(c.from, c.to);
    EXPECT_EQ(ColumnValues<int32_t>(table, 0), c.expected) << c.from << "->" << c.to;
  }
}

TEST(Table, ColumnEditsAndTheirNotifications) {
  // The table starts with four rows, so a column added later is created with four cells.
  RecordingTable table(4);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_double, false);
  EXPECT_EQ(table.Info(1).m_pColumn->Size(), 4u);
  table.InsertCol(2, dtype_val_string, false);  // not below the count: nothing
  EXPECT_EQ(table.GetColCount(), 2u);
  table.InsertCol(0, dtype_val_string, false);
  EXPECT_EQ(table.GetColType(0), dtype_val_string);
  // An index past the last column answers dtype_bool instead of failing, so the result alone
  // doesn't prove that the column exists.
  EXPECT_EQ(table.GetColType(9), dtype_bool);

  // The count is cut at the last column, so three columns become one. The two calls after it, one
  // starting past the end and one with a count of 0, change nothing and send nothing.
  table.DeleteCol(1, 10);
  EXPECT_EQ(table.GetColCount(), 1u);
  table.DeleteCol(1, 1);
  table.DeleteCol(0, 0);
  EXPECT_EQ(table.GetColCount(), 1u);

  // Kind 2 carries the new column count, then the old one: 0 to 1, 1 to 2, 2 to 3, then 3 to 1 for
  // the delete. The refused calls leave no entry.
  const std::vector<Note> expected{{2, 1, 0}, {2, 2, 1}, {2, 3, 2}, {2, 1, 3}};
  ASSERT_EQ(table.notes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(table.notes[i] == expected[i]) << i;
}

// A decimal column stores double and a rowversion column stores uint64_t, and access must use
// exactly that C++ type. With int32_t a read leaves the variable alone, and a write neither stores
// nor notifies.
TEST(Table, TypedAccessMatchesTheElementTypeNotTheCode) {
  RecordingTable table;
  table.AddCol(dtype_decimal, false);
  table.AddCol(dtype_rowversion, false);
  table.AddRow(2);
  table.notes.clear();

  int32_t untouched = 77;
  table.GetCell(0, 0, untouched);
  EXPECT_EQ(untouched, 77);
  table.SetCell(0, 0, int32_t{5});
  EXPECT_TRUE(table.notes.empty());

  table.SetCell(0, 1, 2.5);
  table.SetCell(1, 1, uint64_t{9});
  double figure = 0;
  uint64_t version = 0;
  table.GetCell(0, 1, figure);
  table.GetCell(1, 1, version);
  EXPECT_EQ(figure, 2.5);
  EXPECT_EQ(version, 9u);
  ASSERT_EQ(table.notes.size(), 2u);
  // A cell notification has kind 4 and carries the column, then the row.
  EXPECT_TRUE((table.notes[0] == Note{4, 0, 1}));

  table.SetCell(0, 2, 1.0);  // row out of range
  table.SetCell(2, 0, 1.0);  // column out of range
  EXPECT_EQ(table.notes.size(), 2u);
}

TEST(Table, SingleCellColumnAnswersEveryRow) {
  Table table;
  table.AddCol(dtype_int4, true);
  table.AddRow(6);
  table.SetCell(0, 5, int32_t{42});
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), std::vector<int32_t>(6, 42));
  // One value serves all rows, yet the row is still checked against the row count: with six rows,
  // row 6 is refused for writing and for reading.
  table.SetCell(0, 6, int32_t{1});
  int32_t value = 0;
  table.GetCell(0, 6, value);
  EXPECT_EQ(value, 0);
  table.GetCell(0, 0, value);
  EXPECT_EQ(value, 42);
}

// The exception must come before the table is touched, so the column count stays at 1.
TEST(Table, RefusedTypeCodesThrowBadCastAndChangeNothing) {
  for (int32_t code : {12, 14, 15, 21, -1}) {
    Table table;
    table.AddCol(dtype_int4, false);
    try {
      table.AddCol(static_cast<tagDataType>(code), false);
      ADD_FAILURE() << code;
    } catch (const std::bad_cast& e) {
      EXPECT_STREQ(e.what(), "bad cast");
    }
    EXPECT_EQ(table.GetColCount(), 1u);
  }
}

TEST(Table, FactoryGivesOneColumnClassPerStorageType) {
  struct Case {
    tagDataType type;
    bool (*matches)(Column*);
  };
  // The null pointer argument only carries the type T into the lambda. The unary plus turns the
  // inner lambda, which captures nothing, into the plain function pointer that Case holds.
  auto is = []<class T>(T*) { return +[](Column* c) { return dynamic_cast<TypeColumn<T>*>(c) != nullptr; }; };
  // Several type codes share one storage class: rowversion uses that of uint8, decimal that of
  // double, and the binary and ANSI text types both use CString.
  const Case cases[] = {
      {dtype_bool, is((bool*)nullptr)},        {dtype_char, is((WCHAR*)nullptr)},
      {dtype_byte, is((uint8_t*)nullptr)},     {dtype_int2, is((int16_t*)nullptr)},
      {dtype_uint2, is((uint16_t*)nullptr)},   {dtype_int4, is((int32_t*)nullptr)},
      {dtype_uint4, is((uint32_t*)nullptr)},   {dtype_int8, is((int64_t*)nullptr)},
      {dtype_uint8, is((uint64_t*)nullptr)},   {dtype_rowversion, is((uint64_t*)nullptr)},
      {dtype_float, is((float*)nullptr)},      {dtype_double, is((double*)nullptr)},
      {dtype_decimal, is((double*)nullptr)},   {dtype_qndatetime, is((COleDateTime*)nullptr)},
      {dtype_val_binary, is((CString*)nullptr)}, {dtype_val_ansi_string, is((CString*)nullptr)},
  };
  for (const Case& c : cases) {
    // The factory returns a raw pointer that the caller must delete.
    std::unique_ptr<Column> column(ColumnInfo::CreateFactory(c.type, 3, false));
    EXPECT_TRUE(c.matches(column.get())) << c.type;
    EXPECT_EQ(column->Size(), 3u);
  }
}

TEST(Table, LayoutLookups) {
  Table table;
  FillInts(table, {1, 2, 3});
  // The rows now show 2, 3, 1, so the arrangement is {1, 2, 0}. OriginalToLayout(0) gives the
  // stored row shown first, which is 1, and LayoutToOriginal(0) gives the layout row that shows
  // stored row 0, which is 2. Indexes past the end give NOT_FOUND.
  table.MoveRow(0, 2);
  EXPECT_EQ(table.OriginalToLayout(0), 1u);
  EXPECT_EQ(table.OriginalToLayout(3), Table::NOT_FOUND);
  EXPECT_EQ(table.LayoutToOriginal(0), 2u);
  EXPECT_EQ(table.LayoutToOriginal(7), Table::NOT_FOUND);
  table.ResetArrangement();
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{1, 2, 3}));
}

// Clear sends a single notification for the whole table rather than one for its rows and another
// for its columns.
TEST(Table, ClearEmptiesTheTableAndNotifies) {
  RecordingTable table;
  FillInts(table, {1, 2});
  table.notes.clear();
  table.Clear();
  EXPECT_EQ(table.GetColCount(), 0u);
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_EQ(table.GetExceptSize(), 0u);
  ASSERT_EQ(table.notes.size(), 1u);
  EXPECT_TRUE((table.notes[0] == Note{0xFFFF, 0, 0}));
}

TEST(Table, ArrangeNeverReordersOrCutsABorrowedColumn) {
  Table lender;
  FillInts(lender, {1, 2, 3});

  RecordingTable borrower;
  borrower.Borrow(lender, 0);
  borrower.SetArrangement({2, 0, 1}, 2, 3);  // rows read 3, 1; one removed row
  EXPECT_EQ(ColumnValues<int32_t>(borrower, 0), (std::vector<int32_t>{3, 1}));
  // The stored order must change and a row must go, which can't be done in the lender's storage.
  // The borrower therefore gets a column of its own holding 3, 1, and its borrowed flag goes off.
  borrower.Arrange();
  EXPECT_EQ(ColumnValues<int32_t>(borrower, 0), (std::vector<int32_t>{3, 1}));
  EXPECT_FALSE(borrower.Info(0).m_bBorrowed);
  EXPECT_EQ(ColumnValues<int32_t>(lender, 0), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(lender.GetColumn(0)->m_pColumn->Size(), 3u);
}

// The arrangement picks stored rows 1 and 2 out of the lender's four, so the values 2 and 3 must
// be gathered into a new column and the lender's length must stay the same.
TEST(Table, ArrangeOfARectangleOfBorrowedRowsCopiesIt) {
  Table lender;
  FillInts(lender, {1, 2, 3, 4});

  RecordingTable borrower;
  borrower.Borrow(lender, 0);
  borrower.AddCol(dtype_int4, false);  // owned, sized to the capacity
  borrower.SetArrangement({1, 2}, 2, 2);
  borrower.Arrange();
  EXPECT_EQ(ColumnValues<int32_t>(borrower, 0), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(ColumnValues<int32_t>(lender, 0), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(Table, ArrangeKeepsSharingAColumnThatAlreadyFits) {
  Table lender;
  FillInts(lender, {1, 2});

  RecordingTable borrower;
  FillInts(borrower, {5, 6});
  borrower.Borrow(lender, 0);
  // Two moves of a two-row table cancel out. The arrangement is the identity again and the
  // column's length equals the row count, so Arrange has no reason to replace the shared storage.
  borrower.MoveRow(0, 1);
  borrower.MoveRow(0, 1);
  borrower.Arrange();
  EXPECT_TRUE(borrower.Info(1).m_bBorrowed);
  EXPECT_EQ(borrower.Info(1).m_pColumn, lender.GetColumn(0)->m_pColumn);
}

// Runs Arrange over each listed element type at once, both with deleted rows pending and with a
// pure reordering. Either way the table must show the same texts before and after, while the
// stored rows end up in layout order.
TEST(Table, ArrangeMovesEveryElementTypeIntoTheOrderShown) {
  for (const bool removing : {true, false}) {
    SCOPED_TRACE(removing);
    const tagDataType types[] = {dtype_bool,  dtype_char,   dtype_byte,  dtype_int2,       dtype_uint2,
                                 dtype_int4,  dtype_uint4,  dtype_int8,  dtype_uint8,      dtype_float,
                                 dtype_double, dtype_decimal, dtype_qndatetime, dtype_val_string};
    constexpr uint32_t kRows = 6;
    RecordingTable table;
    for (tagDataType type : types) table.AddCol(type, false);
    table.AddCol(dtype_int4, true);
    table.AddRow(kRows);
    const uint32_t key = 5;  // the int4 column
    for (uint32_t row = 0; row < kRows; ++row) {
      // For rows 0 to 5 this gives 2, 1, 0, 5, 4, 3. The values stay distinct because 5 and 6 have
      // no common factor, so the sort has a single possible result.
      const uint32_t v = (row * 5 + 2) % kRows;  // distinct per row, out of order
      for (uint32_t col = 0; col < table.GetColCount(); ++col) {
        VariantData value(static_cast<int32_t>(v));
        // Texts longer than a short string's own buffer, so that moves matter.
        if (table.GetColType(col) == dtype_val_string) value = CString(u"a text of row ") + CString(u'0' + v);
        table.SetCell(col, row, value);
      }
      // These typed writes replace what the loop above put in. The int4 key, the text column and
      // the single-cell column keep the loop's values.
      table.SetCell(0, row, v % 2 == 0);
      table.SetCell(1, row, static_cast<WCHAR>(u'a' + v));
      table.SetCell(2, row, static_cast<uint8_t>(v));
      table.SetCell(3, row, static_cast<int16_t>(-v));
      table.SetCell(4, row, static_cast<uint16_t>(v));
      table.SetCell(6, row, v);
      table.SetCell(7, row, -int64_t{v} << 40);
      table.SetCell(8, row, uint64_t{v} << 40);
      table.SetCell(9, row, v + 0.5f);
      table.SetCell(10, row, v + 0.25);
      table.SetCell(11, row, v + 0.75);
      table.SetCell(12, row, COleDateTime(2024, 1, 1 + v, 0, 0, 0));
    }
    table.Sort(key, false);
    // The descending sort shows 5, 4, 3, 2, 1, 0, so removing two rows from index 1 drops 4 and 3
    // and leaves 5, 2, 1, 0.
    if (removing) table.DeleteRow(1, 2);  // pending until Arrange: the rows are gathered, else swapped round

    // Cells are compared as text so that one loop covers all the element types.
    auto shown = [&table] {
      std::vector<CString> texts;
      for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
        for (uint32_t col = 0; col < table.GetColCount(); ++col) {
          CString text;
          table.GetCellString(col, row, text);
          texts.push_back(text);
        }
      }
      return texts;
    };
    const std::vector<CString> before = shown();
    table.Arrange();
    EXPECT_EQ(shown(), before);
    const std::vector<int32_t> keys = removing ? std::vector<int32_t>{5, 2, 1, 0} : std::vector<int32_t>{5, 4, 3, 2, 1, 0};
    EXPECT_EQ(ColumnValues<int32_t>(table, key), keys);
    // The last column is left out because it is single-cell, and its size does not follow the row
    // count.
    for (uint32_t col = 0; col + 1 < table.GetColCount(); ++col)
      EXPECT_EQ(table.Info(col).m_pColumn->Size(), table.GetRowCount()) << col;
    std::vector<uint32_t> identity(table.GetRowCount());
    std::iota(identity.begin(), identity.end(), 0u);
    EXPECT_EQ(table.Arrangement(), identity);
  }
}

// The source has an owned column, a borrowed one and a deleted row still pending. Copy and
// assignment must both yield owned columns, so writing 0 into the first row of each may change
// neither the source nor the lender behind it.
TEST(Table, CopiesAreDeep) {
  Table lender;
  FillInts(lender, {1, 2, 3});
  RecordingTable source;
  FillInts(source, {7, 8, 9});
  source.Borrow(lender, 0);
  source.DeleteRow(0, 1);

  Table copy(source);
  Table assigned;
  FillInts(assigned, {4});
  assigned = source;
  for (Table* t : {&copy, &assigned}) {
    EXPECT_EQ(t->GetRowCount(), 2u);
    EXPECT_FALSE(t->GetColumn(1)->m_bBorrowed);
    t->SetCell(0, 0, int32_t{0});
    t->SetCell(1, 0, int32_t{0});
    EXPECT_EQ(ColumnValues<int32_t>(*t, 1), (std::vector<int32_t>{0, 3}));
  }
  EXPECT_EQ(ColumnValues<int32_t>(source, 0), (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(ColumnValues<int32_t>(lender, 0), (std::vector<int32_t>{1, 2, 3}));

  // Self-assignment must not release the columns before copying them, or the rows would be lost.
  copy = copy;
  EXPECT_EQ(copy.GetRowCount(), 2u);
}

// A part of a borrowed column is copied into storage of its own, and the caller must delete the
// returned description. A range that reaches past the three stored rows gives null instead of a
// shorter copy.
TEST(ColumnInfo, SubCloneIsNeverBorrowed) {
  Table lender;
  FillInts(lender, {1, 2, 3});
  RecordingTable borrower;
  borrower.Borrow(lender, 0);

  std::unique_ptr<ColumnInfo> clone(borrower.GetColumn(0)->SubClone(1, 2));
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->m_bBorrowed);
  EXPECT_EQ(clone->m_pColumn->Size(), 2u);
  EXPECT_EQ(borrower.GetColumn(0)->SubClone(2, 3), nullptr);
}
