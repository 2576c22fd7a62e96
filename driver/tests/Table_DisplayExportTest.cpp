// Export of a display table: titles and display texts into a new workbook
// that the table keeps, with the grid's number formats.
#include <gtest/gtest.h>

#include "core/table/NoValue.h"
#include "core/tests/OpenerFixture.h"
#include "core/tests/XlsxReader.h"
#include "driver/tests/DisplayTableProbe.h"
#include "platform/base/COleDateTime.h"

namespace Qn::Core {
namespace {

using test::ReadXlsxCells;
using test::XlsxCell;
using Probe = test::DisplayTableProbe;
using Table_DisplayExportTest = OpenerFixture;

// Names, report dates, returns in percent and assets in units of 10,000.
Probe Funds() {
  Probe table;
  table.AddCol(dtype_val_string, false);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_bool, false);
  table.AddRow(2);
  const char16_t* titles[] = {u"名称", u"日期", u"收益率", u"规模", u"开放"};
  for (uint32_t col = 0; col < 5; ++col) table.SetTitle(col, titles[col]);
  table.SetFormatStyle(1, FORMAT_STYLE_DATE);
  table.SetFormatStyle(2, FORMAT_STYLE_PERCENT);
  table.SetOutputItemRatio(2, 100);
  table.SetFormatStyle(3, FORMAT_STYLE_MONEY);
  table.SetOutputItemRatio(3, 10000);
  table.SetCell(0, 0, CString(u"甲"));
  table.SetCell(0, 1, CString(u"乙"));
  table.SetCell(1, 0, int32_t{20231231});
  table.SetCell(1, 1, NOVALUE_INT4);
  table.SetCell(2, 0, 2.5);
  table.SetCell(2, 1, -12.0);
  table.SetCell(3, 0, 123456789.0);
  table.SetCell(3, 1, NOVALUE_DOUBLE);
  table.SetCell(4, 0, true);
  return table;
}

TEST_F(Table_DisplayExportTest, TitlesAndDisplayTextsGoToTheWorkbook) {
  Probe table = Funds();
  table.ExportToExcel();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(messages.empty());
  const std::map<std::string, XlsxCell> expected = {
      {"A1", {"名称", true, "General"}},   {"B1", {"日期", true, "General"}},
      {"C1", {"收益率", true, "General"}}, {"D1", {"规模", true, "General"}},
      {"E1", {"开放", true, "General"}},   {"A2", {"甲", true, "@"}},
      {"B2", {"45291", false, "yyyy-mm-dd"}}, {"C2", {"0.025", false, "0.00%"}},
      {"D2", {"12345.68", false, "#,##0.000"}}, {"E2", {"是", true, "General"}},
      {"A3", {"乙", true, "@"}},          {"B3", {"--", true, "yyyy-mm-dd"}},
      {"C3", {"-0.12", false, "0.00%"}},  {"D3", {"--", true, "#,##0.000"}},
      {"E3", {"否", true, "General"}},
  };
  EXPECT_EQ(ReadXlsxCells(opened[0]), expected);
  // The table keeps the workbook it showed.
  ASSERT_NE(table.Workbook(), nullptr);
  EXPECT_EQ(table.Workbook()->GetItemDataAsString(1, 3), CString(u"收益率"));
}

TEST_F(Table_DisplayExportTest, EachExportHasItsOwnWorkbook) {
  Probe table = Funds();
  table.ExportToExcel();
  table.SetTitle(0, u"基金");
  table.ExportToExcel();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_EQ(ReadXlsxCells(opened[1])["A1"].value, "基金");
  EXPECT_EQ(table.Workbook()->GetItemDataAsString(1, 1), CString(u"基金"));
  // A copy of the table has no workbook of its own yet.
  const Probe copy(table);
  EXPECT_EQ(copy.Workbook(), nullptr);
}

TEST_F(Table_DisplayExportTest, AGridLongerThanTheSheetKeepsItsFormats) {
  // The formats once asked for rows past the sheet's last, and the sheet set none at all.
  Probe table;
  table.AddCol(dtype_int4, false);
  table.AddRow(CExcel::kMaxRow);
  table.SetFormatStyle(0, FORMAT_STYLE_DATE);
  table.SetCell(0, 0, int32_t{20240105});
  table.ExportToExcel();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(ReadXlsxCells(opened[0])["A2"], (XlsxCell{"45296", false, "yyyy-mm-dd"}));
}

TEST_F(Table_DisplayExportTest, NothingToExportOrNowhereToShowIt) {
  Probe empty = Funds();
  empty.DeleteCol(0, 5);
  empty.ExportToExcel();  // rows but no columns
  Probe noRows;
  noRows.AddCol(dtype_double, false);
  noRows.ExportToExcel();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(noRows.Workbook(), nullptr);

  // Without a program for workbooks an empty table still asks nothing; a
  // table with rows is saved and the user told where.
  hasApplication = false;
  noRows.ExportToExcel();
  EXPECT_TRUE(dialogs.empty());
  Probe table = Funds();
  table.ExportToExcel();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_EQ(ReadXlsxCells(ToUtf8(answered[0].Str()))["A1"].value, ToUtf8(table.GetTitle(0).Str()));
  EXPECT_EQ(messages, (std::vector<CString>{u"已导出到 " + answered[0]}));
}

}  // namespace
}  // namespace Qn::Core
