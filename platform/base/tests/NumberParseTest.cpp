#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/NumberParse.h"

TEST(NumberParse, IntegersFollowTheRuntimeRules) {
  struct Case {
    const char16_t* text;
    int64_t asLong;
    int64_t asInt64;
    size_t consumed;
  };
  const Case cases[] = {
      {u"42", 42, 42, 2},
      {u"  -17", -17, -17, 5},
      {u"+8", 8, 8, 2},
      {u"0x1F", 31, 31, 4},
      {u"0X1fz", 31, 31, 4},
      {u"0x", 0, 0, 1},  // "0" then an unusable "x"
      {u"017", 15, 15, 3},
      {u"09", 0, 0, 1},
      {u"12abc", 12, 12, 2},
      {u"abc", 0, 0, 0},
      {u"-", 0, 0, 0},
      {u"", 0, 0, 0},
      {u"2147483648", INT32_MAX, 2147483648LL, 10},
      {u"-2147483649", INT32_MIN, -2147483649LL, 11},
      {u"-2147483648", INT32_MIN, INT32_MIN, 11},
      {u"99999999999999999999", INT32_MAX, INT64_MAX, 20},
      {u"-9223372036854775808", INT32_MIN, INT64_MIN, 20},
      {u"１２", 0, 0, 0},  // full-width digits are not digits
  };
  for (const Case& c : cases) {
    size_t consumed = 99;
    EXPECT_EQ(ParseLong(c.text, &consumed), c.asLong) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(ParseInt64(c.text, &consumed), c.asInt64);
    EXPECT_EQ(consumed, c.consumed);
  }
}

// Base 10 only, as wcstol with base 10: a leading zero is no octal mark and
// "0x" no hexadecimal one; the overflow flag tells a saturated value.
TEST(NumberParse, DecimalLongsReadBaseTenAndTellOverflow) {
  struct Case {
    const char16_t* text;
    int32_t value;
    size_t consumed;
    bool overflow;
  };
  const Case cases[] = {
      {u"09", 9, 2, false},
      {u" -010", -10, 5, false},
      {u"0x1F", 0, 1, false},
      {u"2147483647", INT32_MAX, 10, false},
      {u"-2147483648", INT32_MIN, 11, false},
      {u"2147483648", INT32_MAX, 10, true},
      {u"-2147483649", INT32_MIN, 11, true},
      {u"+", 0, 0, false},
      {u"12 ", 12, 2, false},
  };
  for (const Case& c : cases) {
    size_t consumed = 99;
    bool overflow = !c.overflow;
    EXPECT_EQ(ParseDecimalLong(c.text, &consumed, &overflow), c.value) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(consumed, c.consumed) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(overflow, c.overflow) << testing::PrintToString(std::u16string(c.text));
  }
}

// Unsigned reads take the full unsigned range, which the signed reads used
// for them cut at 2147483647 (and 9223372036854775807).
TEST(NumberParse, UnsignedIntegersTakeTheFullUnsignedRange) {
  struct Case {
    const char16_t* text;
    uint32_t asULong;
    uint64_t asUInt64;
    size_t consumed;
  };
  const Case cases[] = {
      {u"42", 42, 42, 2},
      {u" +0x1F", 31, 31, 6},
      {u"2147483648", 2147483648u, 2147483648u, 10},
      {u"4294967295", UINT32_MAX, 4294967295u, 10},
      {u"0xFFFFFFFF", UINT32_MAX, 4294967295u, 10},
      {u"4294967296", UINT32_MAX, 4294967296u, 10},  // saturates
      {u"9223372036854775808", UINT32_MAX, 9223372036854775808u, 19},
      {u"18446744073709551615", UINT32_MAX, UINT64_MAX, 20},
      {u"18446744073709551616", UINT32_MAX, UINT64_MAX, 20},
      // A minus sign negates in the type's width, as the runtime does: "-1"
      // is the all-ones no-value; a magnitude past the range saturates.
      {u"-1", UINT32_MAX, UINT64_MAX, 2},
      {u"-0", 0, 0, 2},
      {u"-4294967295", 1, 18446744069414584321u, 11},
      {u"-4294967296", UINT32_MAX, 18446744069414584320u, 11},
      {u"-18446744073709551616", UINT32_MAX, UINT64_MAX, 21},
      {u"12abc", 12, 12, 2},
      {u"abc", 0, 0, 0},
      {u"-", 0, 0, 0},
  };
  for (const Case& c : cases) {
    size_t consumed = 99;
    EXPECT_EQ(ParseULong(c.text, &consumed), c.asULong) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(consumed, c.consumed) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(ParseUInt64(c.text, &consumed), c.asUInt64) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(consumed, c.consumed) << testing::PrintToString(std::u16string(c.text));
  }
}

// A numeral too small for a double written without an exponent ("0." and
// hundreds of zeros) used to read as HUGE_VAL: only an exponent's minus sign
// marked an underflow. The zeros are built, not spelled, to show the length.
TEST(NumberParse, FloatingPointBeyondRangeWithoutAnExponent) {
  const auto zeros = [](size_t n) { return std::u16string(n, u'0'); };
  struct Case {
    std::u16string text;
    double value;
  };
  const Case cases[] = {
      {u"0." + zeros(400) + u"1", 0.0},
      {u"-0." + zeros(400) + u"1", -0.0},
      {u"." + zeros(400) + u"1", 0.0},
      {u"0." + zeros(400) + u"1e5", 0.0},
      {u"0." + zeros(320) + u"1", 1e-321},  // a denormal, as wcstod gives it
      {u"0." + zeros(320) + u"1e-20", 0.0},
      {u"0." + zeros(400) + u"1e800", HUGE_VAL},
      {u"1" + zeros(400), HUGE_VAL},
      {u"-1" + zeros(400) + u".5", -HUGE_VAL},
      {u"0" + zeros(400) + u"1" + zeros(400), HUGE_VAL},
      {u"1" + zeros(400) + u"e-800", 0.0},
  };
  for (const Case& c : cases) {
    size_t consumed = 99;
    const double value = ParseDouble(c.text, &consumed);
    const std::string trace = testing::PrintToString(c.text.substr(0, 8)) + " of " + std::to_string(c.text.size());
    EXPECT_EQ(value, c.value) << trace;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << trace;
    EXPECT_EQ(consumed, c.text.size()) << trace;
  }
}

TEST(NumberParse, FloatingPointIsDecimalWithAnExponent) {
  struct Case {
    const char16_t* text;
    double value;
    size_t consumed;
  };
  const Case cases[] = {
      {u"1.5", 1.5, 3},         {u" -2.25e2x", -225, 8}, {u"+.5", 0.5, 3},   {u"3.", 3, 2},
      {u"1e", 1, 1},            {u"abc", 0, 0},          {u"+-1", 0, 0},     {u"1e999", HUGE_VAL, 5},
      {u"-1e999", -HUGE_VAL, 6}, {u"1e-999", 0, 6},      {u"１.5", 0, 0},
  };
  for (const Case& c : cases) {
    size_t consumed = 99;
    EXPECT_EQ(ParseDouble(c.text, &consumed), c.value) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(consumed, c.consumed) << testing::PrintToString(std::u16string(c.text));
  }
}
