// The display text of each element type under each number style.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/table/NoValue.h"
#include "driver/tables/DisplayText.h"
#include "driver/tables/Table_Display.h"
#include "platform/base/COleDateTime.h"

namespace Qn::Core {
namespace {

// The value is captured by copy because the function runs later, once the case's table exists. T
// is also the type handed to SetCell, which is why the cases spell out int32_t, uint8_t and the
// like to match their column.
template <class T>
std::function<void(Table&)> Put(T value) {
  return [value](Table& table) { table.SetCell(0, 0, value); };
}

struct CellCase {
  const char* name;
  tagDataType type;
  tagEnumFormatStyle style;
  int precise;
  // A divisor for double cells only: float and integer cells print undivided whatever it is, and 0
  // makes a double print "--".
  double ratio;
  std::function<void(Table&)> put;
  const char16_t* text;
};

constexpr auto kPlain = FORMAT_STYLE_PLAIN;
constexpr auto kMoney = FORMAT_STYLE_MONEY;
constexpr auto kDate = FORMAT_STYLE_DATE;
constexpr auto kPercent = FORMAT_STYLE_PERCENT;
// A style given by bare number, to reach the fallback: a double then prints with fixed decimals,
// as 0.25 at one decimal gives "0.2".
constexpr auto kOther = static_cast<tagEnumFormatStyle>(7);

// Each case builds a one-cell table, applies its style, decimals and ratio, stores the value, and
// compares both ways of reading the cell: GetCellString and GetNumberText.
TEST(Table_DisplayCellTest, TextByTypeAndStyle) {
  // The ratio is applied before the style: 2.5 over 100 is 0.025, printed "2.50%", and -123456789
  // over 10000 is -12345.6789, printed "-12,346". Integers ignore the decimals. Money groups the
  // digits of 32-bit and 64-bit integers but not of bytes and 16-bit ones, and the date style
  // splits only 32-bit ones, read as year, month and day digits. A date before 1900 prints "-",
  // which differs from the "--" of a missing value.
  const CellCase cases[] = {
      {"double percent divided by the ratio", dtype_double, kPercent, 2, 100, Put(2.5), u"2.50%"},
      {"double money", dtype_double, kMoney, 2, 1, Put(1234567.891), u"1,234,567.89"},
      {"double money divided", dtype_double, kMoney, 0, 10000, Put(-123456789.0), u"-12,346"},
      {"double plain divided", dtype_double, kPlain, 3, 10000, Put(25000.0), u"2.500"},
      {"double date style prints fixed", dtype_double, kDate, 0, 1, Put(20231231.0), u"20231231"},
      {"double other style prints fixed", dtype_double, kOther, 1, 1, Put(0.25), u"0.2"},
      {"double no value", dtype_double, kMoney, 2, 100, Put(NOVALUE_DOUBLE), u"--"},
      {"double zero ratio", dtype_double, kPlain, 2, 0, Put(3.0), u"--"},
      {"decimal as double", dtype_decimal, kPercent, 1, 1, Put(0.125), u"12.5%"},
      {"float not divided", dtype_float, kPlain, 1, 100, Put(2.5f), u"2.5"},
      {"float percent", dtype_float, kPercent, 1, 100, Put(0.5f), u"50.0%"},
      {"float money", dtype_float, kMoney, 2, 1, Put(1234.5f), u"1,234.50"},
      {"float date style prints fixed", dtype_float, kDate, 0, 1, Put(7.0f), u"7"},
      {"float no value", dtype_float, kMoney, 2, 1, Put(NOVALUE_FLOAT), u"--"},
      {"int date", dtype_int4, kDate, 2, 1, Put(int32_t{20231231}), u"2023-12-31"},
      {"int date before 1900", dtype_int4, kDate, 2, 1, Put(int32_t{18991231}), u"-"},
      {"int no value", dtype_int4, kDate, 2, 1, Put(NOVALUE_INT4), u"--"},
      {"int money", dtype_int4, kMoney, 2, 1, Put(int32_t{-1234567}), u"-1,234,567"},
      {"int percent prints plain", dtype_int4, kPercent, 2, 100, Put(int32_t{42}), u"42"},
      {"uint money", dtype_uint4, kMoney, 2, 1, Put(uint32_t{4000000000u}), u"4,000,000,000"},
      {"uint plain stays unsigned", dtype_uint4, kPlain, 2, 1, Put(uint32_t{4000000000u}), u"4000000000"},
      {"uint date", dtype_uint4, kDate, 2, 1, Put(uint32_t{20240105}), u"2024-01-05"},
      {"uint no value", dtype_uint4, kMoney, 2, 1, Put(NOVALUE_UINT4), u"--"},
      {"int64 money keeps every digit", dtype_int8, kMoney, 2, 1, Put(INT64_MAX), u"9,223,372,036,854,775,807"},
      {"int64 date style prints plain", dtype_int8, kDate, 2, 1, Put(int64_t{20231231}), u"20231231"},
      {"int64 no value", dtype_int8, kPlain, 2, 1, Put(NOVALUE_INT8), u"--"},
      {"uint64 plain stays unsigned", dtype_uint8, kPercent, 2, 1, Put(UINT64_MAX - 1), u"18446744073709551614"},
      {"uint64 money", dtype_uint8, kMoney, 2, 1, Put(uint64_t{1000}), u"1,000"},
      {"uint64 no value", dtype_uint8, kMoney, 2, 1, Put(NOVALUE_UINT8), u"--"},
      {"byte money prints plain", dtype_byte, kMoney, 2, 1, Put(uint8_t{200}), u"200"},
      {"byte no value", dtype_byte, kPlain, 2, 1, Put(NOVALUE_BYTE), u"--"},
      {"short money prints plain", dtype_int2, kMoney, 2, 1, Put(int16_t{-5000}), u"-5000"},
      {"short no value", dtype_int2, kPlain, 2, 1, Put(NOVALUE_INT2), u"--"},
      {"ushort date prints plain", dtype_uint2, kDate, 2, 1, Put(uint16_t{1231}), u"1231"},
      {"ushort no value", dtype_uint2, kPlain, 2, 1, Put(NOVALUE_UINT2), u"--"},
      {"bool true", dtype_bool, kMoney, 2, 1, Put(true), u"是"},
      {"bool false", dtype_bool, kPlain, 2, 1, Put(false), u"否"},
      {"character", dtype_char, kMoney, 2, 1, Put(WCHAR{u'甲'}), u"甲"},
      {"character no value", dtype_char, kPlain, 2, 1, Put(NOVALUE_CHAR), u"--"},
      {"date-time", dtype_qndatetime, kMoney, 2, 1, Put(COleDateTime(2024, 3, 5, 9, 30, 0)), u"2024-03-05 09:30:00"},
      {"date-time zero", dtype_qndatetime, kPlain, 2, 1, Put(COleDateTime()), u"--"},
      {"date-time invalid", dtype_qndatetime, kPlain, 2, 1, Put(COleDateTime(2024, 13, 1, 0, 0, 0)), u"--"},
      {"text", dtype_val_string, kMoney, 2, 1, Put(CString(u"华夏成长")), u"华夏成长"},
      {"wide text", dtype_val_unic_string, kPlain, 2, 1, Put(CString(u"1234")), u"1234"},
      {"binary text", dtype_val_binary, kPlain, 2, 1, Put(CString(u"ab")), u"ab"},
      {"8-bit text", dtype_val_ansi_string, kPlain, 2, 1, Put(CString(u"基金")), u"基金"},
      {"row version", dtype_rowversion, kMoney, 2, 1, Put(uint64_t{12345}), u"12345"},
  };
  for (const auto& c : cases) {
    Table_Display table;
    // The column comes first, because the setters below do nothing for a column that does not
    // exist yet.
    table.AddCol(c.type, false);
    table.AddRow(1);
    table.SetFormatStyle(0, c.style);
    table.SetPrecise(0, c.precise);
    table.SetOutputItemRatio(0, c.ratio);
    c.put(table);
    // Filled beforehand, so a call that returns without writing the text fails the comparison.
    CString text = u"stale";
    table.GetCellString(0, 0, text);
    EXPECT_EQ(text, CString(c.text)) << c.name;
    // Number cells give the same characters without a string; "--" has none.
    char number[DisplayText::kBufferSize];
    // The returned length alone marks the end of the characters; the check below does not count on
    // a terminating zero.
    const size_t length = table.GetNumberText(0, 0, number);
    // The range test relies on the number types lying together in tagDataType from dtype_byte to
    // dtype_decimal. Dates held as integers count as numbers too: 20231231 must give "2023-12-31"
    // both ways. For other types the length must be 0, which makes the string below empty.
    const bool numberCell = c.type >= dtype_byte && c.type <= dtype_decimal && text != EMPTY_TEXT;
    EXPECT_EQ(CString(std::u16string(number, number + length)), numberCell ? text : CString()) << c.name;
  }
}

TEST(Table_DisplayCellTest, ValuesThatRoundToZeroHaveNoSign) {
  // A holding quoted at its previous price loses a hair to the float quote:
  // its day's change and day's rate, about -0.00001, printed "-0.00" and
  // "-0.00%", a loss where there is none. Each formatter and the cell text
  // of each number style drop the sign of a text that is all zeros.
  using Format = size_t (*)(char*, double, int);
  // The values lie on both sides of half the last digit: at two decimals -0.0049 rounds to zero
  // and loses its sign, while -0.005001 becomes "-0.01". Percent scales by 100 first, so -0.00001
  // is -0.001% and prints "0.00%", but -0.0001 is -0.01% and keeps its sign.
  const struct {
    const char* name;
    Format format;
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {"fixed", DisplayText::Fixed, -0.001, 2, "0.00"},
      {"fixed negative zero", DisplayText::Fixed, -0.0, 0, "0"},
      {"fixed below a unit", DisplayText::Fixed, -0.4, 0, "0"},
      {"fixed keeps a loss", DisplayText::Fixed, -0.005001, 2, "-0.01"},
      {"finance", DisplayText::Finance, -0.0049, 2, "0.00"},
      {"finance keeps a loss", DisplayText::Finance, -1234.5, 1, "-1,234.5"},
      {"percent", DisplayText::Percent, -0.00001, 2, "0.00%"},
      {"percent keeps a loss", DisplayText::Percent, -0.0001, 2, "-0.01%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char out[DisplayText::kBufferSize];
    // The formatter fills the buffer while the constructor's arguments are evaluated, so the
    // characters are there when the string copies them.
    EXPECT_EQ(std::string(out, c.format(out, c.value, c.decimals)), c.text);
  }
  const struct {
    tagEnumFormatStyle style;
    const char16_t* text;
  } styles[] = {{kPlain, u"0.00"}, {kMoney, u"0.00"}, {kPercent, u"0.00%"}};
  // The same rule through a table cell, with the ratio left at its default.
  for (const auto& c : styles) {
    SCOPED_TRACE(c.style);
    Table_Display table;
    table.AddCol(dtype_double, false);
    table.AddRow(1);
    table.SetFormatStyle(0, c.style);
    table.SetPrecise(0, 2);
    table.SetCell(0, 0, -0.00001);
    CString text;
    table.GetCellString(0, 0, text);
    EXPECT_EQ(text, CString(c.text));
  }
}

TEST(Table_DisplayCellTest, CellsFollowTheArrangementAndSingleCells) {
  Table_Display table;
  table.AddCol(dtype_int4, false);
  // The second argument makes this a column with a single cell: only row 0 is set below, yet its
  // 50.00% appears in each of the three rows.
  table.AddCol(dtype_double, true);
  table.AddRow(3);
  for (int32_t row = 0; row < 3; ++row) table.SetCell(0, static_cast<uint32_t>(row), 20240101 + row);
  table.SetCell(1, 0, 0.5);
  table.SetFormatStyle(0, FORMAT_STYLE_DATE);
  table.SetFormatStyle(1, FORMAT_STYLE_PERCENT);
  // Sorts descending, so the rows stored as 1, 2 and 3 January come out in reverse.
  table.Sort(0, false);
  // Each cell is followed by a tab, the last one of a row included, and each row ends with a
  // carriage return and line feed.
  EXPECT_EQ(table.TableToString(),
            CString(u"2024-01-03\t50.00%\t\r\n2024-01-02\t50.00%\t\r\n2024-01-01\t50.00%\t\r\n"));
}

TEST(Table_DisplayCellTest, ColumnsWithoutASettingPrintPlainWithTwoDecimals) {
  Table_Display table;
  table.AddCol(dtype_double, false);
  table.SetFormatStyle(0, FORMAT_STYLE_PERCENT);
  // Called through the base type, AddCol adds a column but no display setting, so the table now
  // has two columns and one setting.
  static_cast<Table&>(table).AddCol(dtype_double, false);  // no setting for it
  table.AddRow(1);
  table.SetCell(0, 0, 0.5);
  table.SetCell(1, 0, 2.5);
  CString text;
  table.GetCellString(0, 0, text);
  EXPECT_EQ(text, CString(u"50.00%"));  // the first column keeps its setting until a setter repairs them
  // Without a setting the cell falls back to the plain style, two decimals and no division.
  table.GetCellString(1, 0, text);
  EXPECT_EQ(text, CString(u"2.50"));
}

TEST(Table_DisplayCellTest, CellsOutOfRangeLeaveTheText) {
  Table_Display table;
  table.AddCol(dtype_double, false);
  table.AddRow(1);
  // One column too far, one row too far, and both at the largest value, where adding 1 would wrap
  // to 0.
  for (const auto& [col, row] : {std::pair{1u, 0u}, std::pair{0u, 1u}, std::pair{UINT32_MAX, UINT32_MAX}}) {
    CString text = u"kept";
    table.GetCellString(col, row, text);
    EXPECT_EQ(text, CString(u"kept")) << col << "," << row;
    // A number read out of range reports length 0, the same answer as for a missing value or a
    // text cell.
    char number[DisplayText::kBufferSize];
    EXPECT_EQ(table.GetNumberText(col, row, number), 0u) << col << "," << row;
  }
}

}  // namespace
}  // namespace Qn::Core
