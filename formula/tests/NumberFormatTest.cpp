// Number formatters, Chinese financial amounts and the registry of shared
// formatters: values in, display texts out.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "formula/format/ChineseFinancialFormat.h"
#include "formula/format/DataToString.h"
#include "formula/format/DateFormat.h"
#include "platform/base/TextConvert.h"

namespace {

// Turns a formatter's UTF-16 result into UTF-8, so it compares by content with the narrow literals
// below, the Chinese ones included.
std::string NumberFormatTestText(const CString& text) { return ToUtf8(text.View()); }

// The ratio multiplies the value before rounding and grouping: 12345678 with ratio 0.0001 becomes
// 1234.5678 and prints "1234.57" at two decimals.
TEST(NumberFormatTest, RealsByDecimalsSeparatorsAndRatio) {
  struct Case {
    int decimals;
    bool thousands;
    double ratio;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2, true, 100, 0.12345, "12.35"},
      {2, true, 100, 1234.5, "123,450.00"},
      {-1, false, 1, 2.0, "2."},  // free decimals keep the point
      {-1, false, 1, 0.25, "0.25"},
      {-1, false, 1, 100.0, "100."},  // only zeros after the point go
      {-7, false, 1, 0.5, "0.5"},     // any negative is free
      {-1, true, 1, 1234567.125, "1,234,567.125"},
      {9, false, 1, 1.5, "1.500000"},  // six decimals at most
      {0, true, 1, -7654321.25, "-7,654,321"},
      {3, true, 1, -1234.5, "-1,234.500"},
      {2, false, 0.0001, 12345678, "1234.57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.decimals << " " << c.thousands << " " << c.ratio << " " << c.value);
    EXPECT_EQ(NumberFormatTestText(NumberFormat(c.decimals, c.thousands, c.ratio).GetFormatString(c.value)), c.text);
  }
}

TEST(NumberFormatTest, NoFiguresAndZerosOfTheScreenerGrid) {
  // A ratio the calculation could not compute came back as NaN or an
  // infinity and the grid printed "nan" or "inf"; a missing figure prints
  // empty there. A tiny loss printed "-0.00", a loss where there is none.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  // The table below binds references to these named locals, so they must be declared first and
  // outlive it. Calls through the base reference still reach the auto-ratio overrides. With the
  // scaled one, a finite input can overflow: 1e307 times 100 exceeds the largest double, becomes
  // infinity and prints empty. The sign is judged on the rounded figure, so -0.001 loses it while
  // -0.006 rounds to -0.01 and keeps it.
  const NumberFormat fixed(2, true, 1), free(-1, false, 1), scaled(2, false, 100);
  const NumberFormatAutoRatio autoRatio;
  const struct {
    const char* name;
    const NumberFormat& format;
    double value;
    const char* text;
  } cases[] = {
      {"fixed NaN", fixed, kNaN, ""},
      {"fixed inf", fixed, kInf, ""},
      {"fixed -inf", fixed, -kInf, ""},
      {"scaled past the largest", scaled, 1e307, ""},
      {"auto NaN", autoRatio, kNaN, ""},
      {"auto -inf", autoRatio, -kInf, ""},
      {"fixed tiny loss", fixed, -0.001, "0.00"},
      {"fixed negative zero", fixed, -0.0, "0.00"},
      {"fixed keeps a loss", fixed, -0.006, "-0.01"},
      {"free tiny loss", free, -1e-9, "0."},
      {"scaled tiny loss", scaled, -0.00001, "0.00"},
      {"auto tiny loss", autoRatio, -1e-9, "0.000000"},
      {"auto keeps a loss", autoRatio, -0.5, "-0.500000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NumberFormatTestText(c.format.GetFormatString(c.value)), c.text);
  }
}

// An int argument picks the integer overload, which ignores decimals and separators while the
// ratio counts as 1. That comparison has a tolerance: 1.0005 still prints 12345 unchanged, though
// multiplying would give about 12351.17, whereas 1.01 scales -100 to "-101.00".
TEST(NumberFormatTest, IntegersArePlainUnlessScaled) {
  EXPECT_EQ(NumberFormatTestText(NumberFormat(2, true, 1).GetFormatString(12345)), "12345");
  EXPECT_EQ(NumberFormatTestText(NumberFormat(2, true, 1.0005).GetFormatString(12345)), "12345");
  EXPECT_EQ(NumberFormatTestText(NumberFormat(2, true, 100).GetFormatString(12345)), "1,234,500.00");
  EXPECT_EQ(NumberFormatTestText(NumberFormat(2, false, 1.01).GetFormatString(-100)), "-101.00");
}

TEST(NumberFormatTest, PatternOfTheDecimals) {
  struct Case {
    int decimals;
    int kept;
    const char* pattern;
  };
  const Case cases[] = {{-3, -1, "%f"}, {-1, -1, "%f"}, {0, 0, "%.0f"}, {2, 2, "%.2f"}, {6, 6, "%.6f"}, {9, 6, "%.6f"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimals);
    // MakeFormatString takes the decimals by reference and writes back the count it kept:
    // negatives become -1 and 9 becomes 6. The constant case therefore needs a local copy. The
    // pattern starts as "old" to show that it is replaced, not appended to.
    int decimals = c.decimals;
    CString pattern(u"old");
    NumberFormat::MakeFormatString(decimals, pattern);
    EXPECT_EQ(decimals, c.kept);
    EXPECT_EQ(NumberFormatTestText(pattern), c.pattern);
  }
}

// AddComma edits the text in place. Groups of three count leftwards from the decimal point, or
// from the end when there is none, and a sign is no digit: "-123456" gives "-123,456" with no
// comma after the minus. Digits after the point stay ungrouped.
TEST(NumberFormatTest, AddCommaGroupsOnlyTheIntegerDigits) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"-7654321.25", "-7,654,321.25"},
      {u"123", "123"},
      {u"1234", "1,234"},
      {u"-123456", "-123,456"},
      {u"1234567", "1,234,567"},
      {u"1000.123456", "1,000.123456"},
      {u"", ""},
      {u"-", "-"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(NumberFormatTestText(in));
    CString text(in);
    NumberFormat::AddComma(text);
    EXPECT_EQ(NumberFormatTestText(text), out);
  }
}

TEST(NumberFormatTest, AutoRatioWritesWanAndYi) {
  // A unit is taken only above its threshold: exactly 10000.0 prints without one, and exactly
  // 100000000.0 is still counted in 万, as 10000.000000万. Reals are scaled by magnitude, so
  // -654321.0 gets a unit too.
  const NumberFormatAutoRatio format;
  const std::pair<double, const char*> reals[] = {
      {654321.0, "65.432100万"},       {-654321.0, "-65.432100万"}, {250000000.0, "2.500000亿"},
      {100000000.0, "10000.000000万"}, {10000.0, "10000.000000"},   {1.5, "1.500000"},
  };
  for (const auto& [value, text] : reals) {
    SCOPED_TRACE(value);
    EXPECT_EQ(NumberFormatTestText(format.GetFormatString(value)), text);
  }
  // The integer overload leaves 9999 and -50000 as plain digits, but from 10000 it switches to six
  // decimals, with the unit appearing above that value.
  const std::pair<int, const char*> integers[] = {
      {10000, "10000.000000"}, {20000, "2.000000万"}, {9999, "9999"}, {-50000, "-50000"}};
  for (const auto& [value, text] : integers) {
    SCOPED_TRACE(value);
    EXPECT_EQ(NumberFormatTestText(format.GetFormatString(value)), text);
  }
}

TEST(NumberFormatTest, CloneAnswersLikeItsOriginal) {
  const NumberFormat plain(3, true, 10);
  const NumberFormatAutoRatio autoRatio;
  const DateFormat date(DateFormat::kLayoutChineseNumerals, u"");
  const ChineseFinancialFormat amount(0, true, 100);
  const NumberFormat* const originals[] = {&plain, &autoRatio, &date, &amount};
  for (const NumberFormat* original : originals) {
    // Clone hands over a new object that the caller owns. Comparing typeid of the dereferenced
    // pointers checks the dynamic type, so a derived class that inherited its base's Clone would
    // fail here. Both the int and the double overload are then compared.
    const std::unique_ptr<NumberFormat> copy(original->Clone());
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(NumberFormatTestText(copy->GetFormatString(20240105)),
              NumberFormatTestText(original->GetFormatString(20240105)));
    EXPECT_EQ(NumberFormatTestText(copy->GetFormatString(1234.5)),
              NumberFormatTestText(original->GetFormatString(1234.5)));
  }
}

TEST(ChineseFinancialFormatTest, GroupsOfFourDigits) {
  struct Case {
    int n;
    const char* text;
    bool full;
  };
  const Case cases[] = {
      {1010, "壹仟零壹拾", true},
      {100, "壹佰", false},
      {1001, "壹仟零壹", true},
      {0, "", false},
      {5, "伍", false},
      {20, "贰拾", false},
      {1000, "壹仟", true},
      {9999, "玖仟玖佰玖拾玖", true},
      {-5, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The flag is an output, true when the group has a thousands digit: 1000 sets it, 100 does
    // not. Presetting it to the opposite of the expected value makes a call that leaves it
    // untouched fail.
    bool full = !c.full;
    EXPECT_EQ(NumberFormatTestText(ChineseFinancialFormat::number_to_chinese_9999(c.n, full)), c.text);
    EXPECT_EQ(full, c.full);
  }
}

// The number is read in groups of four digits. 100000500 splits into 1, 0 and 500: the empty
// middle group writes no 万, and the short last group gets a single 零 in front. In 120003400 the
// groups 2000 and 3400 fill four digits, so no 零 appears. The sign is dropped, and INT_MIN needs a
// type wider than int or unsigned, because its magnitude does not fit an int.
TEST(ChineseFinancialFormatTest, WholeAmountsWriteZerosOnlyBetweenDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "零"},
      {12345, "壹万贰仟叁佰肆拾伍"},
      {10500, "壹万零伍佰"},
      {10000, "壹万"},
      {100000000, "壹亿"},
      {100010000, "壹亿零壹万"},
      {100000500, "壹亿零伍佰"},
      {120003400, "壹亿贰仟万叁仟肆佰"},
      {1000000000, "壹拾亿"},
      {2147483647, "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾柒"},
      {-12, "壹拾贰"},
      {INT_MIN, "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾捌"},
  };
  for (const auto& [n, text] : cases) {
    SCOPED_TRACE(n);
    EXPECT_EQ(NumberFormatTestText(ChineseFinancialFormat::number_to_chinese(n)), text);
  }
}

TEST(ChineseFinancialFormatTest, AmountsInYuanJiaoFen) {
  const ChineseFinancialFormat format(5, true,
                                      100);  // the arguments are ignored
  // The amount is rounded to whole cents before it is split: 0.996 is 99.6 cents, becomes 100 and
  // carries into one yuan. Jiao and fen are written even when zero. Values too large for 64 bits
  // stop at the largest unsigned number, and NaN reads as zero.
  const std::pair<double, const char*> cases[] = {
      {1234.56, "壹仟贰佰叁拾肆圆伍角陆分"},
      {-8.3, "捌圆叁角零分"},  // the sign is dropped
      {10000, "壹万圆零角零分"},
      {0.5, "零圆伍角零分"},
      {0.05, "零圆零角伍分"},
      {0, "零圆零角零分"},
      {0.996, "壹圆零角零分"},  // cents rounding to 100 carry
      {9999.999, "壹万圆零角零分"},
      {3e9, "叁拾亿圆零角零分"},  // past 32-bit integers
      {1e12, "壹万亿圆零角零分"},
      {1e30,
       "壹仟捌佰肆拾肆亿陆仟柒佰肆拾肆万零柒佰叁拾柒亿零玖佰伍拾伍万壹仟"
       "陆佰壹拾伍圆零角零分"},  // 2^64 - 1
      {NAN, "零圆零角零分"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(NumberFormatTestText(format.GetFormatString(value)), text);
  }
  EXPECT_EQ(NumberFormatTestText(format.GetFormatString(12345)), "壹万贰仟叁佰肆拾伍圆零角零分");
}

// A registry of its own, to look keys up without touching the shared one.
class FormatRegistryProbe : public DataToString {
 public:
  using DataToString::_GetFormat;
};

TEST(DataToStringTest, KeysDecodeIntoFormatters) {
  FormatRegistryProbe registry;
  struct Case {
    uint32_t key;
    double real;
    const char* text;
  };
  // The upper 16 bits choose the kind: 1 integer, 2 real, 3 date. For reals the low three bits are
  // the decimals, with 7 meaning free, bit 3 turns separators on, and the bits above hold the
  // ratio index. 0x2001F is thus 7, separators and index 1; indexes 2 to 5 multiply by 0.001,
  // 0.0001, 0.000001 and 0.00000001.
  const Case cases[] = {
      {0x20002, 1234.5, "1234.50"}, {0x2001F, 1234.5, "123,450."},  // free decimals, thousands, ratio 100
      {0x20027, 1234.5, "1.2345"},  {0x20037, 12345678, "1234.5678"},
      {0x20047, 2500000, "2.5"},    {0x20057, 123456789, "1.234568"},
      {0x20067, 0.25, "0.25"},  // indexes past 5 are ratio 1
      {0x10000, 1234.6, "1235"},    {0x3FFFF, 20240105.0, "2024/01/05"},
      {0x70000, 1234.6, "1235"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key);
    EXPECT_EQ(NumberFormatTestText(registry._GetFormat(c.key)->GetFormatString(c.real)), c.text);
  }
  // Integer and date keys share one formatter each; unknown kinds share key
  // 0's.
  EXPECT_EQ(registry._GetFormat(0x10005), registry._GetFormat(0x10000));
  EXPECT_EQ(registry._GetFormat(0x30001), registry._GetFormat(0x3FFFF));
  EXPECT_EQ(registry._GetFormat(0xFFFF0000), registry._GetFormat(0));
  // Real keys are told apart beyond their low byte, so these two do not share a formatter.
  EXPECT_NE(registry._GetFormat(0x20102), registry._GetFormat(0x20002));
}

TEST(DataToStringTest, SharedFormattersByKind) {
  EXPECT_EQ(DataToString::I2S(), DataToString::I2S());
  EXPECT_EQ(NumberFormatTestText(DataToString::I2S()->GetFormatString(-12345)), "-12345");
  EXPECT_EQ(DataToString::D2S(), DataToString::D2S());
  EXPECT_EQ(NumberFormatTestText(DataToString::D2S()->GetFormatString(20240105)), "2024/01/05");

  // These compare pointers, so equality means one shared object. The second argument is the ratio
  // index: above 5 it is held at 5, while a negative one means ratio 1.
  EXPECT_EQ(DataToString::F2S(2, 9, false), DataToString::F2S(2, 5, false));
  EXPECT_NE(DataToString::F2S(2, 1, false), DataToString::F2S(2, 1, true));
  EXPECT_EQ(NumberFormatTestText(DataToString::F2S(2, 1, false)->GetFormatString(1234.5)), "123450.00");
  EXPECT_EQ(NumberFormatTestText(DataToString::F2S(2, 1, true)->GetFormatString(1234.5)), "123,450.00");
  EXPECT_EQ(NumberFormatTestText(DataToString::F2S(2, 0, false)->GetFormatString(1234.5)), "1234.50");
  EXPECT_EQ(NumberFormatTestText(DataToString::F2S(-1, 0, false)->GetFormatString(2.5)), "2.5");
  EXPECT_EQ(NumberFormatTestText(DataToString::F2S(0, -3, false)->GetFormatString(2.7)),
            "3");  // ratio 1
}

}  // namespace
