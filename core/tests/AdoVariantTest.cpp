/*
 * Checks how an ADO variant changes its kind, how an integer is cut to a narrower kind and how a
 * double becomes text. Most cases sit in one table that runs ChangeType and reads the result back
 * as text, so integers, dates and booleans share one column of expected values. Failing
 * conversions are told apart by their code: out of range is Overflow, unreadable or unsuitable is
 * TypeMismatch.
 */
#include "core/ado/Variant.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "core/ado/ComError.h"
#include "core/ado/VariantRead.h"
#include "platform/base/TextConvert.h"

namespace {

// The result of ReadValue is ignored, so this can also label values of a kind that the reader does
// not take.
CString VariantText(const _variant_t& value) {
  CString text;
  ReadValue(value, text, CString());
  return text;
}

TEST(AdoVariantTest, ChangeTypeFollowsTheOleRulesWithoutLocale) {
  const COleDateTime march(2009, 3, 1, 14, 5, 0);
  // Currency is built from whole units and ten-thousandths: (12, 5000) is 12.5 and (0, -5) is
  // -0.0005. The text 18446744073709551615 is 2^64 - 1, which fits VT_UI8 but overflows VT_I8.
  // True becomes -1, and an empty text is a mismatch, not 0.
  const struct {
    _variant_t value;
    VARTYPE type;
    uint32_t error;  // 0: converts
    const char16_t* text;  // the converted value through the text reader
  } cases[] = {
      {_variant_t(2.5), VT_I4, 0, u"2"},  // half to even
      {_variant_t(3.5), VT_I4, 0, u"4"},
      {_variant_t(u" 12 "), VT_I4, 0, u"12"},
      {_variant_t(u"12.5"), VT_I2, 0, u"12"},
      {_variant_t(u"18446744073709551615"), VT_UI8, 0, u"18446744073709551615"},
      {_variant_t(u"18446744073709551615"), VT_I8, AdoCode::Overflow, nullptr},
      {_variant_t(int32_t{70000}), VT_I2, AdoCode::Overflow, nullptr},
      {_variant_t(int32_t{-1}), VT_UI4, AdoCode::Overflow, nullptr},
      {_variant_t(true), VT_I2, 0, u"-1"},
      {_variant_t(u"abc"), VT_R8, AdoCode::TypeMismatch, nullptr},
      {_variant_t(u""), VT_I4, AdoCode::TypeMismatch, nullptr},
      {_variant_t(0.1), VT_BSTR, 0, u"0.1"},
      {_variant_t(5.1f), VT_BSTR, 0, u"5.1"},
      {_variant_t(COleCurrency(12, 5000)), VT_BSTR, 0, u"12.5"},
      {_variant_t(COleCurrency(0, -5)), VT_BSTR, 0, u"-0.0005"},
      {_variant_t(1e10), VT_CY, 0, u"10000000000.000000"},
      {_variant_t(1e300), VT_CY, AdoCode::Overflow, nullptr},
      {_variant_t(1e39), VT_R4, AdoCode::Overflow, nullptr},
      {_variant_t(march), VT_BSTR, 0, u"2009-03-01 14:05:00"},
      {_variant_t(u"2009-03-01 14:05"), VT_DATE, 0, u"2009-03-01 14:05:00"},
      {_variant_t(u"next week"), VT_DATE, AdoCode::TypeMismatch, nullptr},
      {_variant_t(1e10), VT_DATE, AdoCode::Overflow, nullptr},
      {_variant_t(u"True"), VT_BOOL, 0, u"T"},
      {_variant_t(u"0"), VT_BOOL, 0, u"F"},
      {_variant_t::Null(), VT_I4, AdoCode::TypeMismatch, nullptr},
      {_variant_t(std::vector<uint8_t>{1, 2}), VT_BSTR, AdoCode::TypeMismatch, nullptr},
      {_variant_t(u"01"), VT_BYTES, AdoCode::TypeMismatch, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(VariantText(c.value).Str()) + " to " + std::to_string(c.type));
    // ChangeType works in place, so it needs a copy of the const case.
    _variant_t value = c.value;
    try {
      value.ChangeType(c.type);
      // Fails when a case that should have thrown was converted.
      EXPECT_EQ(c.error, 0u);
      EXPECT_EQ(value.Type(), c.type);
      EXPECT_EQ(VariantText(value).Str(), std::u16string(c.text));
    } catch (const _com_error& e) {
      // A case that should convert has error 0, so an unexpected throw fails here and the loop
      // goes on.
      EXPECT_EQ(e.Error(), c.error);
    }
  }
}

// 70000 - 65536 = 4464 and 200 - 256 = -56: the low bits are kept, with no overflow error as in
// ChangeType. A kind that is no integer gives an empty variant.
TEST(AdoVariantTest, OfIntegerCutsToTheKindsWidth) {
  EXPECT_EQ(_variant_t::OfInteger(VT_I2, 70000).Int64(), 4464);
  EXPECT_EQ(_variant_t::OfInteger(VT_I1, 200).Int64(), -56);
  EXPECT_EQ(_variant_t::OfInteger(VT_UI2, -1).Int64(), 65535);
  EXPECT_EQ(_variant_t::OfInteger(VT_BSTR, 1).Type(), VT_EMPTY);
}

TEST(AdoVariantTest, DoubleTextIsTheShortestThatReadsBack) {
  for (double value : {0.1, 0.30000000000000004, 1e20, -2.5e-7, 12345678.9, DBL_MAX})
    EXPECT_EQ(std::stod(ToUtf8(DoubleText(value).View())), value);
  // Reading back alone would also accept 0.10000000000000001; this fixes the short form.
  EXPECT_EQ(DoubleText(0.1).Str(), u"0.1");
}

}  // namespace
