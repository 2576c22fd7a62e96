// The export of calculation tables to a spreadsheet: the sheet wrapper's
// column letters and formats, and the workbooks the export writes, read back
// with the opener replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/tests/OpenerFixture.h"
#include "core/tests/XlsxReader.h"
#include "driver/tests/EngineHome.h"
#include "formula/config/CalcConfig.h"
#include "formula/export/CExcel.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"

namespace {

using Qn::Core::test::ReadXlsxAlignments;
using Qn::Core::test::ReadXlsxCells;
using Qn::Core::test::XlsxAlignment;
using Qn::Core::test::XlsxCell;

struct ExportSheetProbe : CExcel {
  using CExcel::GetColumnNo;
};

// Each case starts without config.ini, so [Excel] Format is missing.
class ExcelExportTest : public Qn::Core::OpenerFixture {
 protected:
  void SetUp() override {
    OpenerFixture::SetUp();
    std::filesystem::remove_all(EngineHome().Linux("Config"));
  }
  void TearDown() override {
    std::filesystem::remove_all(EngineHome().Linux("Config"));
    OpenerFixture::TearDown();
  }

  static void WriteExcelFormat(int format) {
    std::filesystem::create_directories(EngineHome().Linux("Config/Report/Common"));
    ASSERT_TRUE(WriteCalcConfig(kExcelFormat, format));
  }

  // The one workbook the export opened.
  std::string Workbook() const {
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(messages.empty());
    return opened.empty() ? std::string() : opened.back();
  }
};

TEST(ExcelExportSheetTest, ColumnLetters) {
  const struct {
    int col;
    const char16_t* letters;
  } cases[] = {{1, u"A"}, {26, u"Z"}, {27, u"AA"}, {52, u"AZ"}, {53, u"BA"},
               {256, u"IV"}, {0, u""}, {-1, u""}, {257, u""}};
  ExportSheetProbe sheet;
  for (const auto& c : cases) EXPECT_EQ(sheet.GetColumnNo(c.col), CString(c.letters)) << c.col;
}

// A refused range sets no format and leaves the current range the whole
// sheet, so the paste that follows wraps every cell; an accepted one wraps
// only its own cells.
TEST_F(ExcelExportTest, ColumnFormatsAndTheirRefusals) {
  const auto kOther = static_cast<CExcel::formatType>(2);
  const struct {
    unsigned firstRow, lastRow, col;
    CExcel::formatType type;
    std::map<std::string, std::string> formats;  // of A1, B1, A2, B2 that are not General
    std::vector<std::string> wrapped;
  } cases[] = {
      {1, 2, 2, CExcel::kFormatText, {{"B1", "@"}, {"B2", "@"}}, {"B1", "B2"}},
      {2, 2, 1, CExcel::kFormatInteger, {{"A2", "#,##0"}}, {"A2"}},
      {1, 1, 1, kOther, {}, {"A1"}},
      {0, 2, 1, CExcel::kFormatText, {}, {"A1", "A2", "B1", "B2"}},
      {2, 1, 1, CExcel::kFormatText, {}, {"A1", "A2", "B1", "B2"}},
      {1, 65537, 1, CExcel::kFormatText, {}, {"A1", "A2", "B1", "B2"}},
      {1, 0xFFFFFFFFu, 1, CExcel::kFormatText, {}, {"A1", "A2", "B1", "B2"}},
      {1, 2, 0, CExcel::kFormatText, {}, {"A1", "A2", "B1", "B2"}},
      {1, 2, 257, CExcel::kFormatText, {}, {"A1", "A2", "B1", "B2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstRow << ".." << c.lastRow << " of " << c.col);
    opened.clear();
    CExcel sheet;
    ASSERT_TRUE(sheet.IsReady());
    sheet.SetColFormat(c.firstRow, c.lastRow, c.col, c.type);
    sheet.PasteTo(u"1\t2\r\n3\t4", 1, 1, true);
    ASSERT_TRUE(sheet.Show());
    const auto cells = ReadXlsxCells(Workbook());
    const auto alignments = ReadXlsxAlignments(Workbook());
    for (const std::string cell : {"A1", "B1", "A2", "B2"}) {
      const auto format = c.formats.find(cell);
      EXPECT_EQ(cells.at(cell).format, format == c.formats.end() ? "General" : format->second) << cell;
      EXPECT_EQ(alignments.at(cell).wrap, std::find(c.wrapped.begin(), c.wrapped.end(), cell) != c.wrapped.end())
          << cell;
    }
    std::filesystem::remove(Workbook());
  }
}

IndicatorInfo ExportIndicator(uint32_t id, int dataType) {
  return IndicatorInfo(id, u"指标", u"", 1, 0, CString(), CString(), dataType, 1, 2, 0, 0);
}

// Three funds, the middle row without a sample; a real column whose title
// runs over two lines and a text column whose alias and one cell hold quotes.
class SampleTableExportTest : public ExcelExportTest {
 protected:
  SampleTableExportTest() {
    EXPECT_TRUE(table.AppendCol(new Ind_Param(&real)));
    EXPECT_TRUE(table.AppendCol(new Ind_Param(&text)));
    table.SetColTitle(0, u"净值\n[单位] 元");
    table.SetColTitle(1, u"类型\"A\"");
    table.AppendRow(3);
    table.SetRowData(0, reinterpret_cast<uintptr_t>(&second));
    table.SetRowData(2, reinterpret_cast<uintptr_t>(&first));
    const char16_t* kinds[] = {u"股票", u"债券", u"说\"是\"\t否"};
    for (int row = 0; row < 3; ++row) {
      table.SetCell(row, 0, 1.5 + row);
      table.SetCell(row, 1, CString(kinds[row]));
    }
    table.SetColInvalid(0, u"");
    table.SetColInvalid(1, u"");
    table.ClearCellInvalid();
    table.UnSort();
  }

  IndicatorInfo real = ExportIndicator(1, kTypeReal);
  IndicatorInfo text = ExportIndicator(2, kTypeText);
  IndSample first{10, u"000001", u"A基金"};
  IndSample second{11, u"000002", u"B基金"};
  IndSampleTable table;
};

// One header line and one row per sample; code and name are text with their
// leading zeros; the two-line title is one cell and the quotes reach the
// cells as they stand.
TEST_F(SampleTableExportTest, TheWorkbookHoldsTheHeaderAndOneRowPerSample) {
  table.ExportToExcel(false);
  const std::map<std::string, XlsxCell> expected = {
      {"A1", {"代码", true, "@"}},   {"B1", {"简称", true, "@"}},
      {"C1", {"净值\n[单位] 元", true, "General"}}, {"D1", {"类型\"A\"", true, "General"}},
      {"A2", {"000002", true, "@"}}, {"B2", {"B基金", true, "@"}},
      {"C2", {"1.5", false, "General"}},          {"D2", {"股票", true, "General"}},
      {"A3", {"", false, "@"}},      {"B3", {"", false, "@"}},
      {"C3", {"2.5", false, "General"}},          {"D3", {"债券", true, "General"}},
      {"A4", {"000001", true, "@"}}, {"B4", {"A基金", true, "@"}},
      {"C4", {"3.5", false, "General"}},          {"D4", {"说\"是\"\t否", true, "General"}},
  };
  EXPECT_EQ(ReadXlsxCells(Workbook()), expected);
}

// [Excel] Format 0 gives the table format (general alignment) to the pasted
// table, unless the caller skips it; missing or another value leaves the
// sheet centred. The name column and the two-line title wrap either way.
TEST_F(SampleTableExportTest, TheTableFormatFollowsExcelFormat) {
  const struct {
    int format;  // -1: missing
    bool skipFormat;
    bool general;
  } cases[] = {{-1, false, false}, {0, false, true}, {1, false, false}, {0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Format " << c.format << (c.skipFormat ? ", skipped" : ""));
    std::filesystem::remove_all(EngineHome().Linux("Config"));
    if (c.format >= 0) WriteExcelFormat(c.format);
    opened.clear();
    table.ExportToExcel(c.skipFormat);
    const auto alignments = ReadXlsxAlignments(Workbook());
    ASSERT_EQ(alignments.size(), 16u);
    for (const auto& [cell, alignment] : alignments) {
      const bool wrapped = cell[0] == 'B' || cell == "C1";
      EXPECT_EQ(alignment, (XlsxAlignment{c.general ? "" : "center", wrapped})) << cell;
    }
    std::filesystem::remove(Workbook());
  }
}

// A plain table prints an empty field before each line's first column, so
// the sheet's first column stays empty; its quotes are doubled all the same.
TEST_F(ExcelExportTest, APlainTableLandsFromTheSecondColumn) {
  TableTemp table;
  table.AppendCol(kTypeText, 2);
  table.SetColTitle(0, u"T\"1\"");
  table.SetColTitle(1, u"T2");
  table.AppendRow(1);
  table.SetCell(0, 0, CString(u"x\"y"));
  table.SetCell(0, 1, CString(u"\""));
  table.SetRowInvalid(0, u"");
  table.ClearCellInvalid();
  table.UnSort();
  table.ExportToExcel(false);
  const std::map<std::string, XlsxCell> expected = {
      {"A1", {"", false, "@"}}, {"B1", {"T\"1\"", true, "@"}}, {"C1", {"T2", true, "General"}},
      {"A2", {"", false, "@"}}, {"B2", {"x\"y", true, "@"}},   {"C2", {"\"", true, "General"}},
  };
  EXPECT_EQ(ReadXlsxCells(Workbook()), expected);
}

TEST_F(ExcelExportTest, AnEmptyTableExportsItsHeaderAlsoWithoutAProgramForWorkbooks) {
  const std::map<std::string, XlsxCell> header = {{"A1", {"代码", true, "@"}}, {"B1", {"简称", true, "@"}}};
  IndSampleTable empty;
  empty.ExportToExcel(false);
  EXPECT_EQ(ReadXlsxCells(Workbook()), header);
  opened.clear();
  // The workbook stays where the user saved it, and the user is told where.
  hasApplication = false;
  empty.ExportToExcel(false);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(answered.size(), 2u);
  EXPECT_EQ(ReadXlsxCells(ToUtf8(answered[1].Str())), header);
  EXPECT_EQ(messages, (std::vector<CString>{u"已导出到 " + answered[1]}));
}

}  // namespace
