#include "core/ado/Variant.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/ado/ComError.h"
#include "core/ado/DbDateTime.h"
#include "platform/base/NumberParse.h"

namespace {

struct IntegerKind {
  int bits;
  bool isSigned;
};

// False marks a kind that is not a plain integer; VT_BOOL and VT_CY are among these, and their
// callers treat them separately.
bool KindOf(VARTYPE type, IntegerKind& kind) {
  switch (type) {
    case VT_I1: kind = {8, true}; return true;
    case VT_UI1: kind = {8, false}; return true;
    case VT_I2: kind = {16, true}; return true;
    case VT_UI2: kind = {16, false}; return true;
    case VT_I4:
    case VT_INT: kind = {32, true}; return true;
    case VT_UI4:
    case VT_UINT: kind = {32, false}; return true;
    case VT_I8: kind = {64, true}; return true;
    case VT_UI8: kind = {64, false}; return true;
    default: return false;
  }
}

// A value on its way between two kinds: an exact integer or a double.
struct Number {
  // The kind tells which of the three members holds the value. The default is a signed zero, which
  // NumberOf returns for VT_EMPTY.
  enum Kind { Signed, Unsigned, Real } kind = Signed;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0.0;
};

[[noreturn]] void Mismatch() { ThrowAdoError(AdoCode::TypeMismatch, u"Type mismatch."); }
[[noreturn]] void Overflow() { ThrowAdoError(AdoCode::Overflow, u"Overflow."); }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole number of optional sign and decimal digits, read exactly.
bool ParseInteger(std::u16string_view text, Number& number) {
  // False means that the text is not a whole number, as with "12.5", and lets the caller try a
  // real. A magnitude beyond 64 bits throws instead.
  const bool negative = !text.empty() && text.front() == u'-';
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) text.remove_prefix(1);
  if (text.empty()) return false;
  uint64_t magnitude = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    if (__builtin_mul_overflow(magnitude, 10u, &magnitude) || __builtin_add_overflow(magnitude, c - u'0', &magnitude))
      Overflow();
  }
  if (!negative) {
    // Numbers without a minus are kept unsigned so that the upper half of the VT_UI8 range can be
    // read.
    number.kind = Number::Unsigned;
    number.u = magnitude;
  } else if (magnitude <= uint64_t{1} << 63) {
    number.kind = Number::Signed;
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become INT64_MIN without signed
    // overflow.
    number.i = static_cast<int64_t>(0 - magnitude);
  } else {
    Overflow();
  }
  return true;
}

Number ParseNumber(const CString& value) {
  const std::u16string_view text = Trimmed(value.View());
  Number number;
  if (ParseInteger(text, number)) return number;
  size_t consumed = 0;
  number.kind = Number::Real;
  number.d = ParseDouble(text, &consumed);
  // The whole text must be used up: "12abc" and empty text are mismatches, not 12 and 0.
  if (text.empty() || consumed != text.size()) Mismatch();
  return number;
}

Number NumberOf(const _variant_t& value) {
  Number number;
  IntegerKind kind;
  if (KindOf(value.Type(), kind)) {
    if (kind.isSigned) {
      number.i = value.Int64();
    } else {
      number.kind = Number::Unsigned;
      number.u = value.UInt64();
    }
    return number;
  }
  switch (value.Type()) {
    case VT_EMPTY: return number;
    // True counts as -1, the OLE value with all bits set.
    case VT_BOOL: number.i = value.Bool() ? -1 : 0; return number;
    case VT_CY:
      number.kind = Number::Real;
      number.d = static_cast<double>(value.Int64()) / 10000.0;
      return number;
    case VT_R4:
    case VT_R8:
    case VT_DECIMAL:
    case VT_DATE:
      number.kind = Number::Real;
      number.d = value.Double();
      return number;
    case VT_BSTR: return ParseNumber(value.Text());
    default: Mismatch();
  }
}

double ToDouble(const Number& number) {
  switch (number.kind) {
    case Number::Signed: return static_cast<double>(number.i);
    case Number::Unsigned: return static_cast<double>(number.u);
    default: return number.d;
  }
}

// Rounds half to even, as the OLE conversions do.
int64_t ToInteger(const Number& number, IntegerKind kind) {
  // For 16 bits this gives -32768 to 32767 signed and 0 to 65535 unsigned. 64 bits are treated
  // apart because shifting a 64-bit value by 64 is undefined.
  const int64_t min = kind.isSigned ? (kind.bits == 64 ? INT64_MIN : -(int64_t{1} << (kind.bits - 1))) : 0;
  const uint64_t max = kind.bits == 64 ? (kind.isSigned ? uint64_t{INT64_MAX} : UINT64_MAX)
                                       : (uint64_t{1} << (kind.bits - (kind.isSigned ? 1 : 0))) - 1;
  switch (number.kind) {
    case Number::Signed:
      // The test for a positive number comes before the cast, since a negative one would turn into
      // a huge unsigned value.
      if (number.i < min || (number.i > 0 && static_cast<uint64_t>(number.i) > max)) Overflow();
      return number.i;
    case Number::Unsigned:
      if (number.u > max) Overflow();
      // Values above INT64_MAX pass only for an unsigned 64-bit target and are returned as their
      // bit pattern, which OfInteger stores unchanged.
      return static_cast<int64_t>(number.u);
    default: {
      // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is checked after
      // rounding: for a byte 255.4 fits, while 255.5 becomes 256 and overflows.
      const double rounded = std::nearbyint(number.d);
      // 2^63 and 2^64 are exact doubles; the checks stay below them.
      if (!std::isfinite(rounded) || rounded < static_cast<double>(min) ||
          rounded >= static_cast<double>(max) + 1.0)
        Overflow();
      if (rounded < 0) return static_cast<int64_t>(rounded);
      // Goes through uint64_t because a result of 2^63 or more does not fit a direct conversion to
      // int64_t.
      return static_cast<int64_t>(static_cast<uint64_t>(rounded));
    }
  }
}

// The result is in units of 1/10000: the integer 12 gives 120000 and the real 1.5 gives 15000.
// Digits past the fourth decimal are rounded by ToInteger.
int64_t ToCurrency(const Number& number) {
  int64_t units = 0;
  switch (number.kind) {
    case Number::Signed:
      if (__builtin_mul_overflow(number.i, 10000, &units)) Overflow();
      return units;
    case Number::Unsigned:
      // Tested by division before multiplying, so the product below cannot overflow.
      if (number.u > uint64_t{INT64_MAX} / 10000) Overflow();
      return static_cast<int64_t>(number.u) * 10000;
    default: return ToInteger(Number{Number::Real, 0, 0, number.d * 10000.0}, IntegerKind{64, true});
  }
}

CString CurrencyText(int64_t units) {
  // The magnitude is unsigned so that INT64_MIN can be negated too.
  const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  // The sign is written separately because the whole part may be zero, as in "-0.5". For -125000
  // units the whole part is 12 and the fraction 5000, written ".5000" and trimmed to "-12.5".
  CString text = FormatString(u"%s%I64u", units < 0 ? u"-" : u"", magnitude / 10000);
  if (const uint64_t fraction = magnitude % 10000) {
    CString digits = FormatString(u".%04I64u", fraction);
    digits.TrimRight(u'0');
    text += digits;
  }
  return text;
}

// Gives the fewest digits that read back as the same value of type T. The type matters: 0.1 held
// as a float gives "0.1", but the same value widened to double would give "0.10000000149011612".
template <class T>
CString ShortestText(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return CString(std::u16string(buffer, result.ptr));
}

CString TextOf(const _variant_t& value) {
  IntegerKind kind;
  if (KindOf(value.Type(), kind))
    return kind.isSigned ? FormatString(u"%I64d", value.Int64()) : FormatString(u"%I64u", value.UInt64());
  switch (value.Type()) {
    case VT_EMPTY: return CString();
    case VT_BOOL: return value.Bool() ? u"True" : u"False";
    case VT_CY: return CurrencyText(value.Int64());
    case VT_R4: return ShortestText(static_cast<float>(value.Double()));
    case VT_R8:
    case VT_DECIMAL: return DoubleText(value.Double());
    case VT_DATE: {
      CString text = FormatDbDateTime(COleDateTime(value.Double()));
      // The formatter reports a date it cannot write by empty text, which becomes an overflow
      // here.
      if (text.IsEmpty()) Overflow();
      return text;
    }
    default: Mismatch();
  }
}

// Text is first compared with the words TextOf writes, ignoring case and outer blanks. Other text
// must be a number: "0" is false, "-1" is true, and "yes" is a mismatch.
bool BoolOf(const _variant_t& value) {
  if (value.Type() == VT_BSTR) {
    const std::u16string_view text = Trimmed(value.Text().View());
    if (CString(text).CompareNoCase(u"True") == 0) return true;
    if (CString(text).CompareNoCase(u"False") == 0) return false;
  }
  return ToDouble(NumberOf(value)) != 0.0;
}

}  // namespace

_variant_t _variant_t::Null() {
  _variant_t value;
  value.m_type = VT_NULL;
  return value;
}

// Stores without a range check, cutting the value to the width of the type; ChangeType checks with
// ToInteger first. A type that is not an integer kind gives an empty variant.
_variant_t _variant_t::OfInteger(VARTYPE type, int64_t value) {
  _variant_t result;
  IntegerKind kind;
  if (!KindOf(type, kind)) return result;
  result.m_type = type;
  if (kind.bits == 64) {
    result.m_int = value;
  } else {
    const uint64_t mask = (uint64_t{1} << kind.bits) - 1;
    uint64_t bits = static_cast<uint64_t>(value) & mask;
    // Extends the sign bit: 200 as VT_I1 has the bits 0xC8 and becomes -56.
    if (kind.isSigned && (bits >> (kind.bits - 1)) != 0) bits |= ~mask;
    result.m_int = static_cast<int64_t>(bits);
  }
  return result;
}

// VT_DECIMAL is held as a double as well, so only the type tag differs and its precision is that
// of VT_R8.
_variant_t _variant_t::OfDouble(VARTYPE type, double value) {
  _variant_t result(value);
  result.m_type = type;
  return result;
}

bool _variant_t::IsInteger() const {
  IntegerKind kind;
  return KindOf(m_type, kind);
}

bool _variant_t::IsUnsigned() const {
  IntegerKind kind;
  return KindOf(m_type, kind) && !kind.isSigned;
}

void _variant_t::ChangeType(VARTYPE type) {
  if (type == m_type) return;
  if (type == VT_EMPTY || type == VT_NULL) {
    *this = type == VT_NULL ? Null() : _variant_t();
    return;
  }
  // Comes after the empty and NULL targets, so any variant can still be cleared. NULL converts to
  // nothing else, whereas VT_EMPTY becomes 0 or empty text.
  if (m_type == VT_NULL || m_type == VT_BYTES || type == VT_BYTES) Mismatch();
  IntegerKind kind;
  if (KindOf(type, kind)) {
    *this = OfInteger(type, ToInteger(NumberOf(*this), kind));
    return;
  }
  switch (type) {
    case VT_R4: {
      const double value = ToDouble(NumberOf(*this));
      // Only finite values can overflow; infinities and NaN pass on to the float.
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) Overflow();
      *this = _variant_t(static_cast<float>(value));
      return;
    }
    case VT_R8:
    case VT_DECIMAL: *this = OfDouble(type, ToDouble(NumberOf(*this))); return;
    case VT_CY: *this = _variant_t(COleCurrency(CURRENCY{ToCurrency(NumberOf(*this))})); return;
    case VT_BOOL: *this = _variant_t(BoolOf(*this)); return;
    case VT_BSTR: *this = _variant_t(TextOf(*this)); return;
    case VT_DATE: {
      COleDateTime date;
      if (m_type == VT_BSTR) {
        // Text must be in a date or time form; a serial number written as text, such as "45000",
        // is a mismatch.
        if (!ParseDbDateTime(m_text.View(), date)) Mismatch();
      } else {
        // The number is read as days since 30 December 1899, with the time as the fraction: 1.5 is
        // noon on 31 December 1899.
        date = COleDateTime(ToDouble(NumberOf(*this)));
        if (date.GetStatus() != COleDateTime::valid) Overflow();
      }
      *this = _variant_t(date);
      return;
    }
    default: Mismatch();
  }
}

CString DoubleText(double value) { return ShortestText(value); }
