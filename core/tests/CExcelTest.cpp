// The in-memory sheet, its .xlsx file read back, and the table export.
#include "core/table/CExcel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/table/DocumentOpener.h"
#include "core/table/Table.h"
#include "core/tests/OpenerFixture.h"
#include "core/tests/XlsxReader.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/MessageBox.h"

namespace Qn::Core {
namespace {

using test::ReadXlsxAlignments;
using test::ReadXlsxCells;
using test::XlsxAlignment;
using test::XlsxCell;

struct Sheet : CExcel {
  using CExcel::GetColumnNo;
};

TEST(CExcelTest, ColumnLetters) {
  const struct {
    int col;
    const char16_t* letters;
  } cases[] = {{1, u"A"}, {26, u"Z"}, {27, u"AA"}, {52, u"AZ"}, {53, u"BA"}, {256, u"IV"}, {0, u""}, {257, u""}};
  Sheet sheet;
  for (const auto& c : cases) EXPECT_EQ(sheet.GetColumnNo(c.col), CString(c.letters)) << c.col;
}

TEST(CExcelTest, CellsAndFormatsReachTheFile) {
  CExcel sheet;
  sheet.SetItemData(1, 1, 1.5);
  sheet.SetItemData(1, 2, CString(u"基金"));
  sheet.SetItemData(1, 3, _variant_t(int32_t{7}), true);
  sheet.SetItemData(1, 4, int32_t{-3});
  sheet.SetItemDate(2, 1, _variant_t(COleDateTime(2024, 3, 5, 0, 0, 0)));
  sheet.SetColDataType(5, 4, 2, dtype_double, false);    // rows backwards: nothing
  sheet.SetColDataType(1, 2, 257, dtype_double, false);  // beyond IV: nothing
  sheet.SetItemData(0, 1, 9.0);                          // row 0: nothing
  sheet.SetColDataType(3, 4, 5, dtype_int4, true);
  sheet.SetColTimeType(3, 3, 6);
  sheet.SetColDataType(3, 3, 7, dtype_guid, false);  // no format for the type
  TempFolder folder;
  ASSERT_TRUE(sheet.SaveAs(folder.Linux("a.xlsx")));
  const std::map<std::string, XlsxCell> expected = {
      {"A1", {"1.5", false, "#,##0.000"}}, {"B1", {"基金", true, "@"}},       {"C1", {"7", false, "0%"}},
      {"D1", {"-3", false, "#,##0"}},      {"A2", {"45356", false, "yyyy-mm-dd"}}, {"E3", {"", false, "0%"}},
      {"E4", {"", false, "0%"}},           {"F3", {"", false, "hh:mm:ss"}}};
  EXPECT_EQ(ReadXlsxCells(folder.Linux("a.xlsx")), expected);
  // An unwritable place is a failure.
  EXPECT_FALSE(sheet.SaveAs(folder.Linux("missing/a.xlsx")));
}

TEST(CExcelTest, PastedTextBecomesNumbersDatesAndText) {
  CExcel sheet;
  sheet.SetColDataType(3, 3, 2, dtype_double, false);
  sheet.PasteTo(u"1,234.5\t12%\tabc\r\n2024-03-05\t\t09:30:00\r\n", 3, 2, false);
  EXPECT_EQ(sheet.GetItemDataAsString(3, 2), CString(u"1234.5"));
  EXPECT_EQ(sheet.GetItemDataAsLONG(3, 2), 1234);
  EXPECT_EQ(sheet.GetItemDataAsDOUBLE(3, 2), 1234.5);  // the fraction is kept
  EXPECT_EQ(sheet.GetItemDataAsDOUBLE(3, 3), 0.12);
  EXPECT_EQ(sheet.GetItemDataAsString(3, 4), CString(u"abc"));
  EXPECT_EQ(sheet.GetItemDataAsLONG(3, 4), 0);
  EXPECT_EQ(sheet.GetItemDataAsDOUBLE(4, 2), 45356);
  EXPECT_EQ(sheet.GetItemDataAsString(4, 3), CString());
  EXPECT_NEAR(sheet.GetItemDataAsDOUBLE(4, 4), 9.5 / 24, 1e-12);
  EXPECT_EQ(sheet.GetItemDataAsString(0, 1), CString());
  // With noSelect the text goes to the current selection, which the last paste set.
  sheet.PasteTo(u"x", 9, 9, true);
  EXPECT_EQ(sheet.GetItemDataAsString(3, 2), CString(u"x"));
}

TEST(CExcelTest, PasteToLeavesTheClipboardAlone) {
  ASSERT_TRUE(WriteClipboardText(nullptr, u"mine"));
  CExcel sheet;
  sheet.PasteTo(u"theirs", 1, 1, false);
  CString clip;
  ASSERT_TRUE(ReadClipboardText(nullptr, clip));
  EXPECT_EQ(clip, CString(u"mine"));
  sheet.PasteAll(5, 5);  // the clipboard at the selection
  EXPECT_EQ(sheet.GetItemDataAsString(1, 1), CString(u"mine"));
}

// Pasted text with quoted fields, as a spreadsheet reads it; before, every
// tab and line break split a field and the quotes stayed in the cells.
TEST(CExcelTest, QuotedPastedFieldsHoldTabsLineBreaksAndQuotes) {
  const struct {
    const char16_t* text;
    std::vector<std::vector<const char16_t*>> rows;  // the cells from A1
  } cases[] = {
      {u"\"a\tb\"\tc", {{u"a\tb", u"c"}}},
      {u"\"one\r\ntwo\"\tx\r\ny", {{u"one\ntwo", u"x"}, {u"y", u""}}},
      {u"\"one\rtwo\"", {{u"one\ntwo"}}},
      {u"\"say \"\"hi\"\"\"\t\"\"", {{u"say \"hi\"", u""}}},
      {u"a\"b\"\tc", {{u"a\"b\"", u"c"}}},        // a quote inside a field is a character
      {u"\"open\tx\r\ny", {{u"\"open", u"x"}, {u"y"}}},  // a quote never closed too
      {u"\"q\"tail\tz", {{u"qtail", u"z"}}},
      {u"\"\"\"\"\"", {{u"\"\"\"\"\""}}},           // never closed: all five quotes
      {u"\"12\"\t\"\"\"\"", {{u"12", u"\""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(std::u16string_view(c.text)));
    CExcel sheet;
    sheet.PasteTo(c.text, 1, 1, false);
    for (size_t r = 0; r < c.rows.size(); ++r)
      for (size_t col = 0; col < c.rows[r].size(); ++col)
        EXPECT_EQ(sheet.GetItemDataAsString(static_cast<int>(r) + 1, static_cast<int>(col) + 1), CString(c.rows[r][col]))
            << "row " << r + 1 << ", column " << col + 1;
    EXPECT_EQ(sheet.GetItemDataAsString(static_cast<int>(c.rows.size()) + 1, 1), CString());
  }
  // A quoted number is still a number.
  CExcel sheet;
  sheet.PasteTo(u"\"12\"", 1, 1, false);
  EXPECT_EQ(sheet.GetItemDataAsDOUBLE(1, 1), 12.0);
}

// A text-formatted cell keeps what is pasted into it as text, leading zeros
// included; a cell given a line break wraps; the styling operations touch
// only the cells the rectangle holds.
TEST(CExcelTest, TextCellsWrappedCellsAndGeneralAlignmentReachTheFile) {
  CExcel sheet;
  sheet.SetColDataType(1, 2, 1, dtype_val_unic_string, false);
  sheet.PasteTo(u"000123\t000123\t\"a\nb\"\r\n\"x\"\"y\"\t2.5\tz", 1, 1, false);
  sheet.SetItemData(3, 3, 1.0);
  sheet.SetWrapText(3, 3, 3, 9);
  sheet.SetGeneralAlignment(2, 5, 2, 3);
  TempFolder folder;
  ASSERT_TRUE(sheet.SaveAs(folder.Linux("a.xlsx")));
  const std::map<std::string, XlsxCell> cells = {
      {"A1", {"000123", true, "@"}},        {"B1", {"123", false, "General"}}, {"C1", {"a\nb", true, "General"}},
      {"A2", {"x\"y", true, "@"}},          {"B2", {"2.5", false, "General"}}, {"C2", {"z", true, "General"}},
      {"C3", {"1", false, "#,##0.000"}}};
  EXPECT_EQ(ReadXlsxCells(folder.Linux("a.xlsx")), cells);
  const std::map<std::string, XlsxAlignment> alignments = {
      {"A1", {"center", false}}, {"B1", {"center", false}}, {"C1", {"center", true}},
      {"A2", {"center", false}}, {"B2", {"", false}},       {"C2", {"", false}},
      {"C3", {"", true}}};
  EXPECT_EQ(ReadXlsxAlignments(folder.Linux("a.xlsx")), alignments);
}

using TableToExcelTest = OpenerFixture;

Table ThreeByTwo() {
  Table table;
  table.AddCol(dtype_val_unic_string, false);
  table.AddCol(dtype_double, false);
  table.AddRow(3);
  const char16_t* names[] = {u"甲", u"乙", u"丙"};
  for (uint32_t row = 0; row < 3; ++row) {
    table.SetCell(0, row, CString(names[row]));
    table.SetCell(1, row, 1.25 * (row + 1));
  }
  return table;
}

TEST_F(TableToExcelTest, TableText) {
  Table table;
  table.AddCol(dtype_val_unic_string, false);
  table.AddCol(dtype_val_unic_string, false);
  EXPECT_EQ(table.TableToString(), CString());
  table.AddRow(2);
  const char16_t* cells[] = {u"a", u"b", u"c", u"d"};
  for (uint32_t i = 0; i < 4; ++i) table.SetCell(i % 2, i / 2, CString(cells[i]));
  EXPECT_EQ(table.TableToString(), CString(u"a\tb\t\r\nc\td\t\r\n"));
  EXPECT_EQ(table.ColToString(1, u","), CString(u"b,d,"));
  EXPECT_EQ(table.RowToString(1, u";"), CString(u"c;d;"));
  Table noColumns;
  noColumns.AddRow(2);
  EXPECT_EQ(noColumns.TableToString(), CString(u"\r\n\r\n"));
}

TEST_F(TableToExcelTest, ExportsTheRectangleWithItsFormats) {
  const Table table = ThreeByTwo();
  table.TableToExcel(0, 0, -1, -1);
  ASSERT_EQ(opened.size(), 1u);
  auto cells = ReadXlsxCells(opened[0]);
  EXPECT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells["A1"], (XlsxCell{"甲", true, "@"}));
  EXPECT_EQ(cells["B3"].format, "#,##0.000");
  EXPECT_EQ(cells["B3"].value, "3.75");
  // A sub-rectangle lands at A1 with its own formats.
  table.TableToExcel(1, 1, 1, -1);
  ASSERT_EQ(opened.size(), 2u);
  cells = ReadXlsxCells(opened[1]);
  EXPECT_EQ(cells, (std::map<std::string, XlsxCell>{{"A1", {"2.5", false, "#,##0.000"}},
                                                     {"A2", {"3.75", false, "#,##0.000"}}}));
  EXPECT_TRUE(messages.empty());
}

using ShowTest = OpenerFixture;

// A desktop without a program for workbooks once got "请安装Excel" and no
// file. Each row answers the save dialog and the desktop differently; the
// workbook is written wherever the user chose, opened where a program
// exists, and its place told otherwise.
TEST_F(ShowTest, SavesWhereTheUserChoosesThenOpensOrTellsWhere) {
  TempFolder folder;
  enum class Answer { Chosen, Cancelled, Unwritable };
  const struct {
    const char* name;
    Answer answer;
    bool application;
    OpenResult result;
    bool written;
    bool opened;
    bool toldWhere;
    bool failed;
  } cases[] = {
      {"opened by the desktop's program", Answer::Chosen, true, OpenResult::Opened, true, true, false, false},
      {"no program for workbooks", Answer::Chosen, false, OpenResult::NoApplication, true, false, true, false},
      {"the program does not start", Answer::Chosen, true, OpenResult::Failed, true, true, true, false},
      {"the program vanished since asked", Answer::Chosen, true, OpenResult::NoApplication, true, true, true, false},
      {"cancelled", Answer::Cancelled, true, OpenResult::Opened, false, false, false, false},
      {"a folder that does not exist", Answer::Unwritable, true, OpenResult::Opened, false, false, false, true},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.answer == Answer::Unwritable ? "missing/b.xlsx" : "a" + std::to_string(++row) + ".xlsx";
    const CString path = FromUtf8(folder.Linux(name));
    answer = [&](const FileDialogRequest&, CString& chosen) {
      chosen = path;
      return c.answer != Answer::Cancelled;
    };
    hasApplication = c.application;
    result = c.result;
    opened.clear();
    messages.clear();
    dialogs.clear();
    CExcel sheet;
    sheet.SetItemData(1, 1, CString(u"甲"));
    EXPECT_EQ(sheet.Show(), c.written);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    // The home folder is HOME's where it is set.
    if (const char* home = std::getenv("HOME")) EXPECT_EQ(dialogs[0].initialDir, FromUtf8(home));
    EXPECT_TRUE(dialogs[0].fileName.Right(5) == u".xlsx") << ToUtf8(dialogs[0].fileName.Str());
    EXPECT_EQ(dialogs[0].defaultExt, CString(u"xlsx"));
    EXPECT_GE(dialogs[0].filter.Find(u"*.xlsx"), 0);
    const std::string linuxPath = ToUtf8(path.Str());
    EXPECT_EQ(std::filesystem::exists(linuxPath), c.written);
    if (c.written) EXPECT_EQ(ReadXlsxCells(linuxPath)["A1"].value, "甲");
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{linuxPath} : std::vector<std::string>{});
    std::vector<CString> expected;
    if (c.toldWhere) expected.push_back(u"已导出到 " + path);
    if (c.failed) expected.push_back(u"导出失败");
    EXPECT_EQ(messages, expected);
    for (const CString& message : messages) EXPECT_LT(message.Find(u"Excel"), 0);
  }
}

}  // namespace
}  // namespace Qn::Core
