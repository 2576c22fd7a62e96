/*
 * Pins down the display settings of a table column and the text made from its values. The setters
 * clamp bad input instead of refusing it, so the tests read every value back after setting it. The
 * formatting functions are static and take their decimals as an argument, so they are tested
 * without a column object.
 */
#include "driver/tables/DisplayColInfo.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace Qn::Core {
namespace {

TEST(DisplayColInfoTest, DefaultsAndClampedSetters) {
  DisplayColInfo info(dtype_double);
  EXPECT_EQ(info.GetTitle(), CString());
  EXPECT_EQ(info.GetColDataType(), dtype_double);
  EXPECT_EQ(info.GetDefaultWidth(), 100);
  EXPECT_EQ(info.GetFormatStyle(), FORMAT_STYLE_PLAIN);
  EXPECT_EQ(info.GetPrecise(), 2);
  EXPECT_EQ(info.GetOutputItemRatio(), 1.0);
  EXPECT_EQ(DisplayColInfo().GetColDataType(), dtype_bool);

  // Decimals are held to 0..6 and a negative width becomes 0. A ratio below zero or NaN falls back
  // to 1.0, while 0.0 is kept. NaN compares false with everything, so a plain test for less than
  // zero would let it through.
  const struct {
    int32_t precise, storedPrecise;
    int32_t width, storedWidth;
    double ratio, storedRatio;
  } cases[] = {
      {9, 6, -3, 0, -5.0, 1.0}, {-1, 0, 0, 0, 0.0, 0.0}, {6, 6, 250, 250, 100.0, 100.0},
      {0, 0, INT32_MIN, 0, -DBL_MIN, 1.0}, {INT32_MAX, 6, 1, 1, __builtin_nan(""), 1.0},
  };
  // One object takes all rows in turn, so a setter that ignored bad input would be caught: after 9
  // is stored as 6, -1 must store 0 and not leave the 6.
  for (const auto& c : cases) {
    info.SetPrecise(c.precise);
    info.SetDefaultWidth(c.width);
    info.SetOutputItemRatio(c.ratio);
    EXPECT_EQ(info.GetPrecise(), c.storedPrecise) << c.precise;
    EXPECT_EQ(info.GetDefaultWidth(), c.storedWidth) << c.width;
    EXPECT_EQ(info.GetOutputItemRatio(), c.storedRatio) << c.ratio;
  }
}

TEST(DisplayColInfoTest, CopiesTakeEveryField) {
  DisplayColInfo info(dtype_int4);
  info.SetTitle(u"单位净值");
  info.SetFormatStyle(FORMAT_STYLE_PERCENT);
  info.SetPrecise(4);
  info.SetDefaultWidth(80);
  info.SetOutputItemRatio(10000);
  // Default-built first, so that the next line runs the assignment operator and not the copy
  // constructor, which the loop covers separately.
  DisplayColInfo copy;
  copy = info;
  for (const DisplayColInfo& c : {copy, DisplayColInfo(info)}) {
    EXPECT_EQ(c.GetTitle(), CString(u"单位净值"));
    EXPECT_EQ(c.GetColDataType(), dtype_int4);
    EXPECT_EQ(c.GetFormatStyle(), FORMAT_STYLE_PERCENT);
    EXPECT_EQ(c.GetPrecise(), 4);
    EXPECT_EQ(c.GetDefaultWidth(), 80);
    EXPECT_EQ(c.GetOutputItemRatio(), 10000);
  }
}

TEST(DisplayColInfoTest, FinanceString) {
  // Commas group the integer part only and the sign is no digit: -123456.5 gives -123,456.500,
  // with no comma right after the minus.
  const struct {
    double value;
    int decimals;
    const char16_t* text;
  } cases[] = {
      {-7654321.5, 1, u"-7,654,321.5"},
      {999, 2, u"999.00"},
      {1000, 0, u"1,000"},
      {7654321.891, 2, u"7,654,321.89"},
      {-1234, 0, u"-1,234"},
      {123456, 0, u"123,456"},
      {-123456.5, 3, u"-123,456.500"},
      {0, 2, u"0.00"},
      {-999.999, 2, u"-1,000.00"},  // rounding adds a digit, then a group
      {1234567, 9, u"1,234,567.000000"},  // decimals clamp to 6
      {12.5, -2, u"12"},                   // and to 0; ties go to even as printf's do
      {1e15, 0, u"1,000,000,000,000,000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayColInfo::GetFinanceString(c.value, c.decimals), CString(c.text)) << c.value << " " << c.decimals;
}

TEST(DisplayColInfoTest, PercentAndDateStrings) {
  const struct {
    double value;
    int decimals;
    const char16_t* text;
  } percents[] = {{0.5, 0, u"50%"}, {0.4567, 2, u"45.67%"}, {-0.012, 1, u"-1.2%"}, {1.5, 8, u"150.000000%"}};
  for (const auto& c : percents)
    EXPECT_EQ(DisplayColInfo::GetPercentString(c.value, c.decimals), CString(c.text)) << c.value;

  // Dates are yyyymmdd numbers, and those below 19000101 give a dash. Month and day are not
  // range-checked: 2147483647 splits into 214748, 36 and 47.
  const struct {
    int date;
    const char16_t* text;
  } dates[] = {{18991231, u"-"}, {19000101, u"1900-01-01"}, {20240105, u"2024-01-05"},
               {20231231, u"2023-12-31"}, {0, u"-"}, {INT32_MIN, u"-"}, {INT32_MAX, u"214748-36-47"}};
  for (const auto& c : dates) EXPECT_EQ(DisplayColInfo::GetDateString(c.date), CString(c.text)) << c.date;
}

}  // namespace
}  // namespace Qn::Core
