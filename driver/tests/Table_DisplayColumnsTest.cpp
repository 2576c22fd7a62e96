// Display settings kept one per column through every column operation.
#include <gtest/gtest.h>

#include <initializer_list>

#include "driver/tables/Table_Display.h"
#include "driver/tests/DisplayTableProbe.h"

namespace Qn::Core {
namespace {

using Probe = test::DisplayTableProbe;

// A display table of int, double and text columns titled a, b and c, with
// widths 10, 20 and 30.
Probe Titled(uint32_t rows) {
  Probe table;
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_val_string, false);
  table.AddRow(rows);
  const char16_t* titles[] = {u"a", u"b", u"c"};
  for (uint32_t col = 0; col < 3; ++col) {
    table.SetTitle(col, titles[col]);
    // Widths 10, 20 and 30 differ, so a width shows which column a setting came from after columns
    // move.
    table.SetDefaultWidth(col, static_cast<int32_t>(10 * (col + 1)));
  }
  return table;
}

// A plain table of a double and an int column.
Table Plain(uint32_t rows) {
  Table table;
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_int4, false);
  table.AddRow(rows);
  return table;
}

// The titles joined by "|", after checking one setting per column.
CString Titles(const Probe& table) {
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. A mismatch is
  // reported and the titles are still built.
  EXPECT_EQ(table.SettingCount(), table.GetColCount());
  CString text;
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    // A column without a title leaves an empty place, so three untitled columns give "||". No
    // columns and one untitled column both give an empty text, which is why some tests check the
    // counts or types as well.
    if (col > 0) text += u"|";
    text += table.GetTitle(col);
  }
  return text;
}

void ExpectSettingTypes(const Probe& table, std::initializer_list<tagDataType> types) {
  // Stops before a setting past the end is read, but ends only this helper; the calling test goes
  // on.
  ASSERT_EQ(table.SettingCount(), types.size());
  uint32_t col = 0;
  for (const tagDataType type : types) {
    // The setting's type and the column's own type are both compared, which shows that the two
    // lists are still aligned.
    EXPECT_EQ(table.SettingType(col), type) << col;
    EXPECT_EQ(table.GetColType(col), type) << col;
    ++col;
  }
}

TEST(Table_DisplayColumnsTest, SettersClampAndIgnoreMissingColumns) {
  Probe table = Titled(1);
  // Decimals are held within 0 to 6, so 9 becomes 6 and -1 becomes 0. A negative ratio turns into
  // 1, but 0 is kept as it is; a negative width becomes 0.
  table.SetPrecise(0, 9);
  table.SetPrecise(1, -1);
  table.SetOutputItemRatio(0, -5.0);
  table.SetOutputItemRatio(1, 0.0);
  table.SetDefaultWidth(0, -3);
  table.SetFormatStyle(2, FORMAT_STYLE_MONEY);
  table.SetDataType(2, dtype_val_unic_string);
  EXPECT_EQ(table.GetPrecise(0), 6);
  EXPECT_EQ(table.GetPrecise(1), 0);
  EXPECT_EQ(table.GetOutputItemRatio(0), 1.0);
  EXPECT_EQ(table.GetOutputItemRatio(1), 0.0);
  EXPECT_EQ(table.GetDefaultWidth(0), 0);
  EXPECT_EQ(table.GetFormatStyle(2), FORMAT_STYLE_MONEY);
  EXPECT_EQ(table.SettingType(2), dtype_val_unic_string);

  // Past the last column: setters do nothing, getters answer the defaults.
  table.SetTitle(3, u"d");
  table.SetPrecise(3, 4);
  EXPECT_EQ(Titles(table), CString(u"a|b|c"));
  EXPECT_EQ(table.GetTitle(3), CString());
  EXPECT_EQ(table.GetDefaultWidth(3), 0);
  EXPECT_EQ(table.GetFormatStyle(3), FORMAT_STYLE_PLAIN);
  EXPECT_EQ(table.GetPrecise(3), 2);
  EXPECT_EQ(table.GetOutputItemRatio(3), 1.0);
}

TEST(Table_DisplayColumnsTest, BaseColumnOperationsRebuildTheSettingsAtTheNextSetter) {
  Probe table = Titled(1);
  // The cast reaches the base AddCol, which leaves the settings alone: four columns now stand
  // against three settings.
  static_cast<Table&>(table).AddCol(dtype_float, false);
  EXPECT_EQ(table.GetTitle(0), CString(u"a"));  // getters still read the old settings
  // The setter sees that the counts differ and rebuilds the settings before it stores its value.
  // The titles are lost and the widths return to 100, while the new column gets its 4 decimals.
  table.SetPrecise(3, 4);
  EXPECT_EQ(Titles(table), CString(u"|||"));
  EXPECT_EQ(table.GetDefaultWidth(1), 100);
  EXPECT_EQ(table.GetPrecise(3), 4);
  ExpectSettingTypes(table, {dtype_int4, dtype_double, dtype_val_string, dtype_float});

  table.SetTitle(0, u"x");
  static_cast<Table&>(table).DeleteCol(1, 1);
  // Does the same repair without setting a value: three columns stood against four settings, so
  // the title x is dropped too.
  table.EnsureDisplayInfo();
  EXPECT_EQ(Titles(table), CString(u"||"));
  table.SetTitle(0, u"y");
  table.EnsureDisplayInfo();  // counts agree: nothing is lost
  EXPECT_EQ(Titles(table), CString(u"y||"));
}

TEST(Table_DisplayColumnsTest, AddInsertAndDeleteMoveTheSettingsWithTheirColumns) {
  Probe table = Titled(2);
  // The new column goes in before index 1, so b moves to index 2 and takes its width of 20 along.
  table.InsertCol(1, dtype_float, false);
  EXPECT_EQ(Titles(table), CString(u"a||b|c"));
  EXPECT_EQ(table.GetDefaultWidth(2), 20);
  table.InsertCol(4, dtype_float, false);  // not before a column: nothing
  table.AddCol(dtype_bool, false);
  EXPECT_EQ(Titles(table), CString(u"a||b|c|"));
  ExpectSettingTypes(table, {dtype_int4, dtype_float, dtype_double, dtype_val_string, dtype_bool});

  table.DeleteCol(3, 3);  // would pass the last column: nothing
  // A count of 0 removes nothing, even with a start just past the last column.
  table.DeleteCol(5, 0);
  EXPECT_EQ(Titles(table), CString(u"a||b|c|"));
  // The arguments are a start and a count: the untitled column at 1 and b at 2 go.
  table.DeleteCol(1, 2);
  EXPECT_EQ(Titles(table), CString(u"a|c|"));
  table.DeleteCol(0, UINT32_MAX);  // the sum wraps in 32 bits
  EXPECT_EQ(Titles(table), CString(u"a|c|"));
  table.DeleteCol(0, 3);
  EXPECT_EQ(table.GetColCount(), 0u);
  EXPECT_EQ(Titles(table), CString());
}

TEST(Table_DisplayColumnsTest, CloneAndCopyColumnInfoTakeTheSourceSettings) {
  Probe source = Titled(2);
  Probe table;
  table.Clone(source);
  EXPECT_EQ(Titles(table), CString(u"a|b|c"));
  EXPECT_EQ(table.GetDefaultWidth(2), 30);
  Table plain = Plain(2);
  // Cloning a plain table replaces the settings as well: the old titles go, and the types come
  // from the new columns.
  table.Clone(plain);
  EXPECT_EQ(Titles(table), CString(u"|"));
  ExpectSettingTypes(table, {dtype_double, dtype_int4});

  // Copies the columns and their settings but no rows, so the row count drops to 0.
  table.CopyColumnInfoFrom(source);
  EXPECT_EQ(Titles(table), CString(u"a|b|c"));
  EXPECT_EQ(table.GetRowCount(), 0u);
  const uint32_t listed[] = {2, 7, 0};  // 7 is past the source's columns
  // The list gives the new order as well as the choice: 2 then 0 yields c before a, and 7 is
  // skipped.
  table.CopyColumnInfoFrom(source, listed, 3);
  EXPECT_EQ(Titles(table), CString(u"c|a"));
  ExpectSettingTypes(table, {dtype_val_string, dtype_int4});
  // The plain table has only columns 0 and 1, so 2 and 7 are both skipped and the double column
  // remains.
  table.CopyColumnInfoFrom(plain, listed, 3);
  ExpectSettingTypes(table, {dtype_double});
  // A null list means no columns, not all of them, whatever the count says.
  table.CopyColumnInfoFrom(source, nullptr, 3);
  EXPECT_EQ(table.GetColCount(), 0u);
  EXPECT_EQ(table.SettingCount(), 0u);
}

// Clone hid the base table's, so a display table cloned through a Table took
// the source's columns but kept its old settings.
TEST(Table_DisplayColumnsTest, CloneThroughATableTakesTheSourceSettings) {
  Probe display = Titled(2);
  Probe emptyDisplay = Titled(0);
  Table plain = Plain(1);
  const struct {
    const char* name;
    // Held as a Table, so Clone must find out at run time whether the source has display settings
    // to give.
    Table& source;
    const char16_t* titles;
    std::initializer_list<tagDataType> types;
  } cases[] = {
      {"display source", display, u"a|b|c", {dtype_int4, dtype_double, dtype_val_string}},
      {"display source without rows", emptyDisplay, u"a|b|c", {dtype_int4, dtype_double, dtype_val_string}},
      {"plain source", plain, u"|", {dtype_double, dtype_int4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Probe table;
    // The target starts with a column and a title of its own, so settings left over from before
    // the clone would show.
    table.AddCol(dtype_bool, false);
    table.SetTitle(0, u"old");
    Table& asTable = table;
    asTable.Clone(c.source);
    EXPECT_EQ(Titles(table), CString(c.titles));
    ExpectSettingTypes(table, c.types);
  }
}

// A display table appended to itself takes its columns once, with their settings.
TEST(Table_DisplayColumnsTest, AppendingATableToItselfCopiesItsColumnsOnce) {
  Probe table = Titled(2);
  table.AppendTableByColumn(table, true);  // never borrowed from itself
  EXPECT_EQ(Titles(table), CString(u"a|b|c"));
  // Without sharing, the three columns are copied once, although the table being read grows during
  // the call.
  table.AppendTableByColumn(table, false);
  EXPECT_EQ(Titles(table), CString(u"a|b|c|a|b|c"));
  // NOT_FOUND as the last index means up to the last column: of the six, index 4 and 5 are copied,
  // which are b and c.
  table.AppendColumn(table, 4, Table::NOT_FOUND, false);
  EXPECT_EQ(Titles(table), CString(u"a|b|c|a|b|c|b|c"));
}

TEST(Table_DisplayColumnsTest, CloneOfAnEmptySourceStopsAtItsFirstBorrowedColumn) {
  Probe lender = Titled(0);
  Probe source = Titled(0);
  source.AttachColumn(lender, 1, 1, true);  // a borrowed fourth column titled b
  source.AddCol(dtype_float, false);
  EXPECT_EQ(Titles(source), CString(u"a|b|c|b|"));
  Probe table;
  // Without rows in the source, the clone ends at the borrowed fourth column, and the table's own
  // float column after it is left out as well.
  table.Clone(source);
  EXPECT_EQ(Titles(table), CString(u"a|b|c"));
}

TEST(Table_DisplayColumnsTest, AttachBringsTheSettingsOfTheColumnsItShares) {
  Probe source = Titled(2);
  Probe table;
  // The last argument says whether the columns join the present ones (true) or replace them
  // (false).
  table.Attach(source, false);
  EXPECT_EQ(Titles(table), CString(u"a|b|c"));
  // Called on the lender with the borrower as argument. The borrower keeps its three columns, as
  // the next attach adds b and c behind them.
  source.FinishAttach(table);
  table.AttachColumn(source, 1, 2, true);
  EXPECT_EQ(Titles(table), CString(u"a|b|c|b|c"));
  // The end index 9 is cut to the last column, so c alone remains.
  table.AttachColumn(source, 2, 9, false);
  EXPECT_EQ(Titles(table), CString(u"c"));
  source.FinishAttach(table);

  Table plain = Plain(2);
  table.Attach(plain, true);
  EXPECT_EQ(Titles(table), CString(u"c||"));
  ExpectSettingTypes(table, {dtype_val_string, dtype_double, dtype_int4});
  Table longer = Plain(5);
  table.Attach(longer, true);  // row counts differ: nothing joins
  EXPECT_EQ(Titles(table), CString(u"c||"));
  table.AttachColumn(plain, 1, 1, false);
  ExpectSettingTypes(table, {dtype_int4});
  table.Attach(table, false);  // itself: cleared
  EXPECT_EQ(table.GetColCount(), 0u);
  EXPECT_EQ(table.SettingCount(), 0u);
}

TEST(Table_DisplayColumnsTest, AppendingColumnsBringsTheirSettings) {
  // Sharing and copying must lead to the same columns and settings, so both run through the same
  // checks.
  for (const bool share : {false, true}) {
    SCOPED_TRACE(share ? "shared" : "copied");
    Probe source = Titled(2);
    Probe table;
    table.AddRow(2);  // sharing joins only tables of the same row count
    // UINT32_MAX as the end index takes the columns from 1 to the last, here b and c.
    table.AppendColumn(source, 1, UINT32_MAX, share);
    EXPECT_EQ(Titles(table), CString(u"b|c"));
    table.AppendTableByColumn(source, share);
    EXPECT_EQ(Titles(table), CString(u"b|c|a|b|c"));
    Table plain = Plain(2);
    table.AppendColumn(plain, 1, 1, share);
    table.AppendColumn(plain, 1, 0, share);  // reversed: nothing
    table.AppendTableByColumn(plain, share);
    // The three empty places at the end are the plain table's int column, then its double and int
    // columns.
    EXPECT_EQ(Titles(table), CString(u"b|c|a|b|c|||"));
    ExpectSettingTypes(table, {dtype_double, dtype_val_string, dtype_int4, dtype_double, dtype_val_string,
                               dtype_int4, dtype_double, dtype_int4});
    Table longer = Plain(3);
    table.AppendTableByColumn(longer, share);  // row counts differ: nothing
    table.AppendColumn(longer, 0, 1, share);
    // Two, three, one and two columns were added, which makes 8; the calls that did nothing left
    // both counts alone.
    EXPECT_EQ(table.GetColCount(), 8u);
    EXPECT_EQ(table.SettingCount(), 8u);
  }
}

TEST(Table_DisplayColumnsTest, SubDrillGivesADisplayTargetTheDrilledSettings) {
  for (const bool share : {false, true}) {
    SCOPED_TRACE(share ? "shared" : "copied");
    Probe source = Titled(4);
    source.SetPrecise(2, 5);
    Probe target = Titled(1);
    // The corners are column, row, column, row, both ends included: columns 1 to 2 and rows 1 to 2
    // replace the target's three columns and one row. Column c, at index 2 in the source, lands at
    // index 1 with its 5 decimals.
    source.SubDrill(1, 1, 2, 2, target, share);
    EXPECT_EQ(Titles(target), CString(u"b|c"));
    EXPECT_EQ(target.GetPrecise(1), 5);
    EXPECT_EQ(target.GetRowCount(), 2u);
    source.SubDrill(2, 0, 1, 0, target, share);  // reversed columns: nothing
    source.SubDrill(0, 0, 3, 0, target, share);  // past the last column: nothing
    source.SubDrill(0, 3, 0, 4, target, share);  // past the last row: nothing
    EXPECT_EQ(Titles(target), CString(u"b|c"));
    // A plain target has no settings to fill, and still receives the column.
    Table plain;
    source.SubDrill(0, 0, 0, 0, plain, share);
    EXPECT_EQ(plain.GetColCount(), 1u);
  }
}

TEST(Table_DisplayColumnsTest, CopiesTakeTheSettingsAndClearDropsThem) {
  const Probe source = Titled(1);
  Probe copy(source);
  EXPECT_EQ(Titles(copy), CString(u"a|b|c"));
  Probe assigned;
  assigned = source;
  EXPECT_EQ(Titles(assigned), CString(u"a|b|c"));
  // Assignment copies the settings, so a new title in the copy does not reach the source.
  assigned.SetTitle(0, u"z");
  EXPECT_EQ(source.GetTitle(0), CString(u"a"));
  assigned.Clear();
  EXPECT_EQ(assigned.GetColCount(), 0u);
  EXPECT_EQ(assigned.SettingCount(), 0u);
  // On a table without columns the reset creates no settings, so both counts stay at 0.
  assigned.ResetColInfo();
  EXPECT_EQ(assigned.SettingCount(), 0u);
}

}  // namespace
}  // namespace Qn::Core
