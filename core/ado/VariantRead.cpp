/*
 * Converts a variant into the caller's type, one overload per type, with the variant's type code
 * deciding the branch. Empty and NULL are accepted everywhere, and a refused kind returns before
 * anything is assigned to the output. The signed integer overload borrows the unsigned one, so the
 * two accept the same kinds. Text is the widest target: it takes numbers, dates, truth values and
 * strings, while the other overloads refuse strings.
 */
#include "core/ado/VariantRead.h"

#include <charconv>
#include <cmath>

#include "core/ado/DbDateTime.h"

namespace {

// printf's "%.*g" for a finite value: to_chars gives the same digits without
// parsing a format, which counts when a query reads thousands of cells.
CString GeneralText(double value, int digits) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  // Infinities and NaN keep the formatter's words.
  if (error != std::errc() || !std::isfinite(value)) return FormatString(u"%g", value);
  return CString(std::u16string(text, end));
}

}  // namespace

int ReadValue(const _variant_t& value, CString& out, const CString& dateFormat) {
  if (value.IsEmptyOrNull()) {
    out.Empty();
  } else if (value.IsInteger()) {
    // Signedness must be asked first: unsigned 64-bit values above INT64_MAX are held wrapped and
    // would print as negative through Int64.
    out = value.IsUnsigned() ? FormatString(u"%I64u", value.UInt64()) : FormatString(u"%I64d", value.Int64());
  } else {
    switch (value.Type()) {
      // The float was widened to double, so extra digits show its binary error: 0.1f gives
      // 0.1000000015 here.
      case VT_R4: out = GeneralText(value.Double(), 10); break;
      case VT_R8:
      case VT_DECIMAL: out = GeneralText(value.Double(), 20); break;
      case VT_CY: out = FormatString(u"%f", static_cast<double>(value.Int64()) / 10000.0); break;
      case VT_DATE: {
        const COleDateTime date(value.Double());
        // The default is the database's own form, which has a quicker writer
        // giving the same text for every valid date-time.
        if (dateFormat.IsEmpty()) out = FormatDbDateTime(date);
        // Runs for a caller's own format, or when the quick writer left the text empty.
        if (!dateFormat.IsEmpty() || out.IsEmpty())
          out = date.Format(dateFormat.IsEmpty() ? u"%Y-%m-%d %H:%M:%S" : dateFormat.GetString());
        break;
      }
      case VT_BSTR: out = value.Text(); break;
      case VT_BOOL: out = value.Bool() ? u"T" : u"F"; break;
      default: return 0;
    }
  }
  return 1;
}

int ReadValue(const _variant_t& value, int32_t& out) {
  uint32_t bits = 0;
  if (!ReadValue(value, bits)) return 0;
  out = static_cast<int32_t>(bits);
  return 1;
}

// The cast keeps the low 32 bits: 4294967297 gives 1, and -1 gives 0xFFFFFFFF, which the signed
// overload turns back into -1.
int ReadValue(const _variant_t& value, uint32_t& out) {
  if (value.IsEmptyOrNull())
    out = 0;
  else if (value.IsInteger())
    out = static_cast<uint32_t>(value.UInt64());
  else if (value.Type() == VT_BOOL)
    out = value.Bool() ? 0xFFFFFFFFu : 0;
  else
    return 0;
  return 1;
}

int ReadValue(const _variant_t& value, double& out) {
  if (value.IsEmptyOrNull())
    out = 0.0;
  else if (value.IsInteger())
    out = value.IsUnsigned() ? static_cast<double>(value.UInt64()) : static_cast<double>(value.Int64());
  else if (value.IsFloating())
    out = value.Double();
  else if (value.Type() == VT_CY)
    out = static_cast<double>(value.Int64()) / 10000.0;
  else
    return 0;
  return 1;
}

int ReadValue(const _variant_t& value, bool& out) {
  if (!value.IsEmptyOrNull() && value.Type() != VT_BOOL) return 0;
  out = value.Type() == VT_BOOL && value.Bool();
  return 1;
}

int ReadValue(const _variant_t& value, COleDateTime& out) {
  if (value.IsEmptyOrNull())
    out.SetStatus(COleDateTime::null);
  else if (value.Type() == VT_DATE)
    out = COleDateTime(value.Double());
  else
    return 0;
  return 1;
}

int ReadValue(const _variant_t& value, COleCurrency& out) {
  if (value.IsEmptyOrNull()) {
    out = COleCurrency();
    // Set after the assignment, which would replace the status as well.
    out.SetStatus(COleCurrency::null);
  } else if (value.Type() == VT_CY) {
    out = COleCurrency(CURRENCY{value.Int64()});
  } else {
    return 0;
  }
  return 1;
}
