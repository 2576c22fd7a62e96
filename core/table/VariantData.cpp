/*
 * Holds one value of a type chosen at run time, and compares, prints and parses it. The type code
 * selects the field that counts: numbers share raw bytes read back at the width of the type, while
 * flags, texts and date-times have fields of their own. Assigning a bool or a text changes the
 * code. FromString instead parses towards the code already set, so the type must be chosen before
 * the text is read.
 */
#include "core/table/VariantData.h"

#include <limits>

#include "platform/base/NumberParse.h"

namespace Qn::Core {

namespace {

// Integer dates of the zero values of codes 14 and 15.
constexpr int32_t kZeroDate = 19700101;
constexpr int32_t kZeroTime = 0;

template <class T>
int Order(const T& a, const T& b) {
  // Only < is used, so a NaN, which is neither less nor greater, gives 0 against any number.
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}

// Relies on the text codes being consecutive: a code placed between the two ends would count as
// text.
bool IsTextCode(tagDataType type) { return type >= dtype_val_binary && type <= dtype_val_unic_string; }

// Date-shaped text ("2010-01-05"): a digit first, then digits and dashes
// with at least one dash. Only there do dashes separate digits.
bool IsDateShaped(const CString& text) {
  // "-5" fails at its first character, so it keeps its sign as a number; "12345" fails later for
  // want of a dash.
  if (text.IsEmpty() || text[0] < u'0' || text[0] > u'9') return false;
  bool dash = false;
  for (char16_t ch : text.View()) {
    if (ch == u'-')
      dash = true;
    else if (ch < u'0' || ch > u'9')
      return false;
  }
  return dash;
}

// A double outside float's range becomes an infinity, as the conversion of
// the runtime does, instead of an undefined cast.
float NarrowToFloat(double value) {
  // 1e39 becomes infinity; a NaN fails both tests and stays a NaN through the cast.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

bool ParseBool(const CString& text) {
  size_t consumed = 0;
  const int32_t number = ParseLong(text.View(), &consumed);
  // A number counts only when it takes up the whole text: "2" is true and "0" is false, while "1x"
  // falls through to the words and is false.
  if (consumed == static_cast<size_t>(text.GetLength())) return number != 0;
  CString lower(text);
  lower.MakeLower();
  return lower == u"t" || lower == u"true" || lower == u"yes" || lower == u"是";
}

}  // namespace

VariantData::VariantData(tagDataType type) : m_type(type) {
  switch (type) {
    case dtype_bool: m_flag = 0; break;
    case dtype_qndate: SetNumber(type, kZeroDate); break;
    case dtype_qntime: SetNumber(type, kZeroTime); break;
    default: break;
  }
}

VariantData& VariantData::operator=(bool value) {
  // The other fields keep their contents; the new code alone tells which one counts.
  m_type = dtype_bool;
  m_flag = value ? 1 : 0;
  return *this;
}

VariantData& VariantData::operator=(const CString& value) {
  m_type = dtype_val_string;
  m_text = value;
  return *this;
}

// Other types give an empty text rather than a conversion, as m_text may still hold one from an
// earlier type.
CString VariantData::GetStringValue() const { return IsTextCode(m_type) ? m_text : CString(); }

int VariantData::Compare(const VariantData& other) const {
  // -2 means not comparable, so callers need to test for it before the sign. No conversion is
  // tried: an int4 5 and an int8 5 give -2, and so do two decimals or two dates.
  if (m_type != other.m_type) return -2;
  switch (m_type) {
    case dtype_bool: return Order(m_flag != 0, other.m_flag != 0);
    case dtype_char: return Order(Raw<WCHAR>(), other.Raw<WCHAR>());
    case dtype_byte: return Order(Raw<uint8_t>(), other.Raw<uint8_t>());
    case dtype_int2: return Order(Raw<int16_t>(), other.Raw<int16_t>());
    case dtype_uint2: return Order(Raw<uint16_t>(), other.Raw<uint16_t>());
    case dtype_int4: return Order(Raw<int32_t>(), other.Raw<int32_t>());
    case dtype_uint4: return Order(Raw<uint32_t>(), other.Raw<uint32_t>());
    case dtype_int8: return Order(Raw<int64_t>(), other.Raw<int64_t>());
    case dtype_uint8: return Order(Raw<uint64_t>(), other.Raw<uint64_t>());
    case dtype_float: return Order(Raw<float>(), other.Raw<float>());
    case dtype_double: return Order(Raw<double>(), other.Raw<double>());
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: return m_text.Compare(other.m_text);
    default: return -2;
  }
}

CString VariantData::ToString() const {
  CString text;
  switch (m_type) {
    case dtype_bool: text = m_flag == 1 ? u"true" : u"false"; break;
    case dtype_char: text.Format(u"%c", Raw<WCHAR>()); break;
    // The suffix is part of the text: 7 prints as "7[byte]".
    case dtype_byte: text.Format(u"%d[byte]", Raw<uint8_t>()); break;
    case dtype_int2: text.Format(u"%d", Raw<int16_t>()); break;
    case dtype_uint2: text.Format(u"%d", Raw<uint16_t>()); break;
    case dtype_int4: text.Format(u"%d", Raw<int32_t>()); break;
    case dtype_uint4: text.Format(u"%u", Raw<uint32_t>()); break;
    case dtype_int8: text.Format(u"%I64d", Raw<int64_t>()); break;
    case dtype_uint8: text.Format(u"%I64u", Raw<uint64_t>()); break;
    // Six decimals are kept, so 0.0000004 prints as "0.000000".
    case dtype_float: text.Format(u"%.6f", Raw<float>()); break;
    case dtype_double: text.Format(u"%.6f", Raw<double>()); break;
    case dtype_qndate:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: text = m_text; break;
    case dtype_qntime:
    case dtype_qndatetime: text = m_dateTime.Format(u"%Y-%m-%d"); break;
    default: break;
  }
  return text;
}

VariantData& VariantData::FromString(const CString& text) {
  const std::u16string_view view = text.View();
  switch (m_type) {
    case dtype_bool: m_flag = ParseBool(text) ? 1 : 0; break;
    case dtype_char: SetNumber(m_type, text.IsEmpty() ? WCHAR(0) : text[0]); break;
    // Parsed at 32 bits, then cut to the width of the type: "300" as a byte becomes 44, and
    // "70000" as an int2 becomes 4464.
    case dtype_byte: SetNumber(m_type, static_cast<uint8_t>(ParseLong(view))); break;
    case dtype_int2: SetNumber(m_type, static_cast<int16_t>(ParseLong(view))); break;
    case dtype_uint2: SetNumber(m_type, static_cast<uint16_t>(ParseLong(view))); break;
    case dtype_int4: {
      CString digits(text);
      // "2010-01-05" becomes 20100105. The test looks at the characters only, so "10-5" becomes
      // 105.
      if (IsDateShaped(digits)) digits.Remove(u'-');
      SetNumber(m_type, ParseLong(digits.View()));
      break;
    }
    case dtype_uint4: SetNumber(m_type, ParseULong(view)); break;
    case dtype_int8: SetNumber(m_type, ParseInt64(view)); break;
    case dtype_uint8: SetNumber(m_type, ParseUInt64(view)); break;
    case dtype_float: SetNumber(m_type, NarrowToFloat(ParseDouble(view))); break;
    case dtype_double: SetNumber(m_type, ParseDouble(view)); break;
    case dtype_qndate:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: m_text = text; break;
    // Types without a case, such as date-time and binary, keep the value they had.
    default: break;
  }
  return *this;
}

}  // namespace Qn::Core
