/*
 * Pins down how VariantData compares, converts to and from text, and moves through Table cells.
 * The type code steers all of it: it picks the field that a getter or ToString reads, the parser
 * that FromString runs, and whether two values can be compared at all. Most tests walk a table of
 * cases and print the case's text on failure. Values that carry a date and time are made by
 * writing a COleDateTime to a cell and reading that cell back as a variant.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/table/Table.h"

using namespace Qn::Core;

namespace {

// Gives a std::string that can be streamed into a failure message, with gtest's own rendering of
// the UTF-16 text.
std::string PrintedText(const CString& s) { return testing::PrintToString(s.Str()); }

}  // namespace

// Compare answers -1, 0 or 1 for two values of one comparable code and -2 when there is no order:
// the codes differ, as with int 5 and double 5.0, or the code has no comparison, as with decimal
// and date-time.
TEST(VariantData, CompareNeedsTheSameComparableCode) {
  struct Case {
    VariantData a, b;
    int expected;
  };
  VariantData decimal(dtype_decimal);
  // Several rows catch shortcuts. INT_MIN - 5 would wrap to a positive number, 0xFFFFFFFF read as
  // signed would be -1 and fall below 1, and "B" sorts before "a" only when case counts.
  const Case cases[] = {
      {int32_t{5}, 5.0, -2},
      {int32_t{INT_MIN}, int32_t{5}, -1},
      {1.5, 1.0, 1},
      {1.0, 1.5, -1},
      {uint32_t{0xFFFFFFFF}, uint32_t{1}, 1},
      {int16_t{-1}, int16_t{1}, -1},
      {CString(u"a"), CString(u"b"), -1},
      {CString(u"B"), CString(u"a"), -1},
      {true, false, 1},
      {decimal, decimal, -2},
      {VariantData(dtype_qndatetime), VariantData(dtype_qndatetime), -2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a.Compare(c.b), c.expected) << PrintedText(c.a.ToString());

  // The operators must test for exact results of Compare. Here it returns -2, so a plain "less
  // than zero" test would make five < fiveDouble true. For the same reason a decimal is unequal
  // even to itself.
  const VariantData five(int32_t{5}), fiveDouble(5.0);
  EXPECT_FALSE(five == fiveDouble);
  EXPECT_TRUE(five != fiveDouble);
  EXPECT_FALSE(five < fiveDouble);
  EXPECT_FALSE(five > fiveDouble);
  EXPECT_TRUE(decimal != decimal);
}

// A getter does not convert. Asked for a type other than the value's own, it gives that type's
// empty value, so an unsigned 7 reads as int 0 and an int 1 as an empty string.
TEST(VariantData, GettersAnswerOnlyTheirOwnCode) {
  const VariantData unsignedValue(uint32_t{7});
  EXPECT_EQ(unsignedValue.GetIntValue(), 0);
  EXPECT_EQ(unsignedValue.GetUIntValue(), 7u);
  EXPECT_EQ(VariantData(dtype_decimal).GetDoubleValue(), 0.0);
  EXPECT_EQ(VariantData(2.5).GetDoubleValue(), 2.5);
  EXPECT_EQ(VariantData(2.5f).GetFloatValue(), 2.5f);
  EXPECT_EQ(VariantData(int64_t{-9}).GetInt8Value(), -9);
  EXPECT_EQ(VariantData(CString(u"x")).GetStringValue(), u"x");
  EXPECT_EQ(VariantData(int32_t{1}).GetStringValue(), u"");
  EXPECT_EQ(VariantData(u"文本").GetDataType(), dtype_val_string);
  EXPECT_EQ(VariantData().GetDataType(), dtype_int4);
  EXPECT_EQ(static_cast<int32_t>(VariantData(int32_t{3})), 3);
}

TEST(VariantData, FromStringParsesByTheCurrentCode) {
  struct Case {
    tagDataType type;
    const char16_t* text;
    const char16_t* expected;  // ToString of the result
  };
  // Integers stop at the first character that does not fit and clamp at the limit of the parse,
  // while the narrow types then keep just their low bits: 258 - 256 = 2 for a byte, -40000 + 65536
  // = 25536 for int2. A dashed date read as int4 becomes its digits, year first. A bool takes
  // nonzero numbers and certain words as true. Text for a binary value is dropped.
  const Case cases[] = {
      {dtype_int4, u"-17", u"-17"},
      {dtype_int4, u"2010-01-05", u"20100105"},
      {dtype_int4, u"0x1F", u"31"},
      {dtype_int4, u"12abc", u"12"},
      {dtype_int4, u"abc", u"0"},
      {dtype_int4, u"99999999999", u"2147483647"},
      {dtype_bool, u"2", u"true"},
      {dtype_bool, u"0", u"false"},
      {dtype_bool, u"TRUE", u"true"},
      {dtype_bool, u"是", u"true"},
      {dtype_bool, u"no", u"false"},
      {dtype_bool, u"", u"false"},
      {dtype_char, u"基金", u"基"},
      {dtype_byte, u"258", u"2[byte]"},
      {dtype_int2, u"-40000", u"25536"},
      {dtype_uint4, u"-1", u"4294967295"},
      {dtype_int8, u"-5000000000", u"-5000000000"},
      {dtype_uint8, u"-1", u"18446744073709551615"},
      {dtype_float, u"1.5", u"1.500000"},
      {dtype_float, u"1e300", u"inf"},
      {dtype_double, u" -2.25e2", u"-225.000000"},
      {dtype_val_unic_string, u"文本", u"文本"},
      {dtype_qndate, u"20240105", u"20240105"},
      {dtype_val_binary, u"x", u""},
  };
  for (const Case& c : cases) {
    VariantData value(c.type);
    EXPECT_EQ(value.FromString(c.text).ToString(), c.expected) << PrintedText(c.text);
    // Parsing fills the value in place and must leave its code alone, since the code decides how
    // the next text is read.
    EXPECT_EQ(value.GetDataType(), c.type);
  }
}

// Unsigned cells were parsed with the signed limits, so every value above
// 2147483647 (or 9223372036854775807) read as that limit.
TEST(VariantData, FromStringReadsTheWholeUnsignedRange) {
  struct Case {
    tagDataType type;
    const char16_t* text;
    uint64_t expected;
  };
  const Case cases[] = {
      {dtype_uint4, u"2147483648", 2147483648u},
      {dtype_uint4, u"3000000000", 3000000000u},
      {dtype_uint4, u"4294967295", 4294967295u},
      {dtype_uint4, u"0xFFFFFFFE", 4294967294u},
      {dtype_uint4, u"4294967296", 4294967295u},  // out of range: the limit
      {dtype_uint4, u"-2", 4294967294u},          // negated in 32 bits, as the runtime does
      {dtype_uint8, u"9223372036854775808", 9223372036854775808u},
      {dtype_uint8, u"18446744073709551615", 18446744073709551615u},
      {dtype_uint8, u"18446744073709551616", 18446744073709551615u},
      {dtype_uint8, u"-2", 18446744073709551614u},
  };
  for (const Case& c : cases) {
    VariantData value(c.type);
    value.FromString(c.text);
    // The getter has to match the code: GetUInt8Value on a uint4 value would not return its
    // number.
    const uint64_t read = c.type == dtype_uint4 ? value.GetUIntValue() : value.GetUInt8Value();
    EXPECT_EQ(read, c.expected) << PrintedText(c.text);
    // The text that ToString produces must parse back to an equal value, also at the top of the
    // range.
    EXPECT_EQ(VariantData(c.type).FromString(value.ToString()).Compare(value), 0) << "reads back what it shows";
  }
}

TEST(VariantData, ToStringByCode) {
  struct Case {
    VariantData value;
    const char16_t* expected;
  };
  VariantData dateTime(dtype_qndatetime);
  COleDateTime when(2024, 3, 5, 14, 7, 9);
  Table table;
  table.AddCol(dtype_qndatetime, false);
  table.AddRow(1);
  table.SetCell(0, 0, when);
  table.GetCell(0, 0, dateTime);
  // A byte is marked with a suffix, which FromString's expected texts show as well. Date codes
  // print the day without the time, so a fresh time value shows day zero of OLE dates, 1899-12-30.
  const Case cases[] = {
      {uint8_t{7}, u"7[byte]"},
      {1.5f, u"1.500000"},
      {uint32_t{4294967295u}, u"4294967295"},
      {uint64_t{18446744073709551615u}, u"18446744073709551615"},
      {int64_t{-3}, u"-3"},
      {WCHAR{u'A'}, u"A"},
      {VariantData(dtype_val_binary), u""},
      {VariantData(dtype_decimal), u""},
      {VariantData(dtype_qntime), u"1899-12-30"},
      {dateTime, u"2024-03-05"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.expected) << PrintedText(c.expected);
}

TEST(VariantData, TypedAssignmentKeepsTheOtherFields) {
  Table table;
  table.AddCol(dtype_qndatetime, false);
  table.AddRow(1);
  table.SetCell(0, 0, COleDateTime(2024, 3, 5, 0, 0, 0));
  VariantData value;
  table.GetCell(0, 0, value);
  VariantData copy = value;
  EXPECT_EQ(copy.ToString(), u"2024-03-05");
  // Assigning an int switches the code to int4, and from then on ToString shows the number, no
  // longer the date copied from the cell.
  copy = int32_t{4};
  EXPECT_EQ(copy.GetDataType(), dtype_int4);
  EXPECT_EQ(copy.ToString(), u"4");
}

TEST(VariantData, TableAccessByValue) {
  Table table;
  table.AddCol(dtype_decimal, false);
  table.AddCol(dtype_val_ansi_string, false);
  table.AddCol(dtype_rowversion, true);
  table.AddRow(2);

  // A double is written to the decimal column here; reading the cell into a variant reports the
  // column's code, decimal.
  table.SetCell(0, 1, VariantData(2.5));
  VariantData decimal(dtype_decimal);
  table.GetCell(0, 1, decimal);
  EXPECT_EQ(decimal.GetDataType(), dtype_decimal);

  // A value of another element type is not written.
  table.SetCell(0, 0, VariantData(int32_t{9}));
  // Starting from -1 proves that GetCell did write figure: the 0.0 is the content of the untouched
  // cell, not a leftover of the variable.
  double figure = -1;
  table.GetCell(0, 0, figure);
  EXPECT_EQ(figure, 0.0);

  // Code-19 text moves like the other text codes.
  table.SetCell(1, 0, VariantData(CString(u"文本")));
  VariantData text;
  table.GetCell(1, 0, text);
  // The variant written had the code of a CString value; the one read back takes the column's
  // code.
  EXPECT_EQ(text.GetDataType(), dtype_val_ansi_string);
  EXPECT_EQ(text.GetStringValue(), u"文本");

  // An unsigned 64-bit number goes into the rowversion column under its own code, comes back as
  // rowversion and can be written again under that code. Reading row 0 as a plain uint64_t shows
  // that 77 survived both writes.
  table.SetCell(2, 1, VariantData(uint64_t{77}));
  VariantData version;
  table.GetCell(2, 0, version);
  EXPECT_EQ(version.GetDataType(), dtype_rowversion);
  table.SetCell(2, 0, version);
  uint64_t raw = 0;
  table.GetCell(2, 1, raw);
  EXPECT_EQ(raw, 77u);

  VariantData flag(true);
  // The table has three columns, so column 9 does not exist. GetCell then leaves its target as it
  // was, both code and value.
  table.GetCell(9, 0, flag);
  EXPECT_EQ(flag.GetDataType(), dtype_bool);
  EXPECT_TRUE(flag.GetBoolValue());
}
