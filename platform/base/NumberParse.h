#pragma once
// Number parsing with the C runtime's wide-text rules and Windows widths:
// leading blanks and a sign are accepted; integers take base 16 after "0x",
// base 8 after a leading "0", else 10, and saturate at the type's limits;
// parsing stops at the first character that is not part of the number.
// `consumed` (when given) receives the number of units used, 0 when no
// number was found. Nothing depends on the process locale.
#include <cstddef>
#include <cstdint>
#include <string_view>

// Windows `long` range (32 bits), as wcstol.
int32_t ParseLong(std::u16string_view text, size_t* consumed = nullptr);
// As wcstol in base 10: no base prefixes ("010" is ten, "0x1" stops at the
// "x"); saturates like ParseLong, and `overflow` (when given) says so.
int32_t ParseDecimalLong(std::u16string_view text, size_t* consumed = nullptr, bool* overflow = nullptr);
// Windows `unsigned long` range (32 bits), as wcstoul: a magnitude over
// 4294967295 gives 4294967295 whatever the sign; a smaller one after a minus
// sign is negated in 32 bits ("-1" gives 4294967295, the all-ones no-value).
uint32_t ParseULong(std::u16string_view text, size_t* consumed = nullptr);
// 64-bit, as _wcstoi64.
int64_t ParseInt64(std::u16string_view text, size_t* consumed = nullptr);
// Unsigned 64-bit, as _wcstoui64, with the rules of ParseULong.
uint64_t ParseUInt64(std::u16string_view text, size_t* consumed = nullptr);
// Decimal floating point with an optional exponent, as wcstod.
double ParseDouble(std::u16string_view text, size_t* consumed = nullptr);
