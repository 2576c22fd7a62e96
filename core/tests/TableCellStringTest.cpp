/*
 * Checks the text Table::GetCellString produces for a single cell. Most tests go through CellText,
 * which builds a one-row table with one column of the given type, stores a value and reads it back
 * as text, optionally through a column format. The cases cover the sentinel of each kind of
 * column, floating-point values that are not finite, cells outside the table, and printf patterns
 * whose expected type differs from the column's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "core/tests/QuietNaN.h"
#include "core/tests/TestFormats.h"

using namespace Qn::Core;
using Qn::Core::Testing::FixedFormat;

namespace {

// A one-row table whose first column carries the given format.
class FormattedTable : public Table {
 public:
  // The format is handed over as a raw pointer. The tests own it, on the stack or in a unique_ptr,
  // and keep it alive until the text has been read.
  FormattedTable(tagDataType type, StringFormat* format) {
    m_columns.push_back(ColumnInfoFactory(type, 0, false, format));
    AddRow(1);
  }
};

// T decides which SetCell is called, so callers spell out the width, as in int16_t{-32767}, to
// match the column type.
template <class T>
CString CellText(tagDataType type, const T& value, StringFormat* format = nullptr) {
  FormattedTable table(type, format);
  table.SetCell(0, 0, value);
  // A recognisable starting text, so a call that writes nothing cannot pass for one that gives an
  // empty text.
  CString text(u"unchanged");
  table.GetCellString(0, 0, text);
  return text;
}

// A format that prints with the pattern it is given.
class PatternFormat : public FixedFormat {
 public:
  // The pattern has to be built in this constructor's body. While FixedFormat is being
  // constructed, a virtual call cannot reach the override below, and m_fixed has no value yet.
  explicit PatternFormat(const char16_t* pattern) : FixedFormat(0), m_fixed(pattern) { BuildPattern(); }
  // Ignores precision and suffix, so the pattern stays exactly as given.
  void BuildPattern() override { m_pattern = m_fixed; }

 private:
  CString m_fixed;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(TableCellString, SentinelsPrintAsEmptyCells) {
  struct Case {
    const char* name;
    std::function<CString()> text;
    const char16_t* expected;
  };
  // Values one step from the end of their range, such as 254, -32767 and 18446744073709551614,
  // must still print as figures. A text cell that holds two dashes simply prints its own text.
  const Case cases[] = {
      {"bool true", [] { return CellText(dtype_bool, true); }, u"true"},
      {"bool false", [] { return CellText(dtype_bool, false); }, u"false"},
      {"char sentinel", [] { return CellText(dtype_char, WCHAR{u'-'}); }, u"--"},
      {"char", [] { return CellText(dtype_char, WCHAR{u'基'}); }, u"基"},
      {"byte sentinel", [] { return CellText(dtype_byte, NOVALUE_BYTE); }, u"--"},
      {"byte", [] { return CellText(dtype_byte, uint8_t{254}); }, u"254"},
      {"int2 sentinel", [] { return CellText(dtype_int2, NOVALUE_INT2); }, u"--"},
      {"int2", [] { return CellText(dtype_int2, int16_t{-32767}); }, u"-32767"},
      {"uint2 sentinel", [] { return CellText(dtype_uint2, NOVALUE_UINT2); }, u"--"},
      {"int4 sentinel", [] { return CellText(dtype_int4, NOVALUE_INT4); }, u"--"},
      {"int4", [] { return CellText(dtype_int4, int32_t{-42}); }, u"-42"},
      {"uint4 sentinel", [] { return CellText(dtype_uint4, NOVALUE_UINT4); }, u"--"},
      {"uint4", [] { return CellText(dtype_uint4, uint32_t{4000000000u}); }, u"4000000000"},
      {"int8 sentinel", [] { return CellText(dtype_int8, NOVALUE_INT8); }, u"--"},
      {"int8", [] { return CellText(dtype_int8, int64_t{-5000000000}); }, u"-5000000000"},
      {"uint8 sentinel", [] { return CellText(dtype_uint8, NOVALUE_UINT8); }, u"--"},
      {"rowversion sentinel", [] { return CellText(dtype_rowversion, NOVALUE_UINT8); }, u"--"},
      {"rowversion", [] { return CellText(dtype_rowversion, uint64_t{18446744073709551614u}); },
       u"18446744073709551614"},
      {"float sentinel", [] { return CellText(dtype_float, NOVALUE_FLOAT); }, u"--"},
      {"double sentinel", [] { return CellText(dtype_double, NOVALUE_DOUBLE); }, u"--"},
      {"decimal sentinel", [] { return CellText(dtype_decimal, NOVALUE_DOUBLE); }, u"--"},
      {"double zero", [] { return CellText(dtype_double, 0.0); }, u"0.000000"},
      {"date-time", [] { return CellText(dtype_qndatetime, COleDateTime(2024, 3, 5, 14, 7, 9)); },
       u"2024-03-05 14:07:09"},
      {"invalid date-time",
       [] { return CellText(dtype_qndatetime, COleDateTime(0, 0, 0, 0, 0, 0)); }, u"--"},
      {"text 17", [] { return CellText(dtype_val_binary, CString(u"基金")); }, u"基金"},
      {"text 18", [] { return CellText(dtype_val_string, CString(u"--")); }, u"--"},
      {"text 19", [] { return CellText(dtype_val_ansi_string, CString(u"净值")); }, u"净值"},
      {"text 20", [] { return CellText(dtype_val_unic_string, CString()); }, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(), c.expected) << c.name;
}

// A floating-point cell holding NaN or an infinity (a ratio of two missing
// figures, a zero divisor) printed "nan" or "-inf", through the column's
// pattern too ("nan元"); it has no figure, so it prints as an empty cell.
TEST(TableCellString, NoFiguresPrintAsEmptyCells) {
  FixedFormat money(2, u"元");
  struct Case {
    const char* name;
    std::function<CString()> text;
  };
  const Case cases[] = {
      {"double NaN", [] { return CellText(dtype_double, kNaN); }},
      {"double inf", [] { return CellText(dtype_double, kInf); }},
      {"double -inf", [] { return CellText(dtype_double, -kInf); }},
      {"decimal NaN", [] { return CellText(dtype_decimal, kNaN); }},
      {"float NaN", [] { return CellText(dtype_float, std::numeric_limits<float>::quiet_NaN()); }},
      {"float -inf", [] { return CellText(dtype_float, -std::numeric_limits<float>::infinity()); }},
      {"double NaN with a pattern", [&money] { return CellText(dtype_double, kNaN, &money); }},
      {"double inf with a pattern", [&money] { return CellText(dtype_double, kInf, &money); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(), u"--") << c.name;
  // DBL_MAX is about 1.797e308 and prints 309 digits before the decimal point, so only the first
  // four characters are compared. It is finite and must not be taken for an infinity.
  EXPECT_EQ(CellText(dtype_double, DBL_MAX, &money).Left(4), u"1797") << "the largest figure still prints";
}

// A cell out of range printed the zero of its column's type ("0", "false",
// the zero date) or left a text cell's text as it was, and a column out of
// range was read past the columns. Both give the empty text now.
TEST(TableCellString, CellsOutOfRangeGiveTheEmptyText) {
  Table table;
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_bool, false);
  table.AddCol(dtype_qndatetime, false);
  table.AddCol(dtype_val_string, false);
  table.AddRow(1);
  // Puts a text in the valid row, so reading row 0 by mistake would show up as x.
  table.SetCell(3, 0, CString(u"x"));
  // Pairs of column and row. Row 1 is one past the only row and is tried for each column type,
  // since each is read differently; column 4 is one past the last column. NOT_FOUND is what a
  // failed lookup would pass on.
  const uint32_t cells[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, Table::NOT_FOUND}, {4, 0}, {Table::NOT_FOUND, 0}};
  for (const auto& [col, row] : cells) {
    CString text(u"unchanged");
    table.GetCellString(col, row, text);
    EXPECT_EQ(text.Str(), u"") << col << ", " << row;
  }
}

TEST(TableCellString, FloatingPointSentinelToleranceAcceptsOnlyTheSentinel) {
  // The neighbouring representable value, one step toward zero. It must print as a figure, so the
  // sentinel comparison may not tolerate even that much.
  const float nearFloat = std::nextafter(NOVALUE_FLOAT, 0.0f);
  const double nearDouble = std::nextafter(NOVALUE_DOUBLE, 0.0);
  EXPECT_NE(CellText(dtype_float, nearFloat), u"--");
  EXPECT_NE(CellText(dtype_double, nearDouble), u"--");
}

TEST(TableCellString, FormatPatternIsAppliedAndMismatchesAreConverted) {
  FixedFormat money(2, u"元");
  FixedFormat whole(0);
  EXPECT_EQ(CellText(dtype_double, 3.14159, &money), u"3.14元");
  EXPECT_EQ(CellText(dtype_float, 2.5f, &money), u"2.50元");
  // The pattern expects a double, and printf would misread an integer argument, so the cell's
  // value is converted first: 42 prints as 42.00.
  EXPECT_EQ(CellText(dtype_int4, int32_t{42}, &money), u"42.00元");
  EXPECT_EQ(CellText(dtype_uint8, uint64_t{7}, &whole), u"7");
  // The sentinel is recognised before the pattern is applied, so no suffix follows the dashes.
  EXPECT_EQ(CellText(dtype_double, NOVALUE_DOUBLE, &money), u"--");

  // A format whose pattern expects an integer, given a double column.
  struct IntegerFormat : FixedFormat {
    // Built again here because the base constructor cannot call this override.
    IntegerFormat() : FixedFormat(0) { BuildPattern(); }
    void BuildPattern() override { m_pattern = u"%d股"; }
  } integer;
  // Converting to an integer drops the fraction, so 3.7 gives 3 and not 4.
  EXPECT_EQ(CellText(dtype_double, 3.7, &integer), u"3股");
}

TEST(TableCellString, NumbersPrintAsPrintfPrintsThem) {
  // Expected texts are what the C library's printf prints for the pattern
  // and the value (glibc, "C" locale); a null pattern is the column's own.
  struct Case {
    const char16_t* pattern;
    std::function<CString(StringFormat*)> text;
    // An owning string, because the last expected text is assembled at run time.
    std::u16string expected;
  };
  // Binds a type and a value now and takes the format later, when the loop has created it. Both
  // are captured by value, because the returned function outlives this call.
  auto number = [](tagDataType type, auto value) {
    return [type, value](StringFormat* format) { return CellText(type, value, format); };
  };
  // A negative value that rounds to zero keeps its sign. A float is widened to double before
  // printing, so 3.4e38f shows every digit of the nearest float. Widths count all characters: %5d
  // puts three spaces before -5, and %08.2f fills 42.00 up to eight with zeros. The last case
  // needs 299 zeros and a 1 to fill its 300 decimals, which a small fixed buffer could not hold.
  const Case cases[] = {
      {u"%.2f", number(dtype_double, 2.675), u"2.67"},  // just below the tie in binary
      {u"%.2f", number(dtype_double, 0.125), u"0.12"},  // exact ties go to even
      {u"%.2f", number(dtype_double, 0.375), u"0.38"},
      {u"%.0f", number(dtype_double, 2.5), u"2"},
      {u"%.0f", number(dtype_decimal, 3.5), u"4"},
      {nullptr, number(dtype_double, -0.0), u"-0.000000"},
      {nullptr, number(dtype_double, -1e-7), u"-0.000000"},
      {nullptr, number(dtype_double, 1e20), u"100000000000000000000.000000"},
      {nullptr, number(dtype_float, 0.1f), u"0.100000"},
      {u"%.0f", number(dtype_float, 3.4e38f), u"339999995214436424907732413799364296704"},
      {u"%.2f%%", number(dtype_double, 123456.789), u"123456.79%"},
      {u"%d%%", number(dtype_int4, int32_t{12}), u"12%"},
      {u"%.2f", number(dtype_int4, int32_t{1234567}), u"1234567.00"},
      {u"%5d", number(dtype_int4, int32_t{-5}), u"   -5"},
      {u"%08.2f", number(dtype_double, 42.0), u"00042.00"},
      {u"%+.1f", number(dtype_double, 42.0), u"+42.0"},
      {u"%e", number(dtype_double, 0.00012345), u"1.234500e-04"},
      {u"%.0e", number(dtype_double, 2.5), u"2e+00"},
      {u"%g", number(dtype_double, 1234567.0), u"1.23457e+06"},
      {u"%G", number(dtype_double, 1e-5), u"1E-05"},
      {u"%.10g", number(dtype_double, 1.0 / 3), u"0.3333333333"},
      {u"%#.3g", number(dtype_double, 1.0), u"1.00"},
      {u"%.20f", number(dtype_double, 0.1), u"0.10000000000000000555"},
      {u"%.300f", number(dtype_double, 1e-300), u"0." + std::u16string(299, u'0') + u"1"},
  };
  for (const Case& c : cases) {
    // Owns the format until the text has been compared. A null pattern gives a null format, so the
    // column prints in its default way.
    std::unique_ptr<PatternFormat> format(c.pattern ? new PatternFormat(c.pattern) : nullptr);
    EXPECT_EQ(c.text(format.get()), c.expected) << testing::PrintToString(std::u16string(c.pattern ? c.pattern : u""));
  }
}
