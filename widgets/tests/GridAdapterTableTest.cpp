// Table adapters over small tables: titles, sorting with bookmarks, copy
// texts on the clipboard, the workbook export and the value filter.
#include <gtest/gtest.h>

#include "core/table/Table_ADO.h"
#include "core/tests/OpenerFixture.h"
#include "core/util/Commonality.h"
#include "widgets/grid/GridAdapterTable.h"

namespace {

using Qn::Core::Table;
using Qn::Core::Table_Display;

// Complex cells for the copy tests.
struct HeaderedAdapter : GridAdapterTable_Display {
  using GridAdapter::AddFixedColComplexCell;
  using GridAdapter::AddFixedRowComplexCell;
};

// Three rows: code text, an integer, a double.
void FillFunds(Table& table) {
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(3);
  // Neither the codes nor the counts are stored in order, so any sort moves rows. By code the
  // stored rows come as 2, 0, 1, and by count as 1, 0, 2.
  const char16_t* codes[] = {u"B", u"C", u"A"};
  const int32_t counts[] = {20, 10, 30};
  const double values[] = {1.5, 0.5, 2.5};
  for (uint32_t r = 0; r < 3; ++r) {
    // SetCell takes the column before the row, while the adapter's GetCellText takes the row
    // first.
    table.SetCell(0, r, CString(codes[r]));
    table.SetCell(1, r, counts[r]);
    table.SetCell(2, r, values[r]);
  }
}

// The funds with titles, the first one over two lines.
void FillTitledFunds(Table_Display& table) {
  FillFunds(table);
  // The line break tells the two copy functions apart: CopySelected keeps it in the title, CopyAll
  // removes it.
  table.SetTitle(0, u"基金\n代码");
  table.SetTitle(1, u"份额");
  table.SetTitle(2, u"净值");
}

CString Clipboard() {
  CString text;
  Qn::Core::Commonality::String().ClipboardToString(text);
  return text;
}

TEST(GridAdapterTableTest, WithoutATableTheGridIsEmpty) {
  GridAdapterTable adapter;
  adapter.AssignTable(nullptr);
  EXPECT_EQ(adapter.GetRowCount(), 0);
  EXPECT_EQ(adapter.GetColCount(), 0);
  EXPECT_EQ(adapter.RowIndexGridToActual(0), -1);
  EXPECT_EQ(adapter.RowIndexActualToGrid(0), -1);
  adapter.Sort(0, true);
  adapter.DbClkColToSort(0);
  EXPECT_TRUE(adapter.GetSortKeys().empty());
  // A text placed beforehand shows that copying without a table leaves the clipboard as it was,
  // rather than emptying it.
  Qn::Core::Commonality::String().StringToClipboard(u"kept");
  adapter.CopyAll();
  // The list holds a bounding box and a block, so it is a complete selection and only the table is
  // lacking.
  adapter.CopySelected({CRect(0, 0, 1, 1), CRect(0, 0, 1, 1)});
  EXPECT_EQ(Clipboard(), u"kept");
}

TEST(GridAdapterTableTest, TitlesComeFromTheTableClass) {
  Table plain;
  FillFunds(plain);
  GridAdapterTable_ADO ado;
  ado.AssignTable(&plain);  // not an ADO table: numbered titles
  // The numbers in these titles count from 1, the columns from 0.
  EXPECT_EQ(ado.GetColTitle(0), u"列1");
  EXPECT_EQ(ado.GetColTitle(2), u"列3");
  EXPECT_EQ(ado.GetColDefaultWidth(2), 60);
  EXPECT_TRUE(ado.IsColSizeable(2));

  Table_Display display;
  FillFunds(display);
  display.SetTitle(0, u"代码");
  GridAdapterTable_Display adapter;
  adapter.AssignTable(&display);
  EXPECT_EQ(adapter.GetColTitle(0), u"代码");
  EXPECT_EQ(adapter.GetCellText(2, 0), u"A");
  EXPECT_EQ(adapter.GetCellText(3, 0), u"") << "row out of range";
  EXPECT_EQ(adapter.GetCellText(0, 3), u"") << "column out of range";
}

TEST(GridAdapterTableTest, DoubleClickSortsFlipAndKeepDirectionAndBookmarksFollowTheData) {
  Table table;
  FillFunds(table);
  GridAdapterTable adapter;
  adapter.AssignTable(&table);
  // Nothing is sorted yet, so grid row 2 is also stored row 2.
  ASSERT_EQ(adapter.ToggleBookmark(2, 0), 1);  // on "A"
  adapter.DbClkColToSort(-1);
  EXPECT_TRUE(adapter.GetSortKeys().empty()) << "no sort yet: nothing to flip";

  const struct {
    int col;
    int sortCol;
    int direction;
    const char16_t* first;  // the code of grid row 0
  } steps[] = {
      {0, 0, 1, u"A"},    // the first sort is ascending
      {0, 0, -1, u"C"},   // the sorted column flips
      {1, 1, -1, u"A"},   // another column keeps the direction: counts 30, 20, 10
      {-1, 1, 1, u"C"},   // a double click on no column flips the current sort
  };
  // The steps build on each other: each one starts from the sort column and direction the step
  // before it left, so their order matters.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.col);
    adapter.DbClkColToSort(s.col);
    EXPECT_EQ(adapter.IsSortCol(s.sortCol), s.direction);
    ASSERT_EQ(adapter.GetSortKeys().size(), 1u);
    EXPECT_EQ(adapter.GetCellText(0, 0), s.first);
  }
  // The stored rows never moved; the bookmark is on "A" wherever it stands.
  EXPECT_EQ(table.GetArrangementAt(0), 1u);
  // Looks the row up from its stored number, because a grid row only means something under the
  // current sort.
  const int gridRowOfA = adapter.RowIndexActualToGrid(2);
  EXPECT_EQ(adapter.GetCellText(gridRowOfA, 0), u"A");
  EXPECT_TRUE(adapter.IsBookmark(gridRowOfA, 0));
  EXPECT_EQ(adapter.GetBookmarkCount(), 1);
}

TEST(GridAdapterTableTest, CopySelectedOfTwoBlocksFillsTheirBoundingBox) {
  Table_Display table;
  FillTitledFunds(table);
  GridAdapterTable_Display adapter;
  adapter.AssignTable(&table);
  // Column 0 of row 0, and column 2 of rows 1 and 2.
  adapter.CopySelected({CRect(0, 0, 3, 3), CRect(0, 0, 1, 1), CRect(2, 1, 3, 3)});
  // Each field ends with a tab, the last one too, and cells of the box outside the blocks stay as
  // empty fields to keep the columns aligned. Column 1 is in no block, so its title is left out as
  // well.
  EXPECT_EQ(Clipboard(),
            u"基金\n代码\t\t净值\t\r\n"
            u"B\t\t\t\r\n"
            u"\t\t0.50\t\r\n"
            u"\t\t2.50\t\r\n");
  adapter.CopySelected({CRect(0, 0, 3, 3)});  // a bounding box alone: titles of complex cells only
  // One title line and three rows of three empty fields: without a block no cell counts as
  // selected.
  EXPECT_EQ(Clipboard(), u"\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n\t\t\t\r\n");
}

TEST(GridAdapterTableTest, CopyAllWritesHeaderBandsRowTitlesAndTitlesWithoutBreaks) {
  Table_Display table;
  FillTitledFunds(table);
  HeaderedAdapter adapter;
  adapter.AssignTable(&table);
  adapter.CopyAll();
  EXPECT_EQ(Clipboard(), u"基金代码\t份额\t净值\t\r\nB\t20\t1.50\t\r\nC\t10\t0.50\t\r\nA\t30\t2.50\t\r\n")
      << "no header levels and no row titles: one title row";

  // A header level adds a line above the titles. The text is written once, at column 1 where the
  // cell starts.
  adapter.AddFixedRowComplexCell({1, 1, 2, u"数据"});
  // A row title level puts one more field in front of each line. The complex cell's text takes the
  // place of the numbered title of row 1 only; the others keep theirs.
  adapter.AddFixedColComplexCell({0, 1, 2, u"组"});
  adapter.CopyAll();
  EXPECT_EQ(Clipboard(),
            u"\t\t数据\t\t\r\n"
            u"\t基金代码\t份额\t净值\t\r\n"
            u"第1行\tB\t20\t1.50\t\r\n"
            u"组\tC\t10\t0.50\t\r\n"
            u"第3行\tA\t30\t2.50\t\r\n");
}

struct GridExportTest : Qn::Core::OpenerFixture {};

TEST_F(GridExportTest, ExportLeavesTheClipboardAloneAndIsSavedWithoutAProgramForWorkbooks) {
  Table_Display table;
  FillFunds(table);
  GridAdapterTable_Display adapter;
  adapter.AssignTable(&table);
  // Stands for something the user copied earlier, which an export must not overwrite.
  Qn::Core::Commonality::String().StringToClipboard(u"the user's");
  adapter.ExportToExcel();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Clipboard(), u"the user's");

  // From here on no program can open a workbook. The file is still saved, and a message naming its
  // path replaces the opening, so opened stays at 1.
  hasApplication = false;
  adapter.ExportToExcel();
  // Two answers, one for each export; the second is the path the message has to name.
  ASSERT_EQ(answered.size(), 2u);
  EXPECT_EQ(messages, std::vector<CString>{u"已导出到 " + answered[1]});
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Clipboard(), u"the user's");
}

// Five rows over every compared kind: text A/B/A/B/A, integer 5/5/6/5/6, double
// 1.0/1.000001/1.0001/1.0/1.0, and the kinds 13, 16 and 19.
void FillFilterTable(Table_Display& table) {
  using namespace Qn::Core;
  for (tagDataType type : {dtype_val_string, dtype_int4, dtype_double, dtype_rowversion, dtype_qndatetime,
                           dtype_val_ansi_string})
    table.AddCol(type, false);
  table.AddRow(5);
  const char16_t* texts[] = {u"A", u"B", u"A", u"B", u"A"};
  const int32_t numbers[] = {5, 5, 6, 5, 6};
  // 1.000001 is near enough to 1.0 to count as equal in the filter, 1.0001 is not.
  const double values[] = {1.0, 1.000001, 1.0001, 1.0, 1.0};
  const uint64_t big[] = {1, 2, 1, 2, 1};
  for (uint32_t r = 0; r < 5; ++r) {
    table.SetCell(0, r, CString(texts[r]));
    table.SetCell(1, r, numbers[r]);
    table.SetCell(2, r, values[r]);
    table.SetCell(3, r, big[r]);
    // The remainder alternates between the first and second of January, so the dates repeat in the
    // same pattern as the texts.
    table.SetCell(4, r, COleDateTime(2020, 1, 1 + static_cast<int>(r % 2), 0, 0, 0));
    table.SetCell(5, r, CString(texts[r]));
  }
}

// Reads the rows as the grid shows them, so the result reflects both which rows are left and their
// order.
std::vector<CString> Column(GridAdapter& adapter, int col) {
  std::vector<CString> texts;
  for (int r = 0; r < adapter.GetRowCount(); ++r) texts.push_back(adapter.GetCellText(r, col));
  return texts;
}

TEST(GridAdapterFilterTest, ValueListsGiveEachTextWithItsFirstRow) {
  Table_Display table;
  FillFilterTable(table);
  GridAdapterTable_Filter adapter;
  adapter.AssignTable(&table);
  // Both outputs start filled to show how they differ: the values are appended to, the choices are
  // replaced.
  std::vector<std::pair<CString, int>> values{{u"kept", 9}};
  std::vector<int> chosen{7};
  adapter.GetFilterList(0, values, chosen);
  EXPECT_EQ(values, (std::vector<std::pair<CString, int>>{{u"kept", 9}, {u"A", 0}, {u"B", 1}}));
  EXPECT_TRUE(chosen.empty());
  // A choice is given as the row a value first occurs in, the number paired with it in the list.
  // Row 1 stands for "B".
  adapter.SetFilterList(0, {1});
  adapter.GetFilterList(0, values, chosen);
  EXPECT_EQ(chosen, (std::vector<int>{1}));
}

TEST(GridAdapterFilterTest, FiltersKeepChosenValuesAndCombineAcrossColumns) {
  // Each filter names a column and the rows whose values are wanted. Within a column one match is
  // enough, across columns all must match. In "and across columns", "A" keeps rows 0, 2 and 4 and
  // the number 5 keeps rows 0, 1 and 3, which leaves row 0. In "nothing matches both", "B" is in
  // rows 1 and 3 but 6 in rows 2 and 4.
  const struct {
    const char* name;
    std::vector<std::pair<int, std::vector<int>>> filters;
    std::vector<CString> kept;  // column 0 of the rows left, in order
    std::vector<CString> ints;  // column 1
  } cases[] = {
      {"one column", {{0, {0}}}, {u"A", u"A", u"A"}, {u"5", u"6", u"6"}},
      {"two values", {{0, {0, 1}}}, {u"A", u"B", u"A", u"B", u"A"}, {u"5", u"5", u"6", u"5", u"6"}},
      {"and across columns", {{0, {0}}, {1, {0}}}, {u"A"}, {u"5"}},
      {"double tolerance", {{2, {0}}}, {u"A", u"B", u"B", u"A"}, {u"5", u"5", u"5", u"6"}},
      {"unsigned 64-bit", {{3, {1}}}, {u"B", u"B"}, {u"5", u"5"}},
      {"date-time", {{4, {0}}}, {u"A", u"A", u"A"}, {u"5", u"6", u"6"}},
      {"8-bit text", {{5, {1}}}, {u"B", u"B"}, {u"5", u"5"}},
      {"nothing matches both", {{0, {1}}, {1, {2}}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table_Display table;
    FillFilterTable(table);
    GridAdapterTable_Filter adapter;
    adapter.AssignTable(&table);
    // Setting a list only records the choice; the rows change when DoFilter runs, with the filters
    // of all columns together.
    for (const auto& [col, rows] : c.filters) adapter.SetFilterList(col, rows);
    ASSERT_TRUE(adapter.DoFilter());
    EXPECT_EQ(Column(adapter, 0), c.kept);
    EXPECT_EQ(Column(adapter, 1), c.ints);
    // Clearing brings back the rows that the filter took out, so they must be kept somewhere other
    // than the filtered table.
    ASSERT_TRUE(adapter.ClearFilter());
    EXPECT_EQ(adapter.GetRowCount(), 5);
  }
}

TEST(GridAdapterFilterTest, AnEmptyChoiceRemovesTheFilterAndAnEmptySnapshotFilterNothing) {
  Table_Display table;
  FillFilterTable(table);
  GridAdapterTable_Filter adapter;
  adapter.AssignTable(&table);
  adapter.SetFilterList(0, {1});
  // An empty list means no filter on this column, not that none of its values is wanted, so all
  // five rows stay.
  adapter.SetFilterList(0, {});
  ASSERT_TRUE(adapter.DoFilter());
  EXPECT_EQ(adapter.GetRowCount(), 5);

  Table plain;  // not a display table: no snapshot
  FillFunds(plain);
  GridAdapterTable_Filter other;
  other.AssignTable(&plain);
  other.SetFilterList(0, {0});
  EXPECT_FALSE(other.DoFilter());
  // A refused filter must leave the table as it was, all three rows included.
  EXPECT_EQ(plain.GetRowCount(), 3u);

  Table_Display empty;
  other.AssignTable(&empty);
  EXPECT_FALSE(other.ClearFilter());
}

TEST(GridAdapterFilterTest, ASnapshotThatNoLongerMatchesTheShownTableChangesNothing) {
  Table_Display table;
  FillFilterTable(table);
  GridAdapterTable_Filter adapter;
  adapter.AssignTable(&table);
  // The snapshot dates from AssignTable and has six columns, while the table now has seven.
  // Writing its rows back would not fit, so DoFilter refuses.
  table.AddCol(Qn::Core::dtype_int4, false);
  adapter.SetFilterList(0, {0});
  EXPECT_FALSE(adapter.DoFilter());
  EXPECT_EQ(table.GetRowCount(), 5u);
  EXPECT_EQ(table.GetColCount(), 7u);
}

}  // namespace
