#pragma once
// What the column element types differ in: order, equality, zero value and
// the bytes of one value on a binary stream.
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <type_traits>

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

// The 13 element types a column can hold.
#define QN_FOR_EACH_ELEMENT_TYPE(X) \
  X(bool)                           \
  X(WCHAR)                          \
  X(uint8_t)                        \
  X(int16_t)                        \
  X(uint16_t)                       \
  X(int32_t)                        \
  X(uint32_t)                       \
  X(int64_t)                        \
  X(uint64_t)                       \
  X(float)                          \
  X(double)                         \
  X(COleDateTime)                   \
  X(CString)

namespace Qn::Core {

// Whether a column can hold values of T.
template <class T>
inline constexpr bool kIsElementType = false;
#define QN_ELEMENT_TYPE(T) \
  template <>              \
  inline constexpr bool kIsElementType<T> = true;
QN_FOR_EACH_ELEMENT_TYPE(QN_ELEMENT_TYPE)
#undef QN_ELEMENT_TYPE

template <class T>
struct ElementTraits {
  // The type's order: false when the two values have no order.
  static bool Less(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, COleDateTime>)
      return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid && a < b;
    else
      return a < b;
  }

  // A strict weak order for the index sorts: values without an order (NaN,
  // date-times that are not valid) sort after all others, so that the
  // standard sort never sees an inconsistent predicate.
  static bool SortLess(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a)) return false;
      if (std::isnan(b)) return true;
      return a < b;
    } else if constexpr (std::is_same_v<T, COleDateTime>) {
      const bool aValid = a.GetStatus() == COleDateTime::valid;
      const bool bValid = b.GetStatus() == COleDateTime::valid;
      if (aValid != bValid) return aValid;
      return aValid && a < b;
    } else {
      return a < b;
    }
  }

  static bool Equal(const T& a, const T& b) { return a == b; }

  static void Write(std::ostream& out, const T& v) {
    if constexpr (std::is_same_v<T, COleDateTime>) {
      const int32_t status = v.GetStatus();
      WriteRaw(out, v.m_dt);
      WriteRaw(out, status);
    } else if constexpr (std::is_same_v<T, CString>) {
      const uint32_t length = static_cast<uint32_t>(v.GetLength());
      WriteRaw(out, length);
      out.write(reinterpret_cast<const char*>(v.GetString()), std::streamsize(length) * 2);
    } else if constexpr (std::is_same_v<T, bool>) {
      const uint8_t b = v ? 1 : 0;
      WriteRaw(out, b);
    } else {
      WriteRaw(out, v);
    }
  }

  static void Read(std::istream& in, T& v) {
    if constexpr (std::is_same_v<T, COleDateTime>) {
      int32_t status = 0;
      ReadRaw(in, v.m_dt);
      ReadRaw(in, status);
      v.SetStatus(COleDateTime::StatusFromInt(status));
    } else if constexpr (std::is_same_v<T, CString>) {
      uint32_t length = 0;
      ReadRaw(in, length);
      std::u16string text;
      // Grow as bytes arrive so that a corrupt length cannot allocate wildly.
      for (char16_t unit = 0; text.size() < length && ReadRaw(in, unit);) text.push_back(unit);
      v = CString(std::move(text));
    } else if constexpr (std::is_same_v<T, bool>) {
      uint8_t b = 0;
      ReadRaw(in, b);
      v = b != 0;
    } else {
      ReadRaw(in, v);
    }
  }

 private:
  template <class V>
  static void WriteRaw(std::ostream& out, const V& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
  }
  template <class V>
  static bool ReadRaw(std::istream& in, V& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
  }
};

}  // namespace Qn::Core
