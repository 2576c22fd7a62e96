/*
 * Tests the ReadValue overloads, which copy a _variant_t into a C++ variable of a given type. Each
 * returns 1 when it accepted the variant and 0 when it refused the variant's type, in which case
 * the target keeps its old content. Null and empty variants count as accepted and give the target
 * an empty state of its own kind. The tests therefore preload each target with a recognisable
 * value before the call.
 */
#include "core/ado/VariantRead.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const COleDateTime MARCH(2009, 3, 1, 14, 5, 0);

TEST(VariantReadTest, TextReader) {
  const struct {
    _variant_t value;
    const char16_t* format;
    int result;
    const char16_t* text;
  } cases[] = {
      {_variant_t::Null(), u"", 1, u""},
      {_variant_t(), u"", 1, u""},
      {_variant_t(uint8_t{200}), u"", 1, u"200"},
      {_variant_t(int16_t{-5}), u"", 1, u"-5"},
      {_variant_t(uint32_t{4000000000u}), u"", 1, u"4000000000"},
      {_variant_t(int64_t{-4294967296}), u"", 1, u"-4294967296"},
      {_variant_t(5.1f), u"", 1, u"5.099999905"},
      // Twenty digits show the base-two rounding of one tenth.
      {_variant_t(0.1), u"", 1, u"0.10000000000000000555"},
      {_variant_t(-2.5e-7), u"", 1, u"-2.4999999999999998869e-07"},
      {_variant_t(1e25), u"", 1, u"1.0000000000000000906e+25"},
      {_variant_t(std::numeric_limits<double>::infinity()), u"", 1, u"inf"},
      {_variant_t::OfDouble(VT_DECIMAL, 12.25), u"", 1, u"12.25"},
      // Money text does not depend on the user's locale.
      {_variant_t(COleCurrency(12, 5000)), u"", 1, u"12.500000"},
      {_variant_t(MARCH), u"", 1, u"2009-03-01 14:05:00"},
      {_variant_t(MARCH), u"%Y%m%d", 1, u"20090301"},
      {_variant_t(u"text "), u"", 1, u"text "},
      {_variant_t(true), u"", 1, u"T"},
      {_variant_t(false), u"", 1, u"F"},
      {_variant_t(std::vector<uint8_t>{1}), u"", 0, u"unchanged"},
  };
  for (const auto& c : cases) {
    CString text = u"unchanged";
    EXPECT_EQ(ReadValue(c.value, text, c.format), c.result) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(text.Str(), std::u16string(c.text));
  }
}

TEST(VariantReadTest, NumberReadersRefuseWhatIsNotANumber) {
  const struct {
    _variant_t value;
    int intResult;
    int32_t asInt;
    int doubleResult;
    double asDouble;
  } cases[] = {
      {_variant_t::Null(), 1, 0, 1, 0.0},
      {_variant_t(uint8_t{200}), 1, 200, 1, 200.0},
      {_variant_t(int32_t{70000}), 1, 70000, 1, 70000.0},
      {_variant_t(int64_t{4294967297}), 1, 1, 1, 4294967297.0},  // the low 32 bits
      {_variant_t(true), 1, -1, 0, 7.0},
      {_variant_t(2.75), 0, 7, 1, 2.75},
      {_variant_t(COleCurrency(12, 5000)), 0, 7, 1, 12.5},
      {_variant_t(u"12"), 0, 7, 0, 7.0},
      {_variant_t(MARCH), 0, 7, 0, 7.0},
  };
  for (const auto& c : cases) {
    int32_t asInt = 7;
    double asDouble = 7.0;
    EXPECT_EQ(ReadValue(c.value, asInt), c.intResult);
    EXPECT_EQ(asInt, c.asInt);
    EXPECT_EQ(ReadValue(c.value, asDouble), c.doubleResult);
    EXPECT_EQ(asDouble, c.asDouble);
  }
  uint32_t asUnsigned = 0;
  // The bits are carried over unchanged: -1 becomes 2^32 - 1.
  EXPECT_EQ(ReadValue(_variant_t(int32_t{-1}), asUnsigned), 1);
  EXPECT_EQ(asUnsigned, 4294967295u);
}

TEST(VariantReadTest, TruthDateAndCurrencyReaders) {
  bool flag = true;
  EXPECT_EQ(ReadValue(_variant_t::Null(), flag), 1);
  EXPECT_FALSE(flag);
  EXPECT_EQ(ReadValue(_variant_t(int32_t{1}), flag), 0);

  COleDateTime date = MARCH;
  EXPECT_EQ(ReadValue(_variant_t::Null(), date), 1);
  EXPECT_EQ(date.GetStatus(), COleDateTime::null);
  // Null marks the date through its status and leaves the old number in m_dt, so callers have to
  // check the status before using the date. The currency reader below also resets the amount to 0.
  EXPECT_EQ(date.m_dt, MARCH.m_dt);
  EXPECT_EQ(ReadValue(_variant_t(u"2009-03-01"), date), 0);
  EXPECT_EQ(ReadValue(_variant_t(MARCH), date), 1);
  EXPECT_TRUE(date == MARCH);

  COleCurrency money(1, 0);
  EXPECT_EQ(ReadValue(_variant_t(), money), 1);
  EXPECT_EQ(money.GetStatus(), COleCurrency::null);
  EXPECT_EQ(money.m_cur.int64, 0);
  EXPECT_EQ(ReadValue(_variant_t(12.5), money), 0);
}

}  // namespace
