/*
 * Implicit constructors reduce an argument to a kind and one 64-bit union member, so the kind must
 * be checked before the union is read. Text also keeps a view with its length. Pointers and views
 * are borrowed: the text must outlive the formatting.
 */
#pragma once
// One argument of a printf-style format, carried with its type so that the
// formatter can convert it to what the conversion expects instead of
// reading raw varargs.
#include <cstdint>
#include <string_view>
#include <type_traits>

struct FormatArg {
  enum class Kind { Signed, Unsigned, Float, Text16, Text8, Pointer };

  Kind kind;
  union {
    int64_t i;
    uint64_t u;
    double d;
    const void* p;
  };
  // For text, p holds the start as well, which tells a null string, printed as (null), from an
  // empty one.
  std::u16string_view text16;
  std::string_view text8;

  template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  FormatArg(T v) {
    // Tested first because bool is an unsigned integral type and would otherwise end in the last
    // branch.
    if constexpr (std::is_same_v<T, bool>) {
      kind = Kind::Signed;
      i = v ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
      kind = Kind::Signed;
      i = static_cast<int64_t>(v);
    } else if constexpr (std::is_signed_v<T>) {
      kind = Kind::Signed;
      // Widening keeps the sign: a short of -1 becomes 64 one bits, which %hx cuts back to ffff.
      i = v;
    } else {
      kind = Kind::Unsigned;
      u = v;
    }
  }
  FormatArg(float v) : kind(Kind::Float), d(v) {}
  FormatArg(double v) : kind(Kind::Float), d(v) {}
  FormatArg(long double v) : kind(Kind::Float), d(static_cast<double>(v)) {}
  FormatArg(const char16_t* s) : kind(Kind::Text16), p(s), text16(s ? std::u16string_view(s) : std::u16string_view()) {}
  FormatArg(char16_t* s) : FormatArg(static_cast<const char16_t*>(s)) {}
  FormatArg(std::u16string_view s) : kind(Kind::Text16), p(s.data()), text16(s) {}
  FormatArg(const char* s) : kind(Kind::Text8), p(s), text8(s ? std::string_view(s) : std::string_view()) {}
  FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
  FormatArg(const void* ptr) : kind(Kind::Pointer), p(ptr) {}
  FormatArg(std::nullptr_t) : kind(Kind::Pointer), p(nullptr) {}
};
