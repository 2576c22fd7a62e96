// The printf engine of CString::Format, with the Windows meaning of the
// conversions. Arguments arrive typed, so a conversion that does not match
// its argument converts the value instead of misreading memory.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <locale.h>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

namespace {

struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alt = false;
  bool zero = false;
  int width = 0;
  int precision = -1;  // -1: not given
  int bits = 32;       // integer width the conversion reads
  char16_t conversion = 0;
};

class Arguments {
 public:
  Arguments(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
  const FormatArg* Next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

 private:
  const FormatArg* m_args;
  size_t m_count;
  size_t m_next = 0;
};

struct Integer {
  bool negative;
  uint64_t magnitude;
};

uint64_t AddressOf(const FormatArg& arg) { return reinterpret_cast<uintptr_t>(arg.p); }

// Floating point goes toward zero and saturates at the limits of the
// conversion's integer type; NaN gives 0.
Integer SaturatedInteger(double value, int bits, bool isSigned) {
  const double t = std::trunc(value);
  if (std::isnan(t))
    return {false, 0};
  if (isSigned) {
    const double limit = std::ldexp(1.0, bits - 1);
    const uint64_t max = (uint64_t{1} << (bits - 1)) - 1;
    if (t >= limit)
      return {false, max};
    if (t <= -limit)
      return {true, max + 1};
    return {t < 0, static_cast<uint64_t>(std::fabs(t))};
  }
  const double limit = std::ldexp(1.0, bits);
  if (t <= 0)
    return {false, 0};
  if (t >= limit)
    return {false, bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1};
  return {false, static_cast<uint64_t>(t)};
}

// The argument as the integer the conversion reads: integers keep their low
// `bits` bits, as if cast to that type; text and pointers give their address.
Integer IntegerOf(const FormatArg& arg, int bits, bool isSigned) {
  uint64_t raw;
  switch (arg.kind) {
    case FormatArg::Kind::Float:
      return SaturatedInteger(arg.d, bits, isSigned);
    case FormatArg::Kind::Signed:
      raw = static_cast<uint64_t>(arg.i);
      break;
    case FormatArg::Kind::Unsigned:
      raw = arg.u;
      break;
    default:
      raw = AddressOf(arg);
      break;
  }
  const int unused = 64 - bits;
  if (!isSigned)
    return {false, (raw << unused) >> unused};
  const int64_t value = static_cast<int64_t>(raw << unused) >> unused;
  return {value < 0, value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)};
}

double DoubleOf(const FormatArg& arg) {
  switch (arg.kind) {
    case FormatArg::Kind::Float:
      return arg.d;
    case FormatArg::Kind::Signed:
      return static_cast<double>(arg.i);
    case FormatArg::Kind::Unsigned:
      return static_cast<double>(arg.u);
    default:
      return static_cast<double>(AddressOf(arg));
  }
}

// A width or precision taken from the argument list ('*').
int StarValue(Arguments& args) {
  const FormatArg* arg = args.Next();
  if (!arg)
    return 0;
  const Integer v = IntegerOf(*arg, 32, true);
  return v.negative ? -static_cast<int>(v.magnitude - 1) - 1 : static_cast<int>(v.magnitude);
}

int ParseNumber(const char16_t*& p) {
  int value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p)
    value = value > (std::numeric_limits<int>::max() - 9) / 10 ? std::numeric_limits<int>::max() : value * 10 + (*p - u'0');
  return value;
}

// Pads prefix (sign, base) and body to the width: with spaces before, spaces
// after ('-'), or zeros between prefix and body.
void PutPadded(std::u16string& out, const Spec& spec, std::u16string_view prefix, std::u16string_view body, bool zeroPad) {
  const size_t length = prefix.size() + body.size();
  const size_t fill = static_cast<size_t>(spec.width) > length ? static_cast<size_t>(spec.width) - length : 0;
  if (spec.left) {
    out.append(prefix).append(body).append(fill, u' ');
  } else if (zeroPad) {
    out.append(prefix).append(fill, u'0').append(body);
  } else {
    out.append(fill, u' ').append(prefix).append(body);
  }
}

void PutInteger(std::u16string& out, const Spec& spec, Integer value) {
  const char16_t c = spec.conversion;
  const bool isSigned = c == u'd' || c == u'i';
  const unsigned base = c == u'o' ? 8 : (c == u'x' || c == u'X') ? 16 : 10;
  const char* digitSet = c == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";

  // Written from the end; 64-bit octal takes 22 digits.
  char16_t buffer[24];
  char16_t* first = std::end(buffer);
  for (uint64_t m = value.magnitude; m != 0; m /= base)
    *--first = static_cast<char16_t>(digitSet[m % base]);
  std::u16string_view digits(first, static_cast<size_t>(std::end(buffer) - first));
  // Precision is the minimum number of digits; the default is 1, and 0 prints no digit for 0.
  // '#' makes an octal number start with 0.
  const size_t minDigits = spec.precision < 0 ? 1 : static_cast<size_t>(spec.precision);
  size_t zeros = digits.size() < minDigits ? minDigits - digits.size() : 0;
  if (zeros == 0 && spec.alt && base == 8 && (digits.empty() || digits[0] != u'0'))
    zeros = 1;
  std::u16string padded;
  if (zeros > 0) {
    padded.assign(zeros, u'0');
    padded += digits;
    digits = padded;
  }

  std::u16string_view prefix;
  if (isSigned && value.negative)
    prefix = u"-";
  else if (isSigned && spec.plus)
    prefix = u"+";
  else if (isSigned && spec.space)
    prefix = u" ";
  else if (spec.alt && base == 16 && value.magnitude != 0)
    prefix = c == u'X' ? u"0X" : u"0x";
  PutPadded(out, spec, prefix, digits, spec.zero && spec.precision < 0);
}

// printf under the "C" locale: the decimal point is always '.'.
class CLocaleScope {
 public:
  CLocaleScope() : m_previous(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(m_previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
  }
  locale_t m_previous;
};

// Room for the numbers tables print; longer texts take the heap.
constexpr size_t kFloatStack = 128;

// The text printf gives a finite non-negative value for the conversion, in
// stack or else in heap; false when printf fails. to_chars prints f, e and g
// exactly as printf does in the "C" locale, without switching locales;
// snprintf prints the '#' forms and %a, which to_chars does not.
bool PrintMagnitude(const Spec& spec, int precision, double magnitude, char (&stack)[kFloatStack], std::string& heap,
                    std::string_view& text) {
  const char16_t c = spec.conversion;
  const char lower = static_cast<char>(c | 0x20);
  if (!spec.alt && lower != 'a') {
    const auto form = lower == 'f' ? std::chars_format::fixed
                      : lower == 'e' ? std::chars_format::scientific
                                     : std::chars_format::general;
    const auto [end, error] = std::to_chars(stack, stack + kFloatStack, magnitude, form, precision < 0 ? 6 : precision);
    if (error == std::errc()) {
      if (c == u'E' || c == u'G')
        std::replace(stack, end, 'e', 'E');
      text = std::string_view(stack, static_cast<size_t>(end - stack));
      return true;
    }
  }

  std::string format = "%";
  if (spec.alt)
    format += '#';
  if (precision >= 0)
    format += ".*";
  format += static_cast<char>(c);
  CLocaleScope cLocale;
  auto print = [&](char* buffer, size_t size) {
    return precision >= 0 ? std::snprintf(buffer, size, format.c_str(), precision, magnitude)
                          : std::snprintf(buffer, size, format.c_str(), magnitude);
  };
  const int size = print(stack, kFloatStack);
  if (size < 0)
    return false;
  if (static_cast<size_t>(size) < kFloatStack) {
    text = std::string_view(stack, static_cast<size_t>(size));
    return true;
  }
  heap.resize(static_cast<size_t>(size) + 1);
  print(heap.data(), heap.size());
  heap.pop_back();
  text = heap;
  return true;
}

void PutFloat(std::u16string& out, const Spec& spec, double value) {
  const char16_t c = spec.conversion;
  const bool upper = c == u'E' || c == u'F' || c == u'G' || c == u'A';
  const bool negative = std::signbit(value) && !std::isnan(value);
  const char16_t* sign = negative ? u"-" : spec.plus ? u"+" : spec.space ? u" " : u"";

  if (!std::isfinite(value)) {
    // The sign of a NaN is not shown; zeros never pad these words.
    const char16_t* word = std::isnan(value) ? (upper ? u"NAN" : u"nan") : (upper ? u"INF" : u"inf");
    PutPadded(out, spec, sign, word, false);
    return;
  }

  // Windows prints all 13 hexadecimal digits of %a unless told otherwise.
  const bool hex = c == u'a' || c == u'A';
  const int precision = spec.precision < 0 && hex ? 13 : spec.precision;

  // The sign is ours; printf formats the magnitude.
  char stack[kFloatStack];
  std::string heap;
  std::string_view body;
  if (!PrintMagnitude(spec, precision, std::fabs(value), stack, heap, body))
    return;

  char16_t wideStack[kFloatStack];
  std::u16string wideHeap;
  char16_t* wide = wideStack;
  if (body.size() > kFloatStack) {
    wideHeap.resize(body.size());
    wide = wideHeap.data();
  }
  std::copy(body.begin(), body.end(), wide);

  // Zero padding goes after the sign and the "0x" of %a.
  const size_t skip = hex ? 2 : 0;
  std::u16string prefix(sign);
  prefix.append(wide, skip);
  PutPadded(out, spec, prefix, std::u16string_view(wide + skip, body.size() - skip), spec.zero);
}

void PutPointer(std::u16string& out, const Spec& spec, uint64_t address) {
  // Windows shows every digit of the 64-bit address, upper case, without "0x".
  std::u16string digits(16, u'0');
  for (int i = 15; i >= 0 && address != 0; --i, address >>= 4)
    digits[static_cast<size_t>(i)] = static_cast<char16_t>("0123456789ABCDEF"[address & 0xF]);
  PutPadded(out, spec, u"", digits, false);
}

void PutText(std::u16string& out, const Spec& spec, std::u16string_view text) {
  if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
    text = text.substr(0, static_cast<size_t>(spec.precision));
  PutPadded(out, spec, u"", text, spec.zero);
}

// %s and %S print whatever text they get; other arguments print as the
// conversion that fits them would.
void PutString(std::u16string& out, Spec spec, const FormatArg& arg) {
  switch (arg.kind) {
    case FormatArg::Kind::Text16:
      PutText(out, spec, arg.p ? arg.text16 : u"(null)");
      break;
    case FormatArg::Kind::Text8:
      PutText(out, spec, arg.p ? FromAnsi(arg.text8).View() : u"(null)");
      break;
    case FormatArg::Kind::Pointer:
      if (arg.p)
        PutPointer(out, spec, AddressOf(arg));
      else
        PutText(out, spec, u"(null)");
      break;
    case FormatArg::Kind::Float:
      spec.conversion = u'g';
      PutFloat(out, spec, arg.d);
      break;
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned: {
      const bool isSigned = arg.kind == FormatArg::Kind::Signed;
      spec.conversion = isSigned ? u'd' : u'u';
      PutInteger(out, spec, IntegerOf(arg, 32, isSigned));
      break;
    }
  }
}

// Reads the size prefix, if any, into spec.bits.
void ParseSize(const char16_t*& p, Spec& spec) {
  switch (*p) {
    case u'h':
      ++p;
      spec.bits = 16;
      if (*p == u'h') {
        ++p;
        spec.bits = 8;
      }
      break;
    case u'l':
      ++p;
      if (*p == u'l') {
        ++p;
        spec.bits = 64;
      }
      break;
    case u'I':
      ++p;
      spec.bits = 64;
      if (p[0] == u'6' && p[1] == u'4') {
        p += 2;
      } else if (p[0] == u'3' && p[1] == u'2') {
        p += 2;
        spec.bits = 32;
      }
      break;
    case u'z':
    case u't':
    case u'j':
      ++p;
      spec.bits = 64;
      break;
    case u'L':
    case u'w':
      ++p;
      break;
    default:
      break;
  }
}

// Parses one conversion after its '%' and prints it; returns false when the
// conversion is not one we know.
bool PutConversion(std::u16string& out, const char16_t*& p, Arguments& args) {
  Spec spec;
  for (;; ++p) {
    if (*p == u'-')
      spec.left = true;
    else if (*p == u'+')
      spec.plus = true;
    else if (*p == u' ')
      spec.space = true;
    else if (*p == u'#')
      spec.alt = true;
    else if (*p == u'0')
      spec.zero = true;
    else
      break;
  }
  if (*p == u'*') {
    ++p;
    spec.width = StarValue(args);
    if (spec.width < 0) {
      spec.left = true;
      spec.width = spec.width == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -spec.width;
    }
  } else {
    spec.width = ParseNumber(p);
  }
  if (*p == u'.') {
    ++p;
    if (*p == u'*') {
      ++p;
      spec.precision = std::max(StarValue(args), -1);
    } else {
      spec.precision = ParseNumber(p);
    }
  }
  ParseSize(p, spec);

  spec.conversion = *p;
  switch (spec.conversion) {
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X':
    case u'c':
    case u'C':
    case u's':
    case u'S':
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
    case u'p':
    case u'n':
      break;
    default:
      return false;
  }
  ++p;

  const FormatArg* arg = args.Next();
  if (!arg)
    return true;
  switch (spec.conversion) {
    case u'd':
    case u'i':
      PutInteger(out, spec, IntegerOf(*arg, spec.bits, true));
      break;
    case u'u':
    case u'o':
    case u'x':
    case u'X':
      PutInteger(out, spec, IntegerOf(*arg, spec.bits, false));
      break;
    case u'c':
    case u'C':
      if (const auto unit = static_cast<char16_t>(IntegerOf(*arg, 16, false).magnitude))
        PutText(out, spec, std::u16string_view(&unit, 1));
      break;
    case u's':
    case u'S':
      PutString(out, spec, *arg);
      break;
    case u'p':
      PutPointer(out, spec, IntegerOf(*arg, 64, false).magnitude);
      break;
    case u'n':
      break;
    default:
      PutFloat(out, spec, DoubleOf(*arg));
      break;
  }
  return true;
}

}  // namespace

void CString::AppendFormatArgs(const char16_t* format, const FormatArg* args, size_t count) {
  if (!format)
    return;
  // Built apart and appended at the end: an argument may view this string.
  std::u16string out;
  Arguments arguments(args, count);
  for (const char16_t* p = format; *p;) {
    if (*p != u'%') {
      out.push_back(*p++);
      continue;
    }
    const char16_t* start = p++;
    if (*p == u'%') {
      out.push_back(*p++);
      continue;
    }
    // An unknown conversion is copied as written.
    if (!PutConversion(out, p, arguments)) {
      if (*p)
        ++p;
      out.append(start, p);
    }
  }
  if (m_str.empty())
    m_str.swap(out);
  else
    m_str += out;
}
